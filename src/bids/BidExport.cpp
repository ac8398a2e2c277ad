/*
 * Writes a proposal's line items to an encrypted proposal file. The rows are read in line_no
 * order, their category, type and unit codes are replaced by descriptions from look-up maps, and
 * the items are gathered in memory. BuildProposalFile then lays out the text, which is encoded to
 * ANSI, encrypted and handed to the file writer as one block. Refusals and failures up to that
 * point leave the target path untouched.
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
#include "platform/WholeFile.h"

#include <QFileInfo>
#include <QMap>

#include <cmath>

namespace qv::bids
{

using namespace detail;

namespace
{

// A stored number as plain decimal text with a point, whatever the locale.
QString plainNumber(const QVariant& value)
{
    QString text = GetFieldValue(value, true);
    // Exponent notation is spelled out with ten decimals and the padding cut again: 2.5e-05
    // becomes 0.0000250000, then 0.000025. The zero loop stops at the point, so 1e+15 keeps its
    // own zeros and loses only the bare point.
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
    // Without a record set the map stays empty, and the codes of that list are then exported as
    // empty descriptions.
    for (; rs && !rs->eof(); rs->moveNext()) {
        const qint64 no = rs->value(0).toLongLong();
        if (!pairs.contains(no))
            pairs.insert(no, GetFieldValue(*rs, 1, true).remove(QLatin1Char(',')));
    }
    return pairs;
}

// The code is read in the C locale, whatever the user's settings, and rounded to a whole number.
// The 1e15 bound keeps the cast to qint64 in range. Unreadable, zero and negative codes give an
// empty text, as does a number the list does not hold.
QString describe(const QMap<qint64, QString>& pairs, const QVariant& stored)
{
    const auto n = ReadNumber(GetFieldValue(stored, true), QLocale::c());
    const qint64 no = n && std::fabs(*n) < 1e15 ? qint64(std::nearbyint(*n)) : 0;
    return no > 0 ? pairs.value(no) : QString();
}

} // namespace

Status ExportFile(const QString& proposal, const QString& title, const QString& path,
                  const std::function<void(int, int)>& step)
{
    ErrorScope es(QStringLiteral("frmVokt-ExportFile"));
    try {
        es.at(10);
        // Asked before the first query, so that answering No costs nothing. The status then has no
        // text, which leaves the status line empty.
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
        // GetOriginCode has already shown its message here, so the status only tells the caller to
        // stop.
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
        RecordSetPtr rs =
            BuildRecordSet(sql, false, true, true, QStringLiteral("proposal_line_items"));
        if (!rs)
            return failed(QStringLiteral("Export Failed!")); // the error was shown
        QList<ProposalItem> items;
        if (!rs->eof()) {
            es.at(40);
            // The four lists are loaded once, and only when there is a row to describe, rather
            // than queried for each item.
            const auto categories = LoadLookupPairs(77);
            const auto types = LoadLookupPairs(56);
            const auto units = LoadLookupPairs(79);
            const auto measures = LoadLookupPairs(80);
            // Kept at 1 or more, so a caller that works out a percentage has no zero divisor.
            const int total = std::max(1, rs->recordCount());
            for (; !rs->eof(); rs->moveNext()) {
                ProposalItem item;
                const RecordSet& r = *rs;
                item.lineNo = plainNumber(r.value(QStringLiteral("line_no")));
                item.name = GetFieldValue(r, QStringLiteral("item_name"));
                item.category = describe(categories, r.value(QStringLiteral("item_category")));
                item.type = describe(types, r.value(QStringLiteral("item_type")));
                // Only the exact text 1 sets a flag; an empty or different value ends up as No in
                // the file.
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
                // Counts the items gathered so far, starting at 1; the file itself is written
                // after the loop.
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
        // Fails when a description or remark has a line equal to a separator. The text is then
        // empty, so the failure must be checked before encoding.
        const ProposalText text = BuildProposalFile(origin, proposal, title, items);
        if (!text.failure.isEmpty()) {
            MsgBox(text.failure + kCrLf + QStringLiteral("Nothing was written."), vbCritical,
                   QStringLiteral("Export Failed"));
            return failed(QStringLiteral("Export Failed!"));
        }
        es.at(60);
        QByteArray bytes = ansi::encode(text.text);
        clsBlowfish cipher;
        // Works in place on the array that is written below, so it has to stay between encoding
        // and writing.
        cipher.EncryptByte(bytes, clsKeys().EncryptionKey());
        es.at(70);
        QString reason;
        if (!WriteWholeFile(path, bytes, &reason))
            Raise(kWriteFailureError, QStringLiteral("frmVokt"), WriteFailureText(path, reason));
        return succeeded(QStringLiteral("Export successful!"));
    } catch (const BlowfishError& e) {
        // Cipher errors carry their own number and description, so they are caught ahead of the
        // general handler to reach the report.
        es.report(e.number(), QStringLiteral("clsBlowfish"), e.description());
    } catch (...) {
        es.report();
    }
    return failed(QStringLiteral("Export Failed!"));
}

} // namespace qv::bids
