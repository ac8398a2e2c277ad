/*
 * Turns descriptions of record blocks into layouts and statements. RecordMemberLayout puts a grey
 * heading band at the top of the detail and the block's rows beneath it, and RecordMemberStatement
 * builds the query for one contract. Vertical positions are handed on: AddBand and AddBlockRows
 * each return the first free position below what they drew, which becomes the next top or the
 * section's height. Caption widths are measured from the text, so columns adapt to the block.
 */
#include "RecordBlock.h"

#include "CompanyHeader.h"
#include "ContractReports.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "reports/engine/ReportDocument.h"

#include <QFontMetricsF>
#include <algorithm>

namespace qv::reports
{

// Works on its own copy of the text and replaces every "{user}" with the current dialect's
// expression. A text without the mark comes back unchanged.
QString WithUserNames(QString sql)
{
    return sql.replace(QLatin1String("{user}"), CurrentDialect().userName());
}

namespace
{

constexpr int kRow = 270;
constexpr double kPoints = 9;

int captionWidth(const char* caption)
{
    // Created at the first call and kept, so that call needs a running Qt GUI application, as
    // fonts do. The metrics are for the bold 9 point type of the captions.
    static const QFontMetricsF fm(ReportFont(QStringLiteral("Arial"), kPoints, true, false));
    // Room to spare: the printed text may come out a little wider than
    // measured here.
    return int(fm.horizontalAdvance(QString::fromLatin1(caption)) * 1.06) + 90;
}

Control caption(const BlockCell& cell, int left, int top, int width)
{
    Control c =
        MakeLabel(QStringLiteral("lbl") + QLatin1String(cell.field), QLatin1String(cell.caption),
                  left, top, width, kRow, kPoints, true, Qt::AlignRight | Qt::AlignTop);
    // Column widths are capped in AddBlockRows, so a long caption may need more than one line.
    c.canGrow = true;
    return c;
}

Control field(const BlockCell& cell, int left, int top, int width)
{
    Control c = MakeField(QStringLiteral("txt") + QLatin1String(cell.field),
                          QLatin1String(cell.field), left, top, width, kRow, kPoints, false,
                          Qt::AlignLeft | Qt::AlignTop, QLatin1String(cell.format));
    c.canGrow = true;
    return c;
}

} // namespace

int AddBand(Section& section, const QString& text, const QString& key, int left, int top)
{
    section.controls << MakeBox(QStringLiteral("shpBand"), left, top, kRecordWidth - 5, kRow,
                                QColor(224, 224, 224), Qt::transparent);
    // With a key, the caption ends right-aligned at this point, 600 past the centre, and the value
    // starts 60 after it and stops 60 short of the record's edge. Without a key the text is
    // centred over the full width.
    const int middle = kRecordWidth / 2 + 600;
    if (key.isEmpty()) {
        section.controls << MakeLabel(QStringLiteral("lblHeading"), text.trimmed(), left, top + 30,
                                      kRecordWidth, 230, 8.5, true, Qt::AlignHCenter);
    } else {
        section.controls << MakeLabel(QStringLiteral("lblHeading"), text.trimmed(), left, top + 30,
                                      middle, 230, 8.5, true, Qt::AlignRight)
                         << MakeField(QStringLiteral("txt") + key, key, left + middle + 60,
                                      top + 30, kRecordWidth - middle - 120, 230, 8.5, true);
    }
    return top + kRow + 60;
}

// Appends the rows from top downwards and returns the position below the last one. Text and Pairs
// rows need at least one cell and Check rows two; Rule and Box rows use none.
int AddBlockRows(Section& section, const QList<BlockRow>& rows, int left, int top)
{
    using Kind = BlockRow::Kind;
    // Captions stand in two columns, each as wide as its longest caption.
    int leftCaption = 1000;
    int rightCaption = 1000;
    for (const BlockRow& r : rows) {
        if (r.cells.isEmpty())
            continue;
        leftCaption = std::max(leftCaption, captionWidth(r.cells.first().caption));
        // Only pairs of exactly two cells share the right caption column. Rows with more cells
        // size each caption by itself and must not widen it.
        if (r.kind == Kind::Pairs && r.cells.size() == 2)
            rightCaption = std::max(rightCaption, captionWidth(r.cells.at(1).caption));
    }
    // The caps keep room for the fields: with a left caption of 3000 the field starts at 3090, and
    // 1970 remain before the right half less its gap of 90 (5150 - 90 - 3090).
    leftCaption = std::min(leftCaption, 3000);
    rightCaption = std::min(rightCaption, 3300);
    const int fieldLeft = left + leftCaption + 90;
    const int middle = left + 5150;
    const int right = left + kRecordWidth;

    int y = top;
    // State of the open box: -1 means none, otherwise the top of the box, with boxRows counting
    // down the rows still to come. There is room for one box at a time.
    int boxTop = -1;
    int boxRows = 0;
    const char* boxTitle = "";
    // Draws the frame once its last row is placed, as its height is known only then. With a box at
    // 0 and two rows, y is 240 + 540 = 780; the frame runs from 90 to 840 and y moves on to 930.
    // If fewer rows follow than the span says, no frame is drawn.
    auto closeBox = [&] {
        if (boxTop < 0 || boxRows > 0)
            return;
        const int frameTop = boxTop + 90;
        section.controls << MakeBox(QStringLiteral("shpDates"), left + 60, frameTop,
                                    kRecordWidth - 120, y + 60 - frameTop, Qt::transparent,
                                    Qt::black);
        Control title = MakeLabel(QStringLiteral("lblDates"), QLatin1String(boxTitle), left + 240,
                                  boxTop, captionWidth(boxTitle), 200, 8.5, true);
        // The title lies across the frame's top edge, so its white background interrupts the line
        // behind it.
        title.back = Qt::white;
        section.controls << title;
        y += 150;
        boxTop = -1;
    };
    for (const BlockRow& r : rows) {
        switch (r.kind) {
        case Kind::Rule:
            section.controls << MakeLine(QStringLiteral("lnRule"), left, y + 45, kRecordWidth);
            y += 90;
            break;
        case Kind::Box:
            boxTop = y;
            boxRows = r.span;
            boxTitle = r.title;
            // Leaves room for the title, which is 200 high, before the first row in the box.
            y += 240;
            break;
        case Kind::Text:
            section.controls << caption(r.cells.first(), left, y, leftCaption)
                             << field(r.cells.first(), fieldLeft, y, right - fieldLeft);
            y += kRow;
            break;
        case Kind::Check: {
            section.controls << caption(r.cells.first(), left, y, leftCaption)
                             << field(r.cells.first(), fieldLeft, y, middle - 90 - fieldLeft);
            Control box;
            box.name = QStringLiteral("chk") + QLatin1String(r.cells.at(1).field);
            box.kind = ControlKind::CheckBox;
            box.field = QLatin1String(r.cells.at(1).field);
            // The box ends where the right captions end, and its label starts 90 further on, in
            // line with the fields of the two-cell pairs. The label is the row's title; the second
            // cell's caption is not printed.
            box.left = middle + rightCaption - 200;
            box.top = y + 30;
            box.width = 200;
            box.height = 200;
            section.controls << box
                             << MakeLabel(QStringLiteral("lblCheck"), QLatin1String(r.title),
                                          middle + rightCaption + 90, y, 2500, kRow, kPoints, true);
            y += kRow;
            break;
        }
        case Kind::Pairs: {
            // One right pair lines up with the others; several share the
            // right half (starting further left when they need the room),
            // each caption as wide as its text.
            const bool aligned = r.cells.size() == 2;
            // Widths for fields that have another cell to their right, chosen by the exact format
            // text.
            auto fieldWidth = [](const BlockCell& cell) {
                const QLatin1String format(cell.format);
                return format == QLatin1String("(000) 000-0000") ? 1300
                       : format == QLatin1String("mm/dd/yyyy")   ? 1050
                                                                 : 1400;
            };
            int x = middle;
            if (!aligned) {
                int need = 0;
                for (int i = 1; i < r.cells.size(); ++i)
                    need +=
                        captionWidth(r.cells.at(i).caption) + 90 + fieldWidth(r.cells.at(i)) + 60;
                // Two cells with captions of 1000 and date fields need 2 * (1000 + 90 + 1050 + 60)
                // = 4400. If that is more than the right half holds, the cells start further left
                // and the first field gets narrower.
                x = std::min(middle, right - need);
            }
            const BlockCell& first = r.cells.first();
            section.controls << caption(first, left, y, leftCaption)
                             << field(first, fieldLeft, y,
                                      (r.cells.size() > 1 ? x - 90 : right) - fieldLeft);
            for (int i = 1; i < r.cells.size(); ++i) {
                const BlockCell& cell = r.cells.at(i);
                const int cw = aligned ? rightCaption : captionWidth(cell.caption);
                const int fx = x + cw + 90;
                const bool last = i + 1 == r.cells.size();
                // The last field takes all that is left up to the record's edge.
                const int fw = last ? right - fx : fieldWidth(cell);
                section.controls << caption(cell, x, y, cw) << field(cell, fx, y, fw);
                x = fx + fw + 60;
            }
            y += kRow;
            break;
        }
        }
        // Runs after the row has moved y, so the frame encloses it. Rules inside a box add height
        // but do not count towards its span.
        if (boxTop >= 0 && r.kind != Kind::Box && r.kind != Kind::Rule) {
            --boxRows;
            closeBox();
        }
    }
    return y;
}

// Builds a new layout at each call, since the content depends on the member passed in.
std::shared_ptr<const Layout> RecordMemberLayout(const RecordMember& m)
{
    auto l = std::make_shared<Layout>();
    l->name = QLatin1String(m.layout);
    l->reportHeader.name = QStringLiteral("ReportHeader");
    l->pageHeader.name = QStringLiteral("PageHeader");
    l->pageFooter.name = QStringLiteral("PageFooter");
    l->detail.name = QStringLiteral("Detail");
    const int bandBottom =
        AddBand(l->detail, QLatin1String(m.heading), QLatin1String(m.keyField), 0, 0);
    // The rows start where the band ended, and the position they return gives the section its
    // height, with 60 to spare.
    l->detail.height = AddBlockRows(l->detail, m.rows, 0, bandBottom) + 60;
    // A gap after the last block of a kind that has rows; a kind without
    // rows reads none and takes no room at all.
    l->reportFooter.name = QStringLiteral("ReportFooter");
    l->reportFooter.height = 180;
    return l;
}

QString RecordMemberStatement(const RecordMember& m, const QString& contractNumber)
{
    // The contract number is quoted and appended directly, so the member's statement must end
    // where a value is expected. User names are filled in first, so a "{user}" within the number
    // would stay as it is. The order is inserted as plain SQL and must not be empty.
    return WithUserNames(QLatin1String(m.statement)) + Sql::quote(contractNumber) +
           QStringLiteral(" order by ") + QLatin1String(m.orderBy);
}

} // namespace qv::reports
