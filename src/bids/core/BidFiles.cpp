/*
 * Parses and builds the plain text of the bid, vendor and proposal files, without touching the
 * database, the disk or the cipher. Each reader takes the text line by line through LineReader:
 * first a tag, then a header of two parts split by ~~, then the contents. Results come back as
 * structures whose message or failure field says why a file was refused. SelectBids is the step
 * between reading and storing: it turns parsed bids into values within the ranges that storing
 * allows.
 */
#include "BidFiles.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace qv::bids
{

namespace
{

const QString kCrLf = QStringLiteral("\r\n");

// Takes off blanks only; tabs and other white space stay, unlike with QString::trimmed.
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

// A line ends at a carriage return, and a line feed right behind it is swallowed; a line feed
// alone does not end a line. For "a\r\nb" the first call gives a and moves to position 3, the
// second gives b. The view points into the reader's text and must not outlive it. An empty line
// and the end both give an empty view, so loops ask atEnd.
QStringView LineReader::nextView()
{
    if (atEnd())
        return QStringView();
    const QStringView text(text_);
    const qsizetype cr = text.indexOf(QLatin1Char('\r'), pos_);
    if (cr < 0) {
        const QStringView line = text.mid(pos_);
        pos_ = text.size();
        return line;
    }
    const QStringView line = text.mid(pos_, cr - pos_);
    pos_ = cr + 1;
    if (pos_ < text.size() && text.at(pos_) == QLatin1Char('\n'))
        ++pos_;
    return line;
}

// The parts are cut to 15 characters before the marks are removed, so marks use up places: a name
// with two blanks among its first 15 characters contributes 13. The zip is not cut. Files carry
// this code and are compared with it exactly, so a change to any step makes existing files fail
// the check.
QString OriginCode(const QString& companyName, const QString& address, const QString& zip)
{
    QString code =
        trimBlanks(companyName).left(15) + trimBlanks(address).left(15) + trimBlanks(zip);
    for (const QChar c : {QLatin1Char(' '), QLatin1Char('.'), QLatin1Char('-'), QLatin1Char('~')})
        code.remove(c);
    return code.toUpper();
}

std::optional<double> ReadNumber(QStringView text, const QLocale& locale)
{
    const QStringView t = text.trimmed();
    // Without a digit it is no number in any locale; the locale's own
    // reading costs far more, and most lines of another shape have none.
    if (std::none_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    bool ok = false;
    double v = locale.toDouble(t, &ok);
    // Second try for a leading plus the locale did not accept: +12.5 is read again as 12.5.
    if (!ok && t.startsWith(QLatin1Char('+')))
        v = locale.toDouble(t.mid(1), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString Bid::shownLine() const
{
    return locale.toString(std::nearbyint(line), 'f', 0);
}

QString Bid::shownAmount() const
{
    // Rounds for display only; the value itself keeps its decimals. An amount that could not be
    // read is shown as the file wrote it.
    return amount ? locale.toString(*amount, 'f', 2) : amountText;
}

QString Bid::shownPeriod() const
{
    return period ? locale.toString(std::nearbyint(*period), 'f', 0) : periodText;
}

BidFile ReadBidFile(const QString& plain, const QString& originCode, const QLocale& locale,
                    const BidLimit& limit)
{
    BidFile file;
    LineReader in(plain);
    // Set in advance, so each early return up to the header carries this message unless a more
    // exact one replaces it.
    file.message = invalidFile(QStringLiteral("Missing Vendor and Proposal Information."));
    if (in.atEnd())
        return file;
    const QStringView first = in.nextView();
    if (first.isEmpty())
        return file;
    if (first != kBidFileTag) {
        file.message = invalidFile(QString());
        return file;
    }
    if (in.nextView() != originCode) {
        file.message = invalidFile(
            QStringLiteral("This file does not belong to a proposal of this installation."));
        return file;
    }
    // Exactly two parts are required, so a further ~~ inside either of them makes the header
    // invalid.
    const QStringList header = in.next().split(QStringLiteral("~~"));
    if (header.size() != 2)
        return file;
    file.headerRead = true;
    file.proposal = header.at(0);
    file.vendor = header.at(1);

    std::optional<qsizetype> most;
    if (limit) {
        most = limit(file.proposal);
        if (!most) {
            file.message = invalidFile(QStringLiteral("Proposal #") + file.proposal +
                                       QStringLiteral(" is not a proposal of this database."));
            return file;
        }
    }
    // A file may run to millions of lines: each is looked at in place, and
    // only the bids kept become texts of their own.
    while (!in.atEnd()) {
        const QStringView line = in.nextView();
        if (line.isEmpty())
            continue;
        const qsizetype c1 = line.indexOf(QLatin1Char(','));
        const qsizetype c2 = c1 < 0 ? -1 : line.indexOf(QLatin1Char(','), c1 + 1);
        if (c2 < 0 || line.indexOf(QLatin1Char(','), c2 + 1) >= 0)
            continue; // not exactly three values
        const QStringView lineText = line.left(c1).trimmed();
        const auto number = ReadNumber(lineText, locale);
        if (!number)
            continue;
        // Checked before the bid is added: with 3 line items the fourth bid refuses the whole
        // file. Repeated line numbers count too.
        if (most && file.bids.size() >= *most) {
            file.bids.clear();
            file.message =
                invalidFile(QStringLiteral("The file holds more Line Item Bids than Proposal #") +
                            file.proposal + QStringLiteral(" has line items (%1).").arg(*most));
            return file;
        }
        Bid bid;
        bid.locale = locale;
        bid.lineText = lineText.toString();
        bid.line = *number;
        const QStringView amountText = line.mid(c1 + 1, c2 - c1 - 1).trimmed();
        const QStringView periodText = line.mid(c2 + 1).trimmed();
        bid.amountText = amountText.toString();
        bid.periodText = periodText.toString();
        // An unreadable amount or period does not drop the bid; the value stays empty and its text
        // is kept for display.
        bid.amount = ReadNumber(amountText, locale);
        bid.period = ReadNumber(periodText, locale);
        file.bids.append(std::move(bid));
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
        // The size test comes before the cast, so only a whole number within range is converted to
        // qint64 and looked up.
        if (line != std::floor(line) || std::fabs(line) > 1e9 ||
            !proposalLines.contains(qint64(line))) {
            out.leftOut << name + QStringLiteral("not a line item of the proposal");
            continue;
        }
        // An amount without a value counts as 0 from here on, and so does a period below.
        const double amount = bid.amount.value_or(0.0);
        if (std::fabs(amount) >= 1e15) {
            out.leftOut << name + QStringLiteral("the bid amount is too large");
            continue;
        }
        // Rounded before the check against the 16-bit range, so 32767.4 is kept as 32767 while
        // 32767.6 becomes 32768 and is left out.
        const double period = std::nearbyint(bid.period.value_or(0.0));
        if (period < -32768 || period > 32767) {
            out.leftOut << name + QStringLiteral("the completion period is too large");
            continue;
        }
        // Inserting replaces an earlier entry, so the last usable bid for a line wins; the earlier
        // one is not listed as left out.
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
    // Files the collected text under the current column. False means text stood before the first
    // separator, where no column is open yet. Empty text is no entry at all, and text under an
    // unnamed column is dropped.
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
    // Each separator closes one column and opens the next. With names a,b and the lines separator,
    // x, y, separator, z, column a gets x and y joined by a line break and b gets z. Empty lines
    // are skipped, so blank lines inside a value are lost.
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
        // A separator after the last column ends the reading; whatever follows is ignored.
        if (++current >= file.columns.size())
            return file;
    }
    // The last value has no separator behind it when the text simply ends, so it is stored here.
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
    // The extra carriage return makes LineReader see an empty line after the header.
    line(proposalNumber + QStringLiteral("~~") + title + QLatin1Char('\r'));
    for (const ProposalItem& item : items) {
        for (const QString* block : {&item.description, &item.remarks}) {
            // The pair comes first in the pattern, so a CR LF counts as one break and not two.
            const QStringList lines =
                block->split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
            // Only a whole line equal to a separator is refused, since a reader would take it for
            // the end of the field. The text built so far is cleared, so no partial file can be
            // written.
            if (lines.contains(kNewField) || lines.contains(kNewRecord)) {
                out.failure = QStringLiteral("Line item ") + item.lineNo + QStringLiteral(" (") +
                              item.name + QStringLiteral(") has a ") +
                              (block == &item.description ? QStringLiteral("description")
                                                          : QStringLiteral("remarks")) +
                              QStringLiteral(" line that reads as a separator of the file.");
                out.text.clear();
                return out;
            }
        }
        line(kNewRecord);
        // Eleven values in a fixed order. Commas are taken out of the free texts because one would
        // shift the values behind it.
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
