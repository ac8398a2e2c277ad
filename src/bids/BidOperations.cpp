#include "BidOperations.h"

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
#include <QSaveFile>
#include <QSet>

#include <cmath>

namespace qv::bids {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

Status failed(const QString& text)
{
    Status s;
    s.text = text;
    return s;
}

Status succeeded(const QString& text)
{
    Status s;
    s.ok = true;
    s.text = text;
    s.blue = true;
    return s;
}

Status fileNotFound()
{
    MsgBox(QStringLiteral("File not found.  Please select a valid file."), vbInformation,
           QStringLiteral("File Not Found"));
    Status s;
    s.stoppedEarly = true;
    s.fileMissing = true;
    return s;
}

// Whether a statement gives a row; a failure throws.
bool hasRows(const QString& sql) { return !OpenStatic(sql)->eof(); }

bool proposalExists(const QString& proposal)
{
    RecordSetPtr rs = BuildRecordSet(
        QStringLiteral("select proposal_number from proposals where proposal_number = ") +
            Sql::quote(proposal),
        true, false, true);
    return rs && !rs->eof();
}

void refuseUnknownProposal(const QString& proposal)
{
    MsgBox(QStringLiteral("Proposal #") + proposal +
               QStringLiteral(" is not a proposal of this database.") + kCrLf +
               QStringLiteral("Nothing was stored."),
           vbCritical, QStringLiteral("Unknown Proposal"));
}

// A stored number as plain decimal text with a point, whatever the locale.
QString plainNumber(const QVariant& value)
{
    QString text = GetFieldValue(value, true);
    if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (ok) {
            text = QString::number(d, 'f', 10);
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
    }
    return text;
}

// Look-up record numbers and their descriptions (commas removed) of one
// list; the first pair of a number counts.
QMap<qint64, QString> LoadLookupPairs(int lookupType)
{
    QMap<qint64, QString> pairs;
    RecordSetPtr rs = BuildRecordSet(
        QStringLiteral("select record_no, description from lookup_table where lookup_type = ") +
            Sql::number(lookupType),
        true, false, false);
    for (; rs && !rs->eof(); rs->moveNext()) {
        const qint64 no = rs->value(0).toLongLong();
        if (!pairs.contains(no))
            pairs.insert(no, GetFieldValue(*rs, 1, true).remove(QLatin1Char(',')));
    }
    return pairs;
}

QString describe(const QMap<qint64, QString>& pairs, const QVariant& stored)
{
    const auto n = ReadNumber(GetFieldValue(stored, true), QLocale::c());
    const qint64 no = n ? qint64(std::nearbyint(*n)) : 0;
    return no > 0 ? pairs.value(no) : QString();
}

} // namespace

QString BidFileKey()
{
    const ProfileFile file(DatabaseSettingsPath());
    const QString key = file.read(QStringLiteral("DATABASE"), QStringLiteral("BidFileKey"));
    return key.isEmpty() ? kDefaultBidFileKey : key;
}

QString GetOriginCode()
{
    QString code;
    try {
        RecordSetPtr rs = BuildRecordSet(
            QStringLiteral("select company_name, address, zip from company"), true, false, false);
        if (rs && !rs->eof())
            code = OriginCode(GetFieldValue(*rs, QStringLiteral("company_name")),
                              GetFieldValue(*rs, QStringLiteral("address")),
                              GetFieldValue(*rs, QStringLiteral("zip")));
    } catch (...) {
        // The code is what was built before the failure.
    }
    if (code.isEmpty())
        MsgBox(QStringLiteral("Please contact the system administrator to populate the Company "
                              "table.") +
                   kCrLf +
                   QStringLiteral("You will not be able to Import or Export a file until this "
                                  "is done."),
               vbInformation, QStringLiteral("Missing Company Information"));
    return code;
}

Decrypted DecryptBidFile(const QString& path)
{
    Decrypted out;
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        out.failure = QStringLiteral("Source file does not exist.");
        return out;
    }
    QByteArray bytes = f.read(clsBlowfish::kMaxFileSize + 1);
    if (bytes.size() > clsBlowfish::kMaxFileSize) {
        out.failure = QStringLiteral("Invalid File Format.") + kCrLf +
                      QStringLiteral("The file is far larger than any Vokt file.");
        return out;
    }
    clsBlowfish cipher;
    if (!cipher.DecryptByte(bytes, clsKeys().EncryptionKey())) {
        out.failure = QStringLiteral("Invalid File Format.");
        return out;
    }
    out.plain = ansi::decode(bytes);
    return out;
}

Status ExportFile(const QString& proposal, const QString& title, const QString& path,
                  const std::function<void(int, int)>& step)
{
    ErrorScope es(QStringLiteral("frmVokt-ExportFile"));
    try {
        es.at(10);
        if (QFileInfo::exists(path) &&
            MsgBox(QStringLiteral("File already exists.") + kCrLf +
                       QStringLiteral("Do you wish to overwrite?"),
                   vbQuestion + vbYesNo, QStringLiteral("Overwrite File?")) == vbNo) {
            Status s;
            s.stoppedEarly = true;
            return s;
        }
        es.at(20);
        const QString origin = GetOriginCode();
        if (origin.isEmpty()) {
            Status s;
            s.stoppedEarly = true;
            return s;
        }
        es.at(30);
        const QString sql =
            QStringLiteral("select line_no, item_name, item_description, item_category, "
                           " item_type, commodity_service_flag, "
                           " tangible_non_tangible_flag, quantity, unit_of_measure, "
                           " estimated_cost, estimated_completion_period, "
                           " completion_period_measure, external_remarks "
                           " from proposal_line_items where proposal_number = ") +
            Sql::quote(proposal) + QStringLiteral(" order by line_no");
        RecordSetPtr rs = BuildRecordSet(sql, false, true, true);
        if (!rs)
            return failed(QStringLiteral("Export Failed!")); // the error was shown
        QList<ProposalItem> items;
        if (!rs->eof()) {
            es.at(40);
            const auto categories = LoadLookupPairs(77);
            const auto types = LoadLookupPairs(56);
            const auto units = LoadLookupPairs(79);
            const auto measures = LoadLookupPairs(80);
            const int total = std::max(1, rs->recordCount());
            for (; !rs->eof(); rs->moveNext()) {
                ProposalItem item;
                const RecordSet& r = *rs;
                item.lineNo = plainNumber(r.value(QStringLiteral("line_no")));
                item.name = GetFieldValue(r, QStringLiteral("item_name"));
                item.category = describe(categories, r.value(QStringLiteral("item_category")));
                item.type = describe(types, r.value(QStringLiteral("item_type")));
                item.commodity = GetFieldValue(r, QStringLiteral("commodity_service_flag")) ==
                                 QLatin1String("1");
                item.tangible = GetFieldValue(r, QStringLiteral("tangible_non_tangible_flag")) ==
                                QLatin1String("1");
                item.quantity = plainNumber(r.value(QStringLiteral("quantity")));
                item.unit = describe(units, r.value(QStringLiteral("unit_of_measure")));
                item.cost = plainNumber(r.value(QStringLiteral("estimated_cost")));
                item.period = plainNumber(r.value(QStringLiteral("estimated_completion_period")));
                item.periodMeasure =
                    describe(measures, r.value(QStringLiteral("completion_period_measure")));
                item.description = GetFieldValue(r, QStringLiteral("item_description"));
                item.remarks = GetFieldValue(r, QStringLiteral("external_remarks"));
                items.append(item);
                if (step)
                    step(int(items.size()), total);
            }
        }
        rs.reset();
        if (items.isEmpty()) {
            MsgBox(QStringLiteral("No Line Items found for Proposal #") + proposal +
                       QStringLiteral("."),
                   vbInformation, QStringLiteral("No Line Items"));
            return failed(QStringLiteral("Export Failed: No Line Items found for Proposal."));
        }
        es.at(50);
        const ProposalText text = BuildProposalFile(origin, proposal, title, items);
        if (!text.failure.isEmpty()) {
            MsgBox(text.failure + kCrLf + QStringLiteral("Nothing was written."), vbCritical,
                   QStringLiteral("Export Failed"));
            return failed(QStringLiteral("Export Failed!"));
        }
        es.at(60);
        QByteArray bytes = ansi::encode(text.text);
        clsBlowfish cipher;
        cipher.EncryptByte(bytes, clsKeys().EncryptionKey());
        es.at(70);
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            Raise(75, QStringLiteral("frmVokt"),
                  QStringLiteral("The file could not be written: ") + out.errorString());
        return succeeded(QStringLiteral("Export successful!"));
    } catch (const BlowfishError& e) {
        es.report(e.number(), QStringLiteral("clsBlowfish"), e.description());
    } catch (...) {
        es.report();
    }
    return failed(QStringLiteral("Export Failed!"));
}

Status ImportBidFile(const QString& path, BidFile& file)
{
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
            file = ReadBidFile(plain.plain, origin);
            message = file.message;
        }
        if (!message.isEmpty()) {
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

AddBidsResult AddBids(const QString& proposal, const QString& vendorKey, const QList<Bid>& bids)
{
    AddBidsResult result;
    if (bids.isEmpty() || proposal.isEmpty())
        return result;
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
                 QStringLiteral("select line_no from proposal_line_items where proposal_number = ") +
                 Sql::quote(proposal));
             !rs->eof(); rs->moveNext())
            lines.insert(rs->value(0).toLongLong());

        // The bids to store by line number (a line given twice keeps the
        // later bid), and the lines left out with the reason.
        QMap<qint64, std::pair<double, qint64>> keep;
        QStringList leftOut;
        for (const Bid& bid : bids) {
            const QString name = QStringLiteral("Line ") + bid.lineText + QStringLiteral(": ");
            const double line = bid.line;
            if (line != std::floor(line) || !lines.contains(qint64(line))) {
                leftOut << name + QStringLiteral("not a line item of the proposal");
                continue;
            }
            const double amount = bid.amount.value_or(0.0);
            if (std::fabs(amount) >= 1e15) {
                leftOut << name + QStringLiteral("the bid amount is too large");
                continue;
            }
            const double period = std::nearbyint(bid.period.value_or(0.0));
            if (period < -32768 || period > 32767) {
                leftOut << name + QStringLiteral("the completion period is too large");
                continue;
            }
            keep.insert(qint64(line), {amount, qint64(period)});
        }

        es.at(30);
        if (!keep.isEmpty()) {
            const QString where = QStringLiteral(" where proposal_number = ") + Sql::quote(proposal) +
                                  QStringLiteral(" and vendor_number = ") + *vendor;
            Transaction tx;
            for (auto it = keep.cbegin(); it != keep.cend(); ++it) {
                const QString line = Sql::number(it.key());
                const QString amount = QString::number(it.value().first, 'f', 4);
                const QString period = Sql::number(it.value().second);
                const QString one = where + QStringLiteral(" and line_no = ") + line;
                if (!hasRows(QStringLiteral("select line_no from vendor_line_item_bid") + one))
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

namespace {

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
        const QString column = name.toLower();
        if (column == QLatin1String("bid_date")) {
            const QDate d = Sql::parseScreenDate(value.trimmed());
            if (!d.isValid())
                return QStringLiteral("The bid date \"") + value + QStringLiteral("\" is not a date.");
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

Status ImportVendorFile(const QString& path, bool save, QString& proposalLabel,
                        QString& vendorName, const QString& vendorKey)
{
    const QString kFailed = QStringLiteral("Import of Vendor Information failed!");
    QString title = QStringLiteral("Error in File");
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
        if (file.failure == VendorFile::Failure::Header)
            return refuse(file.message, QString());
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
        if (!proposalExists(proposal)) {
            refuseUnknownProposal(proposal);
            return failed(kFailed);
        }
        es.at(50);
        const QString where = QStringLiteral(" where proposal_number = ") + Sql::quote(proposal) +
                              QStringLiteral(" and vendor_number = ") + *vendor;
        {
            Transaction tx;
            const bool exists =
                hasRows(QStringLiteral("select vendor_number from vendor_proposals") + where);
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
