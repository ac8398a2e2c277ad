/*
 * Checks the styling helpers against real Qt widgets: fonts and form colour chosen by control
 * name, list sorting and column widths, uncut tree captions, and a view that holds its place while
 * rows are inserted. Each test builds its own widgets, calls a helper and reads the result back
 * from the widget. The input shared between tests is global: init() refills FontSettings before
 * each test function and data row, and the colour tests set FormColor themselves. A slot ending in
 * _data supplies the rows for the slot of the same name.
 */
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/style/FormStyle.h"
#include "core/style/ListViewHelpers.h"
#include "core/style/RowList.h"
#include "core/style/TreeCaptions.h"
#include "platform/Colors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QTest>
#include <QTreeWidget>

using namespace qv;

namespace
{

// A window with one control of every naming kind.
class StyledWindow : public QWidget
{
public:
    // The names carry the test: fontSettings_data() and formColor_data() refer to these controls
    // by name, so renaming one here makes the lookup in control() fail there.
    StyledWindow()
    {
        add<QLineEdit>("txtName");
        add<QComboBox>("cmbKind");
        add<QLineEdit>("mskPhone");
        add<QLineEdit>("wwDDate");
        add<QLineEdit>("wwINumber");
        add<QLabel>("lblCaption");
        add<QCheckBox>("chkFlag");
        add<QRadioButton>("optChoice");
        add<QTreeWidget>("lsvList");
        add<QListWidget>("List1");
        add<QListWidget>("LISTBig");
        add<QListWidget>("lstOther");
        add<QTreeWidget>("trvTree");
        add<QLabel>("Label9");
        auto* frame = add<QGroupBox>("fraFrame");
        add<QLineEdit>("txtInFrame", frame);
        add<QLabel>("lblInFrame", frame);
        auto* page = add<QWidget>("ctlPage");
        add<QLineEdit>("txtInPage", page);
        add<QLabel>("lblInPage", page);
        add<QWidget>("SSScroll1");
        // A dialog is a window of its own although it is a child object here. The tests expect its
        // controls to keep their font and background when the outer window is styled.
        auto* dialog = new QDialog(this);
        add<QLineEdit>("txtInDialog", dialog);
        add<QLabel>("lblInDialog", dialog);
    }

    // A null parent puts the control directly on the window. The Qt parent owns the widget, so
    // nothing is deleted by hand, and the typed pointer lets a container be passed on as the next
    // parent.
    template <typename T> T* add(const char* name, QWidget* parent = nullptr)
    {
        auto* w = new T(parent ? parent : this);
        w->setObjectName(QLatin1String(name));
        return w;
    }

    // The search goes through all levels, so controls inside the frame, the page and the dialog
    // are found too. An unknown name gives null, which is why callers check the result first.
    QWidget* control(const QString& name) const { return findChild<QWidget*>(name); }
};

// A control that keeps its background colour in a property of its own.
class ColoredControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)

public:
    using QWidget::QWidget;
    QColor backColor() const { return back_; }
    void setBackColor(const QColor& c) { back_ = c; }

private:
    // Starts as an invalid colour, so a valid one read back shows that the setter ran.
    QColor back_;
};

} // namespace

// Qt Test runs the private slots as tests, except init() and the _data slots, which it calls
// around them. Q_OBJECT is needed for it to find them.
class TestStyle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void fontSettings_data();
    void fontSettings();
    void autoSizedCaptionFollowsItsFont();
    void formColor_data();
    void formColor();
    void formColorThroughProperty();
    void windowWithoutControlsTakesOnlyItsColor();
    void sortListView();
    void autosizeHidesTheKeyColumn();
    void autosizeSingleColumnStaysVisible();
    void autosizeWithoutColumnsIsReported();
    void bands();
    void headerCaptionsStayWhole();
    void treeCaptionsStayWhole_data();
    void treeCaptionsStayWhole();
    void rowsJoiningAboveKeepTheSight_data();
    void rowsJoiningAboveKeepTheSight();

private:
    // A member rather than a local, so it exists before the first init() and lasts until the test
    // object is destroyed.
    test::ProgramFolderFixture folder_;
};

// The reset has to come first, because the records are written on top of it. The three records
// differ in family, size, colour and bold or italic, so a control given the wrong record fails the
// comparison.
void TestStyle::init()
{
    ResetGlobals();
    FontSettings[0] = {"Courier New", false, false, 11, 0x0000FF, "TEXTBOXES"};
    FontSettings[1] = {"Liberation Serif", true, false, 9, 0x00FF00, "LABELS"};
    FontSettings[2] = {"Liberation Mono", false, true, 7, 0xFF0000, "LISTVIEW"};
}

// Builds 80 rows, 20 controls in each of four modes. Mode 0 expects a change on inputs only, mode
// 1 on captions and the check box, mode 2 on all of these plus the option button and the lists,
// and mode 3 on nothing.
void TestStyle::fontSettings_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("record"); // -1: keeps its font

    const QStringList inputs{"txtName", "cmbKind",   "mskPhone",
                             "wwDDate", "wwINumber", "txtInFrame"};
    const QStringList labels{"lblCaption", "chkFlag", "lblInFrame"};
    const QStringList lists{"lsvList", "List1", "trvTree"};
    // List1 and LISTBig are both QListWidget, and lblCaption and Label9 both QLabel, yet only the
    // first of each pair is ever styled: the widget class alone does not decide. Controls in the
    // page or dialog are left alone, while those in the frame are not.
    const QStringList never{"LISTBig",   "lstOther",    "Label9",     "txtInPage",
                            "lblInPage", "txtInDialog", "lblInDialog"};
    for (int mode : {0, 1, 2, 3}) {
        // The mode and name together make a distinct row label, such as "mode 2 txtName", so a
        // failure points to one combination.
        auto row = [&](const QString& name, int record) {
            QTest::addRow("mode %d %s", mode, qPrintable(name)) << mode << name << record;
        };
        for (const QString& n : inputs)
            row(n, mode == 0 || mode == 2 ? 0 : -1);
        for (const QString& n : labels)
            row(n, mode == 1 || mode == 2 ? 1 : -1);
        // Unlike the check box, the option button takes the label record only in mode 2, not in
        // mode 1.
        row("optChoice", mode == 2 ? 1 : -1);
        for (const QString& n : lists)
            row(n, mode == 2 ? 2 : -1);
        for (const QString& n : never)
            row(n, -1);
    }
}

void TestStyle::fontSettings()
{
    QFETCH(int, mode);
    QFETCH(QString, control);
    QFETCH(int, record);
    StyledWindow window;
    QWidget* w = window.control(control);
    QVERIFY(w);
    // Taken before the call, because a control that must stay untouched is compared with its own
    // earlier state, not with a fixed font.
    const QFont before = w->font();
    const QColor beforeText = w->palette().color(QPalette::Text);
    ApplyFontSettings(mode, &window);
    // Has to return here: -1 is no index into FontSettings.
    if (record < 0) {
        QCOMPARE(w->font(), before);
        QCOMPARE(w->palette().color(QPalette::Text), beforeText);
        return;
    }
    const FontSetting& f = FontSettings[record];
    QCOMPARE(w->font().family(), f.FontName);
    QCOMPARE(w->font().pointSize(), int(f.FontSize));
    QCOMPARE(w->font().bold(), f.FontBold);
    QCOMPARE(w->font().italic(), f.FontItalic);
    QCOMPARE(w->palette().color(QPalette::Text), toQColor(f.FontColor));
    // Both roles are checked because input widgets draw with Text while labels draw with
    // WindowText.
    QCOMPARE(w->palette().color(QPalette::WindowText), toQColor(f.FontColor));
}

// A caption laid out at its own size grows with a larger font and stays
// whole; one of a designed size keeps it.
void TestStyle::autoSizedCaptionFollowsItsFont()
{
    // Replaces the label record from init() with the family the labels start with, so that the
    // step from 7 to 14 points is what makes the caption grow.
    FontSettings[1] = {"Liberation Sans", true, false, 14, 0, "LABELS"};
    QWidget window;
    auto* fitted = new QLabel(QStringLiteral("months"), &window);
    fitted->setObjectName(QStringLiteral("lblFitted"));
    // QLabel declares no such property, so this adds a dynamic one. Only this label gets it, and
    // that is what separates the two cases.
    fitted->setProperty("AutoSize", true);
    auto* designed = new QLabel(QStringLiteral("months"), &window);
    designed->setObjectName(QStringLiteral("lblDesigned"));
    for (QLabel* l : {fitted, designed}) {
        QFont small(QStringLiteral("Liberation Sans"));
        small.setPointSize(7);
        l->setFont(small);
        l->setGeometry(10, 20, l->sizeHint().width(), l->sizeHint().height());
    }
    const QRect designedBefore = designed->geometry();
    ApplyFontSettings(FontModeAll, &window);
    // The label grows to the right and downwards; its top left corner must not move.
    QCOMPARE(fitted->pos(), QPoint(10, 20));
    QVERIFY(fitted->width() >= fitted->fontMetrics().horizontalAdvance(QStringLiteral("months")));
    QCOMPARE(fitted->size(), fitted->sizeHint());
    QCOMPARE(designed->geometry(), designedBefore);
}

// The frame passes the colour on to its label, but the page control is coloured without its
// contents. Inputs and lists keep their own background.
void TestStyle::formColor_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("colored");
    QTest::newRow("frame") << "fraFrame" << true;
    QTest::newRow("scroll container") << "SSScroll1" << true;
    QTest::newRow("label") << "lblCaption" << true;
    QTest::newRow("label in frame") << "lblInFrame" << true;
    QTest::newRow("check box") << "chkFlag" << true;
    QTest::newRow("option") << "optChoice" << true;
    QTest::newRow("page control") << "ctlPage" << true;
    QTest::newRow("label in page") << "lblInPage" << false;
    QTest::newRow("text input") << "txtName" << false;
    QTest::newRow("list") << "lsvList" << false;
    QTest::newRow("label in dialog") << "lblInDialog" << false;
}

void TestStyle::formColor()
{
    QFETCH(QString, control);
    QFETCH(bool, colored);
    // The lowest byte is red: 0x004080FF gives red FF, green 80 and blue 40, the colour expected
    // below.
    FormColor = 0x004080FF;
    StyledWindow window;
    QWidget* w = window.control(control);
    QVERIFY(w);
    ApplyFormColor(&window);
    QCOMPARE(window.palette().color(QPalette::Window), QColor(0xFF, 0x80, 0x40));
    // The fill flag is what tells the cases apart. A child can inherit the window's palette, so
    // the palette colour alone would not show that a control was left out.
    QCOMPARE(w->autoFillBackground(), colored);
    if (colored)
        QCOMPARE(w->palette().color(QPalette::Window), QColor(0xFF, 0x80, 0x40));
}

void TestStyle::formColorThroughProperty()
{
    FormColor = 0x8000000F;
    QWidget window;
    auto* c = new ColoredControl(&window);
    c->setObjectName("ctlButtons");
    ApplyFormColor(&window);
    // The expected value is converted by toQColor as well, so this checks that the colour reached
    // the property, not how the number is converted.
    QCOMPARE(c->backColor(), toQColor(0x8000000F));
}

// With no children to style, both calls must still run through, and the window's own font stays as
// it was even in the mode for all controls.
void TestStyle::windowWithoutControlsTakesOnlyItsColor()
{
    FormColor = 0x00000080;
    QWidget window;
    const QFont before = window.font();
    ApplyFontSettings(FontModeAll, &window);
    ApplyFormColor(&window);
    QCOMPARE(window.font(), before);
    QCOMPARE(window.palette().color(QPalette::Window), QColor(0x80, 0, 0));
}

void TestStyle::sortListView()
{
    QTreeWidget list;
    list.setColumnCount(2);
    list.setRootIsDecorated(false);
    for (const auto& [a, b] : {std::pair{"b", "2"}, {"a", "3"}, {"c", "1"}})
        new QTreeWidgetItem(&list, {QString::fromLatin1(a), QString::fromLatin1(b)});
    // Joins the texts of the given column from top to bottom, so one string shows the whole row
    // order. The untouched list would read "bac" in column 0.
    auto firstColumn = [&](int column) {
        QString s;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            s += list.topLevelItem(i)->text(column);
        return s;
    };

    // A fresh list stands on its first column ascending: the first click on
    // that header sorts descending.
    SortListView(&list, 1);
    // SortListView counts columns from 1, so 1 means index 0 here. The SortOrder property reads 1
    // for descending.
    QCOMPARE(firstColumn(0), QStringLiteral("cba"));
    QCOMPARE(list.property("SortOrder").toInt(), 1);

    SortListView(&list, 2);
    QCOMPARE(firstColumn(1), QStringLiteral("123"));
    // SortKey holds the index counted from 0, so the call with 2 leaves 1. A newly chosen column
    // starts ascending, and each further call on it flips the order.
    QCOMPARE(list.property("SortKey").toInt(), 1);
    SortListView(&list, 2);
    QCOMPARE(firstColumn(1), QStringLiteral("321"));
    SortListView(&list, 2);
    QCOMPARE(firstColumn(1), QStringLiteral("123"));

    // Sorted stays on: a new row takes its place.
    new QTreeWidgetItem(&list, {"d", "0"});
    // The last call left the second column ascending, so "0" goes to the top without another call.
    QCOMPARE(firstColumn(1), QStringLiteral("0123"));
}

void TestStyle::autosizeHidesTheKeyColumn()
{
    QTreeWidget list;
    list.resize(600, 200);
    // The second column is bound by its header, as its cell holds only "x", and the third by its
    // cell text. Both have to be measured, each in its own font.
    list.setHeaderLabels({"Key", "A very long column header", "Name"});
    new QTreeWidgetItem(&list, {"17", "x", "A rather long name in the last column"});
    AutosizeListView(&list, true);
    QCOMPARE(list.header()->sectionSize(0), 0);
    const QFontMetrics fm(list.header()->font());
    QVERIFY(list.header()->sectionSize(1) >= fm.horizontalAdvance("A very long column header"));
    QVERIFY(list.header()->sectionSize(2) >=
            list.fontMetrics().horizontalAdvance("A rather long name in the last column"));
    // The last column takes the rest of the list's width.
    QVERIFY(list.header()->sectionSize(1) + list.header()->sectionSize(2) >=
            list.viewport()->width());
}

void TestStyle::autosizeSingleColumnStaysVisible()
{
    QTreeWidget list;
    list.setHeaderLabels({"Only"});
    new QTreeWidgetItem(&list, {"value"});
    // Asks for the key column to be hidden, but with a single column that would leave nothing to
    // see, so it must keep a width.
    AutosizeListView(&list, true);
    QVERIFY(list.header()->sectionSize(0) > 0);
}

void TestStyle::autosizeWithoutColumnsIsReported()
{
    test::ScriptedMessages messages;
    // The answer must be in place before the call, because the message is raised inside it.
    messages.answer(vbOK);
    QTreeWidget list;
    list.setColumnCount(0);
    AutosizeListView(&list, true);
    // Stops the test when there is no message, so the first element below is read only if it
    // exists.
    QCOMPARE(messages.boxes().size(), 1);
    QVERIFY(messages.boxes()[0].text.contains("AutosizeListView"));
}

void TestStyle::bands()
{
    QTreeWidget list;
    SetListViewBands(&list, nullptr, 0xFFFFFF, 0xFFFF80);
    QVERIFY(list.alternatingRowColors());
    QCOMPARE(list.palette().color(QPalette::Base), QColor(255, 255, 255));
    // White reads the same in either byte order, so this colour is the one that proves it:
    // 0xFFFF80 has 80 in its lowest byte, which is red.
    QCOMPARE(list.palette().color(QPalette::AlternateBase), QColor(0x80, 0xFF, 0xFF));
}

// A list column given a width too small for its caption (a designed width,
// a resize from code, a larger font) is widened to it; a hidden column (width
// 0) and a blank caption keep what they were given.
void TestStyle::headerCaptionsStayWhole()
{
    RowListView list;
    list.rows()->setColumns({{QStringLiteral("Key")},
                             {QStringLiteral("Clause Keyword")},
                             {QStringLiteral(" ")},
                             {QStringLiteral("Remarks")}});
    QHeaderView* header = list.header();
    // Without this, Qt's own minimum section width could widen the narrow sections and blur what
    // the test measures.
    header->setMinimumSectionSize(0);
    // The bare text width, without margins or room for the sort arrow, so it is a lower bound.
    // HeaderCaptionWidth is asked for the full width at the end.
    const auto needed = [header](int column) {
        return header->fontMetrics().horizontalAdvance(
            header->model()->headerData(column, Qt::Horizontal).toString());
    };
    header->resizeSection(0, 0);
    header->resizeSection(1, 40);
    header->resizeSection(2, 12);
    list.resize(300, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCOMPARE(header->sectionSize(0), 0);
    QVERIFY(header->sectionSize(1) >= needed(1));
    QCOMPARE(header->sectionSize(2), 12);
    QVERIFY(header->sectionSize(3) >= needed(3));
    // Sorting shows the indicator, which the caption had room for.
    const int before = header->sectionSize(1);
    SortListView(&list, 2);
    QCOMPARE(header->sectionSize(1), before);
    QFont larger = list.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    list.setFont(larger);
    // Polls, since the new font may take effect on the header only after further events.
    QTRY_VERIFY(header->sectionSize(1) >= needed(1));
    QCOMPARE(header->sectionSize(0), 0);
    // Given back by code, the width cannot cut the caption either.
    header->resizeSection(1, 10);
    // Checked at once, without polling: the width must already be corrected when resizeSection
    // returns.
    QVERIFY(header->sectionSize(1) >= needed(1));
    QVERIFY(header->sectionSize(1) >= HeaderCaptionWidth(header, 1));
}

void TestStyle::treeCaptionsStayWhole_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("wider than the pane")
        << "Contract Information and Review of the Contract Management Plan" << true;
    QTest::newRow("narrower than the pane") << "Vendors" << false;
}

// A caption is never cut: a tree too narrow for it scrolls sideways, also
// for a node added or opened after the tree was shown.
void TestStyle::treeCaptionsStayWhole()
{
    QFETCH(QString, caption);
    QFETCH(bool, scrolls);
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    tree.setColumnCount(1);
    // Called once while the tree is still empty, so it has to cover nodes that are added later.
    KeepTreeCaptionsWhole(&tree);
    auto* root = new QTreeWidgetItem(&tree, {QStringLiteral("Root")});
    tree.resize(160, 200);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    auto* node = new QTreeWidgetItem(root, {caption});
    root->setExpanded(true);
    // The node sits under a closed root until setExpanded, and has no valid rectangle until it is
    // laid out.
    QTRY_VERIFY(tree.visualItemRect(node).isValid());
    const int needed = tree.fontMetrics().horizontalAdvance(caption);
    QTRY_VERIFY2(
        tree.visualItemRect(node).width() >= needed,
        qPrintable(QStringLiteral("%1 < %2").arg(tree.visualItemRect(node).width()).arg(needed)));
    // A maximum above 0 means there is something to scroll to. The short caption must not bring up
    // a needless range.
    QCOMPARE(tree.horizontalScrollBar()->maximum() > 0, scrolls);
    if (scrolls) {
        // Scrolled to its end, the caption's end is in the pane.
        tree.horizontalScrollBar()->setValue(tree.horizontalScrollBar()->maximum());
        QVERIFY(tree.visualItemRect(node).right() <= tree.viewport()->width());
    }
}

// The shift is how far the scroll bar must move when 100 rows join. With row 505 chosen and rows
// joining at 503, it becomes row 605, so the first row shown must go from 500 to 600. Joining at
// 506 leaves it in place, so the shift is 0.
void TestStyle::rowsJoiningAboveKeepTheSight_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("shift");
    // The view shows rows 500 on; rows join at `at`.
    QTest::newRow("above the chosen row in sight") << 505 << 503 << 100;
    QTest::newRow("at the chosen row in sight") << 505 << 505 << 100;
    QTest::newRow("below the chosen row in sight") << 505 << 506 << 0;
    QTest::newRow("above the rows in sight, nothing chosen in sight") << 10 << 300 << 100;
    QTest::newRow("among the rows in sight, nothing chosen in sight") << 10 << 503 << 0;
}

void TestStyle::rowsJoiningAboveKeepTheSight()
{
    QFETCH(int, current);
    QFETCH(int, at);
    QFETCH(int, shift);
    QStringListModel rows;
    QStringList texts;
    // Each text is the row's original number, so a row can still be recognised after the insertion
    // has changed its index.
    for (int i = 0; i < 1000; ++i)
        texts << QString::number(i);
    rows.setStringList(texts);
    QListView view;
    view.setModel(&rows);
    // Scrolling by item makes the scroll bar value the number of the first row shown, which the
    // expected 500 and 600 rely on.
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view.setUniformItemSizes(true);
    view.resize(200, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // sizeHintForRow can return -1, so the lower limit keeps the division below valid.
    const int height = std::max(1, view.sizeHintForRow(0));
    KeepSightWhenRowsJoin(&view, &rows,
                          [&view, height] { return view.viewport()->height() / height; });
    // Choosing a row can scroll the view to it, so the scroll bar is set afterwards. The other way
    // round, row 10 would pull the view away from row 500.
    view.setCurrentIndex(rows.index(current));
    view.verticalScrollBar()->setValue(500);
    QCOMPARE(view.verticalScrollBar()->value(), 500);
    const QString shownFirst = view.indexAt(QPoint(1, 1)).data().toString();
    const int chosenAt = view.visualRect(view.currentIndex()).top();

    QVERIFY(rows.insertRows(at, 100));
    // Lets pending layout and scrolling finish before positions are read.
    QCoreApplication::processEvents();
    QCOMPARE(view.verticalScrollBar()->value(), 500 + shift);
    // What the user looked at stays where it was: the chosen row, or else
    // the rows in sight.
    if (current >= 500)
        QCOMPARE(view.visualRect(view.currentIndex()).top(), chosenAt);
    else
        QCOMPARE(view.indexAt(QPoint(1, 1)).data().toString(), shownFirst);
}

// Supplies main() with an application object for the widgets. The moc output is included below
// because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(TestStyle)
#include "tst_style.moc"
