#pragma once

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

// The three plain-text layouts exchanged with the vendors' Vokt
// application, and the readers and writers for them. Nothing here touches
// the screen, the database or the disk.
namespace qv::bids
{

// The constants of the bid files.
inline const QString kNewField = QStringLiteral("!~+-{+}-+~!");
inline const QString kNewRecord = QStringLiteral("%^@??@^%");
inline const QString kDefaultBidFileKey = QStringLiteral("z^x&c*v(b)n");
inline const QString kProposalFileTag = QStringLiteral("VOKT");
inline const QString kBidFileTag = QStringLiteral("VOKTLINE");
inline const QString kVendorFileTag = QStringLiteral("VOKTVENDOR");

// Reads a text line by line as the bid files are read: a carriage return
// ends a line, and a line feed right after it belongs to the same line end.
// Past the end every line is the empty text.
class LineReader
{
public:
    explicit LineReader(const QString& text) : text_(text) {}
    bool atEnd() const { return pos_ >= text_.size(); }
    QString next() { return nextView().toString(); }
    // The next line as a view into the text, which the reader keeps.
    QStringView nextView();

private:
    QString text_;
    qsizetype pos_ = 0;
};

// The code that ties proposal and bid files to this installation: the
// company name and the address (each trimmed and cut to 15 characters) and
// the zip code, without blanks, ".", "-" and "~", in capitals.
QString OriginCode(const QString& companyName, const QString& address, const QString& zip);

// Reads a number as the system's number settings allow (blanks around it,
// a sign, the decimal point, thousands separators), in the given locale.
std::optional<double> ReadNumber(QStringView text, const QLocale& locale = QLocale());

// One bid line of a vendor bid file.
struct Bid {
    QString lineText; // the three values as they stand, trimmed
    QString amountText;
    QString periodText;
    double line = 0; // the line number read from lineText
    std::optional<double> amount;
    std::optional<double> period;
    // The bid list's columns.
    QString shownLine() const;
    QString shownAmount() const;
    QString shownPeriod() const;
    QLocale locale;
};

struct BidFile {
    bool ok = false;
    QString message;         // the failure message when not ok
    bool headerRead = false; // proposal and vendor were read
    QString proposal;
    QString vendor;
    QList<Bid> bids;
};

// How many bids a file for the proposal may hold: the number of the
// proposal's line items, or none when there is no such proposal.
using BidLimit = std::function<std::optional<qsizetype>(const QString& proposal)>;

// Reads the plain text of a vendor bid file ("VOKTLINE") answered to a
// proposal of the installation whose origin code is given. A file holds at
// most one bid per line item: with a `limit`, a file with more bids (or for
// a proposal that the limit does not know) is refused as soon as that is
// seen, without its bids.
BidFile ReadBidFile(const QString& plain, const QString& originCode,
                    const QLocale& locale = QLocale(), const BidLimit& limit = {});

// The bids to store, by line number (a line given twice keeps its later
// bid), and the lines left out, each named with the reason: a number that is
// none of the proposal's lines, or an amount or period too large for its
// column. An amount or period that is not a number stores 0.
struct StoredBid {
    double amount = 0;
    qint64 period = 0;
};
struct BidSelection {
    QMap<qint64, StoredBid> keep;
    QStringList leftOut;
};
BidSelection SelectBids(const QList<Bid>& bids, const QSet<qint64>& proposalLines);

struct VendorFile {
    enum class Failure { None, Header, MissingColumns, ValueBeforeFirstColumn };
    Failure failure = Failure::None;
    QString message;  // the failure message of a header or column failure
    QString proposal; // the first part of line 2 (may be blank)
    QString vendor;
    QStringList columns;
    // The column names with their values in file order (empty names and
    // empty values already left out).
    QList<std::pair<QString, QString>> values;
    bool ok() const { return failure == Failure::None; }
};

// Reads a vendor information file ("VOKTVENDOR"): the header alone, or with
// the column names and values.
VendorFile ReadVendorFile(const QString& plain, bool withValues);

// One line item of the proposal file, its values already as the file shows
// them (look-up values as descriptions, numbers in plain decimal).
struct ProposalItem {
    QString lineNo;
    QString name;
    QString category;
    QString type;
    bool commodity = false;
    bool tangible = false;
    QString quantity;
    QString unit;
    QString cost;
    QString period;
    QString periodMeasure;
    QString description;
    QString remarks;
};

// The plain text of a proposal file ("VOKT"), lines ended by CR LF; the
// failure message, naming the item, when a description or remarks line
// equals a separator line and would break the layout.
struct ProposalText {
    QString text;
    QString failure;
};
ProposalText BuildProposalFile(const QString& originCode, const QString& proposalNumber,
                               const QString& title, const QList<ProposalItem>& items);

} // namespace qv::bids
