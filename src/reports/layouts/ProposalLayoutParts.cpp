/*
 * Places the parts that the proposal layouts have in common, columns with headings and grey title
 * bars, and turns a stored phone number into text.
 */
#include "CompanyHeader.h"
#include "ProposalReports.h"

namespace qv::reports
{

// One running x serves both sections, so a heading and its field stay aligned. A column of 900 at
// x 0 has its heading from 15 to 885 and its field from 30 to 870. A column with a null heading
// still takes up its width.
void AddColumns(Section& heads, int top, bool tall, Section& detail, int fieldTop,
                const QList<ReportColumn>& columns, int left)
{
    int x = left;
    for (const ReportColumn& c : columns) {
        if (c.heading) {
            Control h = MakeLabel(QStringLiteral("lbl") + QLatin1String(c.control),
                                  QLatin1String(c.heading), x + 15, top, c.width - 30,
                                  tall ? 450 : 250, 9, true, Qt::AlignHCenter | Qt::AlignBottom);
            h.wordWrap = tall;
            heads.controls << h;
        }
        Control f = MakeField(QLatin1String(c.control), QLatin1String(c.field), x + 30, fieldTop,
                              c.width - 60, 225, 8.5, false, c.align, QLatin1String(c.format));
        f.canGrow = c.grows;
        detail.controls << f;
        x += c.width;
    }
}

// With an empty field the bar holds only its caption, and fieldControl and valueLeft are ignored.
void AddBar(Section& s, const QString& label, const QString& caption, const QString& fieldControl,
            const QString& field, int top, int width, int valueLeft)
{
    Control bar =
        MakeLabel(label, caption, 0, top, width, 240, 9, true, Qt::AlignHCenter | Qt::AlignVCenter);
    bar.back = QColor(224, 224, 224);
    s.controls << bar;
    if (!field.isEmpty())
        s.controls << MakeField(fieldControl, field, valueLeft, top, width - valueLeft, 240, 9,
                                true, Qt::AlignLeft | Qt::AlignVCenter);
    s.controls << MakeBox(label + QStringLiteral("Frame"), 0, top, width, 240, Qt::transparent,
                          Qt::black);
}

// Numbers of up to ten digits are padded with zeros: "5551234.0" becomes "0005551234" and then
// "(000) 555-1234". Empty, longer or non-digit text comes back trimmed but unformatted.
QString PhoneText(const QVariant& value)
{
    QString text = value.toString().trimmed();
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    if (text.isEmpty() || text.size() > 10)
        return text;
    for (QChar c : text)
        if (!c.isDigit())
            return text;
    text = text.rightJustified(10, QLatin1Char('0'));
    return QStringLiteral("(%1) %2-%3").arg(text.left(3), text.mid(3, 3), text.mid(6));
}

} // namespace qv::reports
