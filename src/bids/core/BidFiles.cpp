#include "BidFiles.h"

#include <QRegularExpression>

#include <cmath>

namespace qv::bids {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString trimBlanks(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

QString invalidFile(const QString& secondLine)
{
    QString m = QStringLiteral("Invalid Vokt File.");
    if (!secondLine.isEmpty())
        m += kCrLf + secondLine;
    return m;
}

} // namespace

QString LineReader::next()
{
    if (atEnd())
        return QString();
    const qsizetype cr = text_.indexOf(QLatin1Char('\r'), pos_);
    if (cr < 0) {
        const QString line = text_.mid(pos_);
        pos_ = text_.size();
        return line;
    }
    const QString line = text_.mid(pos_, cr - pos_);
    pos_ = cr + 1;
    if (pos_ < text_.size() && text_.at(pos_) == QLatin1Char('\n'))
        ++pos_;
    return line;
}

QString OriginCode(const QString& companyName, const QString& address, const QString& zip)
{
    QString code = trimBlanks(companyName).left(15) + trimBlanks(address).left(15) + trimBlanks(zip);
    for (const QChar c : {QLatin1Char(' '), QLatin1Char('.'), QLatin1Char('-'), QLatin1Char('~')})
        code.remove(c);
    return code.toUpper();
}

std::optional<double> ReadNumber(const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    double v = locale.toDouble(t, &ok);
    if (!ok && t.startsWith(QLatin1Char('+')))
        v = locale.toDouble(t.mid(1), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString Bid::shownLine() const { return locale.toString(std::nearbyint(line), 'f', 0); }

QString Bid::shownAmount() const
{
    return amount ? locale.toString(*amount, 'f', 2) : amountText;
}

QString Bid::shownPeriod() const
{
    return period ? locale.toString(std::nearbyint(*period), 'f', 0) : periodText;
}

BidFile ReadBidFile(const QString& plain, const QString& originCode, const QLocale& locale)
{
    BidFile file;
    LineReader in(plain);
    file.message = invalidFile(QStringLiteral("Missing Vendor and Proposal Information."));
    if (in.atEnd())
        return file;
    const QString first = in.next();
    if (first.isEmpty())
        return file;
    if (first != kBidFileTag) {
        file.message = invalidFile(QString());
        return file;
    }
    if (in.next() != originCode) {
        file.message =
            invalidFile(QStringLiteral("This file does not belong to a proposal of this installation."));
        return file;
    }
    const QStringList header = in.next().split(QStringLiteral("~~"));
    if (header.size() != 2)
        return file;
    file.headerRead = true;
    file.proposal = header.at(0);
    file.vendor = header.at(1);
    while (!in.atEnd()) {
        const QString line = in.next();
        if (line.isEmpty())
            continue;
        const QStringList values = line.split(QLatin1Char(','));
        if (values.size() != 3)
            continue;
        Bid bid;
        bid.locale = locale;
        bid.lineText = values.at(0).trimmed();
        const auto number = ReadNumber(bid.lineText, locale);
        if (!number)
            continue;
        bid.line = *number;
        bid.amountText = values.at(1).trimmed();
        bid.periodText = values.at(2).trimmed();
        bid.amount = ReadNumber(bid.amountText, locale);
        bid.period = ReadNumber(bid.periodText, locale);
        file.bids.append(bid);
    }
    if (file.bids.isEmpty()) {
        file.message = invalidFile(QStringLiteral("No Line Item Bids."));
        return file;
    }
    file.ok = true;
    file.message.clear();
    return file;
}

BidSelection SelectBids(const QList<Bid>& bids, const QSet<qint64>& proposalLines)
{
    BidSelection out;
    for (const Bid& bid : bids) {
        const QString name = QStringLiteral("Line ") + bid.lineText + QStringLiteral(": ");
        const double line = bid.line;
        if (line != std::floor(line) || std::fabs(line) > 1e9 ||
            !proposalLines.contains(qint64(line))) {
            out.leftOut << name + QStringLiteral("not a line item of the proposal");
            continue;
        }
        const double amount = bid.amount.value_or(0.0);
        if (std::fabs(amount) >= 1e15) {
            out.leftOut << name + QStringLiteral("the bid amount is too large");
            continue;
        }
        const double period = std::nearbyint(bid.period.value_or(0.0));
        if (period < -32768 || period > 32767) {
            out.leftOut << name + QStringLiteral("the completion period is too large");
            continue;
        }
        out.keep.insert(qint64(line), {amount, qint64(period)});
    }
    return out;
}

VendorFile ReadVendorFile(const QString& plain, bool withValues)
{
    VendorFile file;
    file.failure = VendorFile::Failure::Header;
    file.message = invalidFile(QStringLiteral("Missing Vendor and Proposal Information."));
    LineReader in(plain);
    if (in.atEnd())
        return file;
    const QString first = in.next();
    if (first.isEmpty())
        return file;
    if (first != kVendorFileTag) {
        file.message = QStringLiteral("Invalid Vokt Vendor File.");
        return file;
    }
    const QStringList header = in.next().split(QStringLiteral("~~"));
    if (header.size() != 2) {
        file.message = QStringLiteral("Invalid Vokt Vendor File.  Missing data.");
        return file;
    }
    file.failure = VendorFile::Failure::None;
    file.message.clear();
    file.proposal = header.at(0);
    file.vendor = header.at(1);
    if (!withValues)
        return file;

    const QString names = in.next();
    if (names.isEmpty()) {
        file.failure = VendorFile::Failure::MissingColumns;
        file.message = QStringLiteral("Vendor File is missing information.  Unable to Import.");
        return file;
    }
    file.columns = names.split(QLatin1Char(','));
    qsizetype current = -1; // before the first column
    QString value;
    auto store = [&]() -> bool {
        if (value.isEmpty())
            return true;
        if (current < 0)
            return false;
        const QString& name = file.columns.at(current);
        if (!name.isEmpty())
            file.values.append({name, value});
        return true;
    };
    while (!in.atEnd()) {
        const QString line = in.next();
        if (line.isEmpty())
            continue;
        if (line != kNewField) {
            if (!value.isEmpty())
                value += kCrLf;
            value += line;
            continue;
        }
        if (!store()) {
            file.failure = VendorFile::Failure::ValueBeforeFirstColumn;
            return file;
        }
        value.clear();
        if (++current >= file.columns.size())
            return file;
    }
    if (!store())
        file.failure = VendorFile::Failure::ValueBeforeFirstColumn;
    return file;
}

ProposalText BuildProposalFile(const QString& originCode, const QString& proposalNumber,
                               const QString& title, const QList<ProposalItem>& items)
{
    ProposalText out;
    QString& t = out.text;
    auto line = [&t](const QString& s) { t += s + kCrLf; };
    auto noCommas = [](QString s) { return s.remove(QLatin1Char(',')); };
    auto yesNo = [](bool on) { return on ? QStringLiteral("Yes") : QStringLiteral("No"); };
    line(kProposalFileTag);
    line(originCode);
    line(proposalNumber + QStringLiteral("~~") + title + QLatin1Char('\r'));
    for (const ProposalItem& item : items) {
        for (const QString* block : {&item.description, &item.remarks}) {
            const QStringList lines = block->split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
            if (lines.contains(kNewField) || lines.contains(kNewRecord)) {
                out.failure = QStringLiteral("Line item ") + item.lineNo +
                              QStringLiteral(" (") + item.name + QStringLiteral(") has a ") +
                              (block == &item.description ? QStringLiteral("description")
                                                          : QStringLiteral("remarks")) +
                              QStringLiteral(" line that reads as a separator of the file.");
                out.text.clear();
                return out;
            }
        }
        line(kNewRecord);
        line(QStringList{item.lineNo, noCommas(item.name), noCommas(item.category),
                         noCommas(item.type), yesNo(item.commodity), yesNo(item.tangible),
                         item.quantity, noCommas(item.unit), item.cost, item.period,
                         noCommas(item.periodMeasure)}
                 .join(QLatin1Char(',')));
        line(kNewField);
        line(item.description);
        line(kNewField);
        line(item.remarks);
        line(kNewField);
    }
    return out;
}

} // namespace qv::bids
