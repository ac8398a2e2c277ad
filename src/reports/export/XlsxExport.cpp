#include "ReportExport.h"

#include "core/ErrorHandler.h"
#include "platform/WholeFile.h"

#include <QDateTime>
#include <QFile>
#include <xlsxwriter.h>

namespace qv::reports
{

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
    lxw_format* amount = workbook_add_format(book);
    format_set_num_format(amount, "#,##0.00");
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "mm/dd/yyyy");
    lxw_format* stamp = workbook_add_format(book);
    format_set_num_format(stamp, "mm/dd/yyyy hh:mm:ss AM/PM");
    lxw_row_t row = 0;
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const auto& line : doc.lineItems(p)) {
            lxw_col_t col = 0;
            for (const Item* item : line) {
                const QVariant& v = item->value;
                if (v.metaType().id() == QMetaType::QDateTime) {
                    const QDateTime t = v.toDateTime();
                    lxw_datetime dt{t.date().year(), t.date().month(),  t.date().day(),
                                    t.time().hour(), t.time().minute(), double(t.time().second())};
                    worksheet_write_datetime(sheet, row, col, &dt,
                                             t.time() == QTime(0, 0) ? date : stamp);
                } else if (v.metaType().id() == QMetaType::Double) {
                    worksheet_write_number(sheet, row, col, v.toDouble(), amount);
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
