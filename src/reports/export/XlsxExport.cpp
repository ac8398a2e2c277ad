#include "ReportExport.h"

#include "core/ErrorHandler.h"
#include "platform/WholeFile.h"
#include "reports/engine/ReportFormat.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <xlsxwriter.h>

namespace qv::reports
{

namespace
{

// Characters a workbook's number format shows as they stand; any other is
// escaped so that it cannot be read as a placeholder.
bool plainInWorkbook(QChar c, bool date)
{
    if (QStringLiteral(" $-+()/:,.;").contains(c))
        return true;
    if (date)
        return QStringLiteral("ymdhs").contains(c.toLower());
    return QStringLiteral("0#%").contains(c);
}

QString escapedForWorkbook(const QString& format, bool date)
{
    QString out;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('"')) {
            const qsizetype end = format.indexOf(QLatin1Char('"'), i + 1);
            const int stop = end < 0 ? int(format.size()) : int(end);
            out += format.mid(i, stop - i) + QLatin1Char('"');
            i = stop;
        } else if (c == QLatin1Char('\\') && i + 1 < format.size()) {
            out += format.mid(i, 2);
            ++i;
        } else if (date &&
                   format.mid(i, 4).compare(QLatin1String("AMPM"), Qt::CaseInsensitive) == 0) {
            out += QStringLiteral("AM/PM");
            i += 3;
        } else if (date &&
                   format.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            out += QStringLiteral("AM/PM");
            i += 4;
        } else if (date && c.toLower() == QLatin1Char('n')) {
            out += QLatin1Char('m'); // minutes
        } else if (plainInWorkbook(c, date)) {
            out += c;
        } else {
            out += QLatin1Char('\\') + c;
        }
    }
    return out;
}

// The workbook's number format of a cell that holds a date and time, from
// the format of the report's field: the date is shown as the report shows
// it ("mm/dd/yyyy", "h:mm:ss AM/PM", "mmmm d, yyyy").
QString workbookDateFormat(const QString& field, const QDateTime& t)
{
    if (field.compare(QLatin1String("General Date"), Qt::CaseInsensitive) == 0)
        return t.time() == QTime(0, 0) ? QStringLiteral("m/d/yyyy")
                                       : QStringLiteral("m/d/yyyy h:mm:ss AM/PM");
    const QString format = ExpandFormat(field);
    if (format.isEmpty())
        return t.time() == QTime(0, 0) ? QStringLiteral("mm/dd/yyyy")
                                       : QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");
    return escapedForWorkbook(format, true);
}

// The workbook's number format of a cell that holds a number: whole numbers
// as whole numbers, amounts in their currency, percentages as such; empty
// (the workbook's general format) for a field without a format.
QString workbookNumberFormat(const QString& field)
{
    const QString format = ExpandFormat(field);
    if (format.isEmpty())
        return {};
    // "0", "#", "#,##0"; not "00000", whose zeros pad the number.
    static const QRegularExpression whole(QStringLiteral("^[#,]*0?$"));
    if (whole.match(format).hasMatch())
        return format.contains(QLatin1Char(',')) ? QStringLiteral("#,##0") : QStringLiteral("0");
    return escapedForWorkbook(format, false);
}

} // namespace

void WriteXlsx(const Document& doc, const QString& path)
{
    // The workbook goes to a temporary file that takes the name only when
    // the library finished it.
    StagedFile out(path);
    if (out.tempPath().isEmpty())
        Raise(kWriteFailureError, QStringLiteral("Quorvane"),
              WriteFailureText(path, out.errorString()));
    lxw_workbook* book = workbook_new(QFile::encodeName(out.tempPath()).constData());
    if (!book)
        Raise(kWriteFailureError, QStringLiteral("Quorvane"),
              WriteFailureText(path, QStringLiteral("the workbook could not be made")));
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    // One cell format per number format, made when a cell first needs it.
    QHash<QString, lxw_format*> formats;
    auto cellFormat = [&](const QString& numberFormat) -> lxw_format* {
        if (numberFormat.isEmpty())
            return nullptr;
        lxw_format*& f = formats[numberFormat];
        if (!f) {
            f = workbook_add_format(book);
            format_set_num_format(f, numberFormat.toUtf8().constData());
        }
        return f;
    };
    lxw_row_t row = 0;
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const auto& line : doc.lineItems(p)) {
            lxw_col_t col = 0;
            for (const Item* item : line) {
                const QVariant& v = item->value;
                if (v.metaType().id() == QMetaType::QDateTime) {
                    const QDateTime t = v.toDateTime();
                    // A bare time is written without a day.
                    const bool timeOnly = t.date() == kTimeOnlyDay;
                    lxw_datetime dt{timeOnly ? 0 : t.date().year(),
                                    timeOnly ? 0 : t.date().month(),
                                    timeOnly ? 0 : t.date().day(),
                                    t.time().hour(),
                                    t.time().minute(),
                                    double(t.time().second())};
                    worksheet_write_datetime(sheet, row, col, &dt,
                                             cellFormat(workbookDateFormat(item->format, t)));
                } else if (v.metaType().id() == QMetaType::Double) {
                    worksheet_write_number(sheet, row, col, v.toDouble(),
                                           cellFormat(workbookNumberFormat(item->format)));
                } else if (item->type == Item::Type::Check) {
                    worksheet_write_boolean(sheet, row, col, item->checked, nullptr);
                } else {
                    worksheet_write_string(sheet, row, col,
                                           item->text.trimmed().toUtf8().constData(), nullptr);
                }
                ++col;
            }
            ++row;
        }
    const lxw_error closed = workbook_close(book);
    if (!out.commit(closed == LXW_NO_ERROR, QString::fromUtf8(lxw_strerror(closed))))
        Raise(kWriteFailureError, QStringLiteral("Quorvane"),
              WriteFailureText(path, out.errorString()));
}

} // namespace qv::reports
