/*
 * Gives a laid-out document's page size, reads its pages back as printed lines of cells, and
 * builds the fonts used for layout. lineItems() sorts a page's texts and check marks into lines,
 * and lines() turns that result into plain strings, so both readings have the same rows and
 * columns.
 */
#include "ReportDocument.h"

#include "ReportLayout.h"

#include <algorithm>
#include <cmath>

namespace qv::reports
{

QSizeF Document::pageSize() const
{
    return orientation == QPageLayout::Landscape ? QSizeF(kPaperLong, kPaperShort)
                                                 : QSizeF(kPaperShort, kPaperLong);
}

// The pointers lead into the document's own pages, so they hold only while those pages stay
// unchanged.
QList<QList<const Item*>> Document::lineItems(int page) const
{
    QList<const Item*> texts;
    for (const Item& item : pages.at(page).items)
        if ((item.type == Item::Type::Text || item.type == Item::Type::Check) &&
            (item.type == Item::Type::Check || item.cell || !item.text.trimmed().isEmpty()))
            texts << &item;
    std::stable_sort(texts.begin(), texts.end(),
                     [](const Item* a, const Item* b) { return a->rect.top() < b->rect.top(); });
    // Items whose tops lie close together print on one line.
    QList<QList<const Item*>> out;
    double lineTop = 0;
    double reach = 0;
    for (const Item* item : texts) {
        if (out.isEmpty() || item->rect.top() >= lineTop + reach) {
            out.append(QList<const Item*>());
            lineTop = item->rect.top();
            // The line's first item sets the reach, half its height held between 60 and 120: with
            // a top of 1000 and a height of 200, tops below 1100 join the line.
            reach = std::max(60.0, std::min(item->rect.height(), 240.0) / 2);
        }
        out.last() << item;
    }
    for (auto& line : out)
        std::stable_sort(line.begin(), line.end(), [](const Item* a, const Item* b) {
            return a->rect.left() < b->rect.left();
        });
    return out;
}

QList<QStringList> Document::lines(int page) const
{
    QList<QStringList> out;
    for (const auto& line : lineItems(page)) {
        QStringList cells;
        for (const Item* item : line)
            cells << (item->type == Item::Type::Check
                          ? (item->checked ? QStringLiteral("X") : QString())
                          : item->text.trimmed());
        out << cells;
    }
    return out;
}

QFont ReportFont(const QString& family, double points, bool bold, bool italic)
{
    QFont f(family);
    // A twip is a twentieth of a point, so 10 points become 200 pixels.
    f.setPixelSize(std::max(1, int(std::lround(points * 20))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

} // namespace qv::reports
