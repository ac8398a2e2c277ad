/*
 * Reads the two kinds of files a vendor sends back and stores their contents. ImportBidFile
 * decrypts and parses a bid file into memory only; AddBids later takes such bids and writes them
 * to vendor_line_item_bid. ImportVendorFile works in two modes, one that reads just the header for
 * the wizard's labels and one that also writes the values to vendor_proposals. Both storing paths
 * check vendor and proposal first, then insert or update inside a single transaction. Expected
 * refusals show a message box and come back as a result, not as an exception.
 */
#include "BidOperations.h"
#include "BidOperationsDetail.h"

#include "bids/core/clsBlowfish.h"
#include "core/ErrorHandler.h"
#include "core/Settings.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "platform/Ansi.h"
#include "platform/MessageService.h"
#include "platform/ProfileFile.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <cmath>

namespace qv::bids
{

using namespace detail;

namespace
{

// A bid file holds at most one bid per line item of its proposal.
std::optional<qsizetype> lineItemCount(const QString& proposal)
{
    // The two answers mean different things to ReadBidFile: no value refuses the file because its
    // proposal is unknown, while 0 accepts the proposal but refuses the file at its first bid
    // line.
    if (!proposalExists(proposal))
        return std::nullopt;
    RecordSetPtr rs = OpenStatic(
        QStringLiteral("select count(*) from proposal_line_items where proposal_number = ") +
        Sql::quote(proposal));
    return rs->eof() ? 0 : qsizetype(rs->value(0).toLongLong());
}

} // namespace

Status ImportBidFile(const QString& path, BidFile& file)
{
    // Cleared first, so that no early return leaves the bids of a previously read file with the
    // caller.
    file = BidFile();
    try {
        const QString origin = GetOriginCode();
        if (origin.isEmpty()) {
            Status s;
            s.stoppedEarly = true;
            return s;
        }
        if (!QFileInfo(path).isFile())
            return fileNotFound();
        const Decrypted plain = DecryptBidFile(path);
        QString message = plain.failure;
        if (message.isEmpty()) {
            // Numbers are read in the user's default locale. lineItemCount is passed as a callback
            // because the proposal number is known only once the header has been parsed; the
            // reader calls it before it collects a single bid.
            file = ReadBidFile(plain.plain, origin, QLocale(), lineItemCount);
            message = file.message;
        }
        if (!message.isEmpty()) {
            // The header fields may already be filled when a file is refused, but a caller must
            // not find a partial list of bids.
            file.bids.clear();
            MsgBox(message, vbCritical, QStringLiteral("Error in File"));
            return failed(message);
        }
        return succeeded(QStringLiteral("Import successful!"));
    } catch (const std::exception& e) {
        file.bids.clear();
        return failed(QStringLiteral("Import Failed:") + QString::fromUtf8(e.what()));
    }
}

// Checks run from cheap to costly: empty input returns silently, a missing vendor is reported
// through needVendor, and an unknown proposal is refused before anything is written. The bids are
// then sorted into those to keep and those to leave out, so one unusable bid does not hold back
// the others. The closing message names every bid left out with its reason.
AddBidsResult AddBids(const QString& proposal, const QString& vendorKey, const QList<Bid>& bids)
{
    AddBidsResult result;
    if (bids.isEmpty() || proposal.isEmpty())
        return result;
    // The key is placed in the SQL text without quotes, so it has to pass as a number first.
    const auto vendor = Sql::number(vendorKey);
    if (vendorKey.isEmpty() || !vendor) {
        MsgBox(QStringLiteral("You must select a Vendor from the list."), vbInformation,
               QStringLiteral("Missing Vendor"));
        result.needVendor = true;
        return result;
    }
    ErrorScope es(QStringLiteral("frmVokt-AddBids"));
    try {
        es.at(10);
        if (!proposalExists(proposal)) {
            refuseUnknownProposal(proposal);
            return result;
        }
        es.at(20);
        QSet<qint64> lines;
        for (RecordSetPtr rs = OpenStatic(
                 QStringLiteral(
                     "select line_no from proposal_line_items where proposal_number = ") +
                 Sql::quote(proposal));
             !rs->eof(); rs->moveNext())
            lines.insert(rs->value(0).toLongLong());

        // The line numbers are loaded into a set beforehand so that SelectBids can test each bid
        // without a query of its own. The result holds one bid per line number, even when the file
        // names a line twice.
        const BidSelection chosen = SelectBids(bids, lines);
        const QMap<qint64, StoredBid>& keep = chosen.keep;
        const QStringList& leftOut = chosen.leftOut;

        es.at(30);
        if (!keep.isEmpty()) {
            const QString where = QStringLiteral(" where proposal_number = ") +
                                  Sql::quote(proposal) + QStringLiteral(" and vendor_number = ") +
                                  *vendor;
            // The stored lines are read inside the same transaction as the writes that depend on
            // them. The commit follows the last statement, so an exception in the loop leaves
            // before it is reached.
            Transaction tx;
            // The vendor's stored lines, read once rather than asked for line
            // by line.
            QSet<qint64> stored;
            for (RecordSetPtr rs =
                     OpenStatic(QStringLiteral("select line_no from vendor_line_item_bid") + where);
                 !rs->eof(); rs->moveNext())
                stored.insert(rs->value(0).toLongLong());
            for (auto it = keep.cbegin(); it != keep.cend(); ++it) {
                const QString line = Sql::number(it.key());
                // QString::number writes a decimal point in any locale, which the SQL text needs,
                // and the fixed format avoids an exponent: 1250.5 becomes 1250.5000.
                const QString amount = QString::number(it.value().amount, 'f', 4);
                const QString period = Sql::number(it.value().period);
                const QString one = where + QStringLiteral(" and line_no = ") + line;
                // Since keep has each line number once, the set need not be updated after an
                // insert: no later pass can meet the same line.
                if (!stored.contains(it.key()))
                    Execute(QStringLiteral("insert into vendor_line_item_bid (proposal_number, "
                                           "vendor_number, line_no, bid_amount, "
                                           "proposed_completion_period) values (") +
                                Sql::quote(proposal) + QStringLiteral(", ") + *vendor +
                                QStringLiteral(", ") + line + QStringLiteral(", ") + amount +
                                QStringLiteral(", ") + period + QStringLiteral(")"),
                            true);
                else
                    Execute(QStringLiteral("update vendor_line_item_bid set bid_amount = ") +
                                amount + QStringLiteral(", proposed_completion_period = ") +
                                period + one,
                            true);
            }
            tx.commit();
            // Set after the commit, so true means that the rows were committed.
            result.stored = true;
        }
        QString text = keep.isEmpty() ? QStringLiteral("No Line Item Bids were added to Proposal.")
                                      : QStringLiteral("Line Item Bids added to Proposal.");
        if (!leftOut.isEmpty())
            text += kCrLf + kCrLf + QStringLiteral("Left out:") + kCrLf + leftOut.join(kCrLf);
        MsgBox(text, vbInformation,
               keep.isEmpty() ? QStringLiteral("No Bids Added") : QStringLiteral("Success"));
    } catch (...) {
        result.stored = false;
        es.report();
    }
    return result;
}

const QStringList& VendorResponseColumns()
{
    // responseValues accepts only these names, and ImportVendorFile puts them into its statements
    // unquoted. An entry must therefore be spelled as the table's column is, and in lower case,
    // because the names are lowered before use.
    static const QStringList columns = {
        QStringLiteral("bid_date"),
        QStringLiteral("company_information"),
        QStringLiteral("contact_information"),
        QStringLiteral("special_certifications_license"),
        QStringLiteral("pas_present_relationsip"),
        QStringLiteral("vendor_experience"),
        QStringLiteral("management_approach"),
        QStringLiteral("technical_approach"),
        QStringLiteral("project_team"),
        QStringLiteral("subcontractors"),
        QStringLiteral("vendor_references"),
        QStringLiteral("related_info"),
    };
    return columns;
}

namespace
{

// The statement texts of the values to store, or the reason the file is
// refused.
QString responseValues(const VendorFile& file, QList<std::pair<QString, QString>>& out)
{
    for (const QString& name : file.columns) {
        if (!name.isEmpty() && !VendorResponseColumns().contains(name, Qt::CaseInsensitive))
            return QStringLiteral("The file names the column \"") + name +
                   QStringLiteral("\", which is not part of a vendor's response.");
    }
    QMap<QString, QString> byColumn; // a column named twice keeps its last value
    for (const auto& [name, value] : file.values) {
        // Lowering the name makes Bid_Date and bid_date the same key; otherwise one statement
        // could name a column twice.
        const QString column = name.toLower();
        if (column == QLatin1String("bid_date")) {
            const QDate d = Sql::parseScreenDate(value.trimmed());
            if (!d.isValid())
                return QStringLiteral("The bid date \"") + value +
                       QStringLiteral("\" is not a date.");
            // The values leave here as finished SQL text, dates through Sql::date and the rest
            // through Sql::quote, so the caller must not quote them again.
            byColumn.insert(column, Sql::date(d));
        } else {
            byColumn.insert(column, Sql::quote(value));
        }
    }
    for (auto it = byColumn.cbegin(); it != byColumn.cend(); ++it)
        out.append({it.key(), it.value()});
    return QString();
}

} // namespace

// With save false the call ends once the two labels are set, and neither vendorKey nor the
// database is used. With save true the file is read again from the start, so nothing needs to be
// kept between the two calls.
Status ImportVendorFile(const QString& path, bool save, QString& proposalLabel, QString& vendorName,
                        const QString& vendorKey)
{
    const QString kFailed = QStringLiteral("Import of Vendor Information failed!");
    QString title = QStringLiteral("Error in File");
    // The title is captured by reference, so assigning it just before a refusal changes the
    // caption of that box. An empty status repeats the message in the status line.
    auto refuse = [&](const QString& message, const QString& status) {
        MsgBox(message, vbCritical, title);
        return failed(status.isEmpty() ? message : status);
    };
    ErrorScope es(QStringLiteral("ImportVendorFile"));
    try {
        es.at(10);
        if (!QFileInfo(path).isFile())
            return fileNotFound();
        const Decrypted plain = DecryptBidFile(path);
        if (!plain.failure.isEmpty())
            return refuse(plain.failure, QString());
        es.at(20);
        const VendorFile file = ReadVendorFile(plain.plain, save);
        // Only a header failure stops both modes. The other failures arise when values are read
        // and are handled further down, after the labels have been set.
        if (file.failure == VendorFile::Failure::Header)
            return refuse(file.message, QString());
        // A number in the file wins and replaces the label. When the file has none, saving falls
        // back on the label, while a header reading puts a notice there instead.
        QString proposal = file.proposal;
        if (!proposal.trimmed().isEmpty())
            proposalLabel = proposal;
        else if (save)
            proposal = proposalLabel;
        else
            proposalLabel = QStringLiteral("No Proposal Number in Vendor File.");
        vendorName = file.vendor;
        if (!save)
            return succeeded(QStringLiteral("Vendor Header Information read successfully!"));

        es.at(30);
        const auto vendor = Sql::number(vendorKey);
        if (vendorKey.isEmpty() || !vendor) {
            title = QStringLiteral("Missing Vendor");
            return refuse(QStringLiteral("You must select a Vendor from the list."), QString());
        }
        // Reported after the vendor check, so a user who has neither chosen a vendor nor has a
        // complete file hears about the vendor first.
        if (file.failure == VendorFile::Failure::MissingColumns) {
            title = QStringLiteral("Missing Information");
            return refuse(file.message, QString());
        }
        if (file.failure == VendorFile::Failure::ValueBeforeFirstColumn)
            return refuse(QStringLiteral("The file holds a value before its first separator "
                                         "line."),
                          kFailed);
        QList<std::pair<QString, QString>> values;
        if (const QString why = responseValues(file, values); !why.isEmpty())
            return refuse(why, kFailed);
        es.at(40);
        // Needed because the number may come from the file or from the label, and neither has been
        // compared with the database yet.
        if (!proposalExists(proposal)) {
            refuseUnknownProposal(proposal);
            return failed(kFailed);
        }
        es.at(50);
        const QString where = QStringLiteral(" where proposal_number = ") + Sql::quote(proposal) +
                              QStringLiteral(" and vendor_number = ") + *vendor;
        {
            // The surrounding block ends the transaction before the success message opens, so it
            // is not held while the user reads the box.
            Transaction tx;
            const bool exists =
                hasRows(QStringLiteral("select vendor_number from vendor_proposals") + where);
            // A new row is inserted even when the file has no values, so the vendor is then on
            // record for the proposal with the two key columns alone.
            if (!exists) {
                QString cols = QStringLiteral("vendor_number, proposal_number");
                QString vals = *vendor + QStringLiteral(", ") + Sql::quote(proposal);
                for (const auto& [column, value] : values) {
                    cols += QStringLiteral(", ") + column;
                    vals += QStringLiteral(", ") + value;
                }
                Execute(QStringLiteral("insert into vendor_proposals (") + cols +
                            QStringLiteral(") values (") + vals + QStringLiteral(")"),
                        true);
            } else if (!values.isEmpty()) {
                // Skipped without values, since an update needs at least one assignment. Columns
                // the file leaves empty are not in the list and keep what is stored.
                QStringList sets;
                for (const auto& [column, value] : values)
                    sets << column + QStringLiteral(" = ") + value;
                Execute(QStringLiteral("update vendor_proposals set ") +
                            sets.join(QStringLiteral(", ")) + where,
                        true);
            }
            tx.commit();
        }
        MsgBox(QStringLiteral("Vendor Information imported successfully."), vbInformation,
               QStringLiteral("Success"));
        return succeeded(QStringLiteral("Vendor Information imported successfully!"));
    } catch (...) {
        es.report();
    }
    return failed(kFailed);
}

} // namespace qv::bids
