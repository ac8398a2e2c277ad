#include "ReportExport.h"

#include "core/ErrorHandler.h"

#include <QDateTime>
#include <QFile>
#include <xlsxwriter.h>

namespace qv::reports {

void WriteXlsx(const Document& doc, const QString& path)
{
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        Raise(errDeviceIO, QStringLiteral("Quorvane"),
              QStringLiteral("The file %1 could not be written.").arg(path));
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
                    lxw_datetime dt{t.date().year(), t.date().month(), t.date().day(),
                                    t.time().hour(), t.time().minute(), double(t.time().second())};
                    worksheet_write_datetime(sheet, row, col, &dt,
                                             t.time() == QTime(0, 0) ? date : stamp);
                } else if (v.metaType().id() == QMetaType::Double) {
                    worksheet_write_number(sheet, row, col, v.toDouble(), amount);
                } else if (item->type == Item::Type::Check) {
                    worksheet_write_boolean(sheet, row, col, item->checked, nullptr);
                } else {
                    worksheet_write_string(sheet, row, col, item->text.trimmed().toUtf8().constData(),
                                           nullptr);
                }
                ++col;
            }
            ++row;
        }
    if (workbook_close(book) != LXW_NO_ERROR)
        Raise(errDeviceIO, QStringLiteral("Quorvane"),
              QStringLiteral("The file %1 could not be written.").arg(path));
}

} // namespace qv::reports
