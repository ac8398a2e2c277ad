#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVariant>

namespace qv::reports
{

// One thing placed on a page, in twips from the page's top left corner.
struct Item {
    enum class Type : quint8 { Text, Line, Box, Check };
    Type type = Type::Text;
    QRectF rect;
    QString text;
    int font = 0; // index into Document::fonts
    Qt::Alignment align = Qt::AlignLeft;
    bool wrap = false;
    bool checked = false;
    QColor fore = Qt::black;
    QColor back = Qt::transparent;
    QColor border = Qt::transparent;
    int penWidth = 15;
    // Page numbers are filled in once the whole report is laid out.
    enum class PageField : quint8 { None, Number, Count };
    PageField pageField = PageField::None;
    QString format;
    // A data field keeps its cell in the exports even when it is empty, so
    // that the columns of a listing stay under their headings.
    bool cell = false;
    // The value behind a field's text when it is a number or a date, for
    // exports that keep kinds (spreadsheets); invalid for plain text.
    QVariant value;
};

struct Page {
    QList<Item> items;
};

// A report laid out once: its pages, in twips, as the painter draws them on
// every device and as the exports read them.
struct Document {
    QString title;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QList<QFont> fonts; // sized in pixels of one twip
    QList<Page> pages;

    QSizeF pageSize() const;
    // The texts of a page in reading order, one list of cells per printed
    // line (cells left to right, blanks around them removed).
    QList<QStringList> lines(int page) const;
    // The same with each cell's item, for exports that keep kinds.
    QList<QList<const Item*>> lineItems(int page) const;
};

// A font at the fixed resolution of the layout (one pixel a twip).
QFont ReportFont(const QString& family, double points, bool bold, bool italic);

} // namespace qv::reports
