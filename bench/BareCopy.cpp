/*
 * Turns a live window into a flat byte description, and such bytes back into plain Qt widgets.
 * Describing walks the widget tree parent first and appends one Control per widget it keeps; each
 * record names its parent by position in that list. Building reads the list front to back and
 * keeps the new widgets in the same positions, so a parent exists before its children are made.
 * The two halves are tied together by the kind strings, which Describe writes and Make matches,
 * and by the field order of the two stream operators.
 */
#include "BareCopy.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitterHandle>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace qv::bench
{
namespace
{

// One widget as plain values that QDataStream can carry. Fields a kind does not use keep their
// defaults and are streamed all the same, so the layout does not depend on the kind.
struct Control {
    // Position of the parent's record in the list, -1 for the window itself.
    qint32 parent = -1;
    QString kind, text, name;
    QRect geometry;
    QStringList items;
    // Runs parallel to `items` for a tree: the number of ancestors of each row. Tabs fill `items`
    // only.
    QList<qint32> depths;
    bool checked = false, editable = false, hasFont = false, wordWrap = false;
    qint32 alignment = 0;
    QFont font;
    qint32 frameShape = 0, frameShadow = 0;
};

// QDataStream uses this pair for the elements of a QList<Control>. A new field must go into both
// operators at the same place, or the values after it are read from the wrong bytes.
QDataStream& operator<<(QDataStream& out, const Control& c)
{
    return out << c.parent << c.kind << c.text << c.name << c.geometry << c.items << c.depths
               << c.checked << c.editable << c.hasFont << c.wordWrap << c.alignment << c.font
               << c.frameShape << c.frameShadow;
}

QDataStream& operator>>(QDataStream& in, Control& c)
{
    return in >> c.parent >> c.kind >> c.text >> c.name >> c.geometry >> c.items >> c.depths >>
           c.checked >> c.editable >> c.hasFont >> c.wordWrap >> c.alignment >> c.font >>
           c.frameShape >> c.frameShadow;
}

// The rows an item view shows, top to bottom, with their depth.
void RowsInSight(QAbstractItemView* view, Control& c)
{
    QModelIndex last;
    // Probes every pixel line instead of asking the model, so collapsed and scrolled-out rows are
    // left out and any row height works. With rows 20 pixels high in a viewport of 100, the 100
    // probes give five rows, as the repeats are skipped through `last`. The text comes from the
    // column under the middle of the viewport.
    for (int y = 0; y < view->viewport()->height(); ++y) {
        const QModelIndex at = view->indexAt(QPoint(view->viewport()->width() / 2, y));
        if (!at.isValid() || at == last)
            continue;
        last = at;
        int depth = 0;
        for (QModelIndex up = at.parent(); up.isValid(); up = up.parent())
            ++depth;
        c.items << at.data().toString();
        c.depths << depth;
    }
}

// Fills `c` from `w`; true when its children are its own controls to
// describe too, false when the widget makes them itself.
bool Describe(QWidget* w, Control& c)
{
    c.geometry = w->geometry();
    // Set only when the widget was given a font of its own; an inherited one is left for the copy
    // to inherit in turn.
    c.hasFont = w->testAttribute(Qt::WA_SetFont);
    if (c.hasFont)
        c.font = w->font();
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        c.kind = QStringLiteral("combo");
        c.text = combo->currentText();
        c.name = combo->accessibleName();
        c.editable = combo->isEditable();
        return false;
    }
    auto* plain = qobject_cast<QPlainTextEdit*>(w);
    auto* rich = qobject_cast<QTextEdit*>(w);
    if (plain || rich) {
        c.kind = QStringLiteral("memo");
        c.text = plain ? plain->toPlainText() : rich->toPlainText();
        return false;
    }
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        c.kind = QStringLiteral("line");
        c.text = line->text();
        return false;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        // A button that is none of the three named classes, a custom one included, becomes a push
        // button.
        c.kind = qobject_cast<QCheckBox*>(w)      ? QStringLiteral("check")
                 : qobject_cast<QRadioButton*>(w) ? QStringLiteral("radio")
                 : qobject_cast<QToolButton*>(w)  ? QStringLiteral("tool")
                                                  : QStringLiteral("push");
        c.text = button->text();
        c.checked = button->isChecked();
        return false;
    }
    if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        c.kind = QStringLiteral("tabs");
        for (int i = 0; i < tabs->count(); ++i)
            c.items << tabs->tabText(i);
        return false;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
        c.kind = QStringLiteral("tree");
        RowsInSight(view, c);
        return false;
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        c.kind = QStringLiteral("label");
        c.text = label->text();
        c.wordWrap = label->wordWrap();
        c.alignment = qint32(label->alignment());
        return false;
    }
    if (auto* group = qobject_cast<QGroupBox*>(w)) {
        c.kind = QStringLiteral("group");
        c.text = group->title();
        return true;
    }
    if (qobject_cast<QScrollArea*>(w)) {
        c.kind = QStringLiteral("scroll");
        return true;
    }
    // Text edits, item views, labels and scroll areas are QFrames too, so this test has to stay
    // after theirs or they would all be described as empty frames.
    if (auto* frame = qobject_cast<QFrame*>(w)) {
        c.kind = QStringLiteral("frame");
        c.frameShape = frame->frameShape();
        c.frameShadow = frame->frameShadow();
        return true;
    }
    c.kind = QStringLiteral("widget");
    return true;
}

// Appends `w` and then its descendants to `out`, depth first. `root` stays the same through the
// recursion, as visibility is judged relative to it.
void DescribeTree(QWidget* root, QWidget* w, qint32 parent, QList<Control>& out)
{
    // isVisibleTo asks whether the widget would show if `root` were shown, so the window itself
    // need not be on screen. A skipped widget takes its whole subtree with it.
    if (w != root && (!w->isVisibleTo(root) || qobject_cast<QScrollBar*>(w) ||
                      qobject_cast<QSplitterHandle*>(w) || w->inherits("QToolBarExtension")))
        return;
    Control c;
    c.parent = parent;
    const bool descend = Describe(w, c);
    // Taken before the append, so it is the position this record is about to get, which the
    // children store as their parent.
    const qint32 index = qint32(out.size());
    out << c;
    if (!descend)
        return;
    // A scroll area's own viewport and bars are its; what it scrolls is
    // the page's.
    if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
        if (scroll->widget())
            DescribeTree(root, scroll->widget(), index, out);
        return;
    }
    for (QObject* child : w->children())
        if (child->isWidgetType())
            DescribeTree(root, static_cast<QWidget*>(child), index, out);
}

// The counterpart of Describe: makes the plain widget for a kind, with its content but not its
// geometry or font, which BuildBareCopy sets. A kind matched by no branch becomes an empty
// QWidget.
QWidget* Make(const Control& c, QWidget* parent,
              const std::function<void(QComboBox*, const QString&, const QString&)>& fillCombo)
{
    if (c.kind == QLatin1String("combo")) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(c.editable);
        fillCombo(combo, c.name, c.text);
        // Checked after `fillCombo`, which may or may not have supplied the text; the lookup for
        // the current index then finds an entry either way.
        if (combo->findText(c.text) < 0)
            combo->addItem(c.text);
        combo->setCurrentIndex(combo->findText(c.text));
        return combo;
    }
    if (c.kind == QLatin1String("memo"))
        return new QPlainTextEdit(c.text, parent);
    if (c.kind == QLatin1String("line"))
        return new QLineEdit(c.text, parent);
    if (c.kind == QLatin1String("check") || c.kind == QLatin1String("radio")) {
        QAbstractButton* button = c.kind == QLatin1String("check")
                                      ? static_cast<QAbstractButton*>(new QCheckBox(c.text, parent))
                                      : new QRadioButton(c.text, parent);
        button->setChecked(c.checked);
        return button;
    }
    if (c.kind == QLatin1String("tool")) {
        auto* button = new QToolButton(parent);
        button->setText(c.text);
        return button;
    }
    if (c.kind == QLatin1String("push"))
        return new QPushButton(c.text, parent);
    if (c.kind == QLatin1String("tabs")) {
        auto* tabs = new QTabBar(parent);
        for (const QString& text : c.items)
            tabs->addTab(text);
        return tabs;
    }
    if (c.kind == QLatin1String("tree")) {
        auto* tree = new QTreeWidget(parent);
        tree->setHeaderHidden(true);
        // The path from the top level to the item made last, one entry per depth.
        QList<QTreeWidgetItem*> at;
        for (int i = 0; i < c.items.size(); ++i) {
            // Cutting the path to the row's depth leaves its parent last. For depths 0, 1, 1, 0
            // the third row cuts the path from two entries to one, dropping its sibling, and hangs
            // under the first; the fourth empties it and starts a new top-level item. The minimum
            // covers a list scrolled so that its first row in sight has depth 2: with no ancestor
            // recorded, that row goes to the top level.
            const int depth = std::min<int>(c.depths.value(i), int(at.size()));
            at.resize(depth);
            auto* item = depth == 0 ? new QTreeWidgetItem(tree, {c.items[i]})
                                    : new QTreeWidgetItem(at.last(), {c.items[i]});
            at << item;
        }
        // Child rows were recorded because they were in sight, so their parents must be open here
        // too.
        tree->expandAll();
        return tree;
    }
    if (c.kind == QLatin1String("label")) {
        auto* label = new QLabel(c.text, parent);
        label->setWordWrap(c.wordWrap);
        label->setAlignment(Qt::Alignment(c.alignment));
        return label;
    }
    if (c.kind == QLatin1String("group"))
        return new QGroupBox(c.text, parent);
    if (c.kind == QLatin1String("scroll"))
        return new QScrollArea(parent);
    if (c.kind == QLatin1String("frame")) {
        auto* frame = new QFrame(parent);
        frame->setFrameShape(QFrame::Shape(c.frameShape));
        frame->setFrameShadow(QFrame::Shadow(c.frameShadow));
        return frame;
    }
    return new QWidget(parent);
}

} // namespace

QByteArray DescribeControls(QWidget* window)
{
    QList<Control> controls;
    DescribeTree(window, window, -1, controls);
    QByteArray described;
    QDataStream out(&described, QIODevice::WriteOnly);
    out << controls;
    return described;
}

QWidget*
BuildBareCopy(const QByteArray& described,
              const std::function<void(QComboBox*, const QString&, const QString&)>& fillCombo)
{
    QList<Control> controls;
    QDataStream in(described);
    in >> controls;
    // Must grow by one widget for each record, in order, since `parent` indexes it.
    QList<QWidget*> made;
    for (const Control& c : controls) {
        // A parent position not made yet, or negative, gives no parent instead of an out-of-range
        // access.
        QWidget* parent = c.parent >= 0 && c.parent < made.size() ? made[c.parent] : nullptr;
        auto* scroll = qobject_cast<QScrollArea*>(parent);
        // What a scroll area scrolls is made without a parent, because setWidget below places it
        // in the viewport and takes ownership.
        QWidget* w = Make(c, scroll ? nullptr : parent, fillCombo);
        if (c.hasFont)
            w->setFont(c.font);
        if (scroll) {
            // Sized before setWidget, which gives a widget never resized its size hint instead.
            // The recorded position is not used, as the scroll area places its content itself.
            w->resize(c.geometry.size());
            scroll->setWidget(w);
        } else if (parent) {
            w->setGeometry(c.geometry);
        } else {
            w->resize(c.geometry.size());
        }
        made << w;
    }
    // The first record is the window, and the widgets under it belong to it through Qt's parent
    // links, so the caller has one object to delete. An empty list gives a null pointer.
    return made.value(0);
}

} // namespace qv::bench
