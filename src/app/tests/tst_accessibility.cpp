#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "Wiring.h"
#include "bids/frmVokt.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/loader/WindowLoader.h"
#include "core/search/SearchResultList.h"
#include "mainwindow/frmMDI.h"
#include "navigation/KeyedTree.h"
#include "navigation/frmSearch.h"
#include "records/PageControl.h"
#include "records/PageRegistry.h"
#include "records/PageToolbar.h"
#include "records/RecordWindow.h"
#include "reports/windows/CriteriaWindow.h"
#include "toolkit/Accessibility.h"
#include "toolkit/inputs/LookupCombo.h"
#include "toolkit/menus/MenuCaption.h"
#include "toolkit/menus/MenuItemAccessible.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace qv;

// Walks the main window, every window the program opens by name and every
// record page as assistive technology does, and fails on a control a screen
// reader would read as nothing, as a stored caption ("|help|Caption") or
// without the help the menu shows for it.
class tst_accessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void mainWindowReadsByCaption();
    void menuItemsAnswerAsMenuItems();
    void everyWindowReadsByCaption_data();
    void everyWindowReadsByCaption();
    void everyRecordPageReadsByCaption();
    void pageButtonsPressAsAClickDoes();
    void boxesAndOptionsToggleAsAClickDoes_data();
    void boxesAndOptionsToggleAsAClickDoes();
    void aReaderSearchesTheWholeDatabase();
    void aDropDownSharingACaptionIsReadByItsOwn();
    void aDropDownWithoutALabelIsReadByItsCaption();
    void ownerlessWindowsReadAsWindows_data();
    void ownerlessWindowsReadAsWindows();
    void outcomeLabelsReadAndAnnounceTheirText();
    void criteriaOptionsReadTheirCaption();

private:
    void startWalk();
    void walk(QAccessibleInterface* node, const QString& path, int depth);
    // Every control of a window, also those on pages not shown now.
    void walkWidgets(QWidget* window);
    void checkCaptionsWhole(QWidget* window, const QString& here);
    void check(QAccessibleInterface* node, const QString& here);
    QString faultText() const { return QStringList(faults_.values()).join(QLatin1Char('\n')); }

    QSet<QString> faults_;
    int named_ = 0;
    QHash<int, int> roles_;
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::ScriptedMessages> boxes_;
    QPointer<frmMDI> window_;
};

namespace
{

// Controls a person reads or fills in by name: they must carry one. A column
// heading may be as empty as a person sees it (over an icon or key column);
// only Qt's column number in its place is refused.
bool needsName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::MenuItem:
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
        return true;
    default:
        return false;
    }
}

bool isButton(QAccessible::Role role)
{
    return role == QAccessible::PushButton || role == QAccessible::ButtonMenu ||
           role == QAccessible::ButtonDropDown || role == QAccessible::CheckBox ||
           role == QAccessible::RadioButton;
}

// The text box inside a combo box or spin box is read as part of it.
bool partOfParent(QAccessibleInterface* node)
{
    QAccessibleInterface* parent = node->parent();
    if (!parent)
        return false;
    const QAccessible::Role role = parent->role();
    return role == QAccessible::ComboBox || role == QAccessible::SpinBox;
}

// On Linux a screen reader reads a combo box by its value, whatever its
// accessible name: its caption reaches the reader only as the label it is
// labelled by.
bool labelled(QAccessibleInterface* node)
{
    // One of ours not shown yet is labelled by its caption when it is.
    if (const auto* combo = qobject_cast<const LookupCombo*>(node->object());
        combo && !combo->isVisible() && !combo->accessibleName().trimmed().isEmpty())
        return true;
    for (const auto& [label, relation] : node->relations(QAccessible::Label))
        if (label && !label->text(QAccessible::Name).trimmed().isEmpty())
            return true;
    return false;
}

void closeWindow(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->close();
    else
        w->close();
}

} // namespace

void tst_accessibility::startWalk()
{
    faults_.clear();
    named_ = 0;
    roles_.clear();
}

void tst_accessibility::check(QAccessibleInterface* node, const QString& here)
{
    const QAccessible::Role role = node->role();
    const QString name = node->text(QAccessible::Name);
    const QString description = node->text(QAccessible::Description);
    const QObject* object = node->object();
    const char* className = object ? object->metaObject()->className() : "";
    if (name.contains(QLatin1Char('|')))
        faults_ << QStringLiteral("stored caption as name: %1 (role %2)").arg(here).arg(role);
    // A column number in place of a heading ("1") tells a listener nothing.
    else if (role == QAccessible::ColumnHeader && !name.isEmpty() && name.trimmed().toInt() > 0)
        faults_ << QStringLiteral("column number as heading: %1").arg(here);
    else if (role == QAccessible::ComboBox && !partOfParent(node) && !labelled(node))
        faults_ << QStringLiteral("drop-down with no caption: %1 (%2 [%3])")
                       .arg(here, object ? object->objectName() : QString(),
                            qobject_cast<const QWidget*>(object)
                                ? qobject_cast<const QWidget*>(object)->accessibleName()
                                : QString());
    else if (needsName(role) && role != QAccessible::ComboBox && name.trimmed().isEmpty() &&
             !partOfParent(node))
        faults_ << QStringLiteral("no name: %1 (role %2, %3 %4 [%5])")
                       .arg(here)
                       .arg(role)
                       .arg(className, object ? object->objectName() : QString(),
                            qobject_cast<const QWidget*>(object)
                                ? qobject_cast<const QWidget*>(object)->accessibleName()
                                : QString());
    if (needsName(role))
        ++named_;
    ++roles_[int(role)];
    if (description.contains(QLatin1Char('|')))
        faults_ << QStringLiteral("stored caption as description: %1").arg(here);
    // The help the menus show for an item is what a screen reader reads.
    if (const auto* action = qobject_cast<const QAction*>(object);
        action && role == QAccessible::MenuItem) {
        const auto item = ParseMenuCaption(StoredMenuCaption(action));
        if (item && !item->sMenuHelp.isEmpty() && description != item->sMenuHelp)
            faults_ << QStringLiteral("menu help \"%1\" read as \"%2\": %3")
                           .arg(item->sMenuHelp, description, here);
    }
    // So is the tip a button or check box shows.
    if (const auto* widget = qobject_cast<const QWidget*>(object);
        widget && isButton(role) && !widget->toolTip().isEmpty() && description.isEmpty())
        faults_ << QStringLiteral("tip \"%1\" not read: %2").arg(widget->toolTip(), here);
    // A split tool-bar button runs its command when pressed, as a click
    // does; its menu is the second action.
    if (const auto* tool = qobject_cast<const QToolButton*>(object);
        tool && tool->popupMode() == QToolButton::MenuButtonPopup && tool->menu() &&
        tool->isEnabled()) {
        const QStringList actions =
            node->actionInterface() ? node->actionInterface()->actionNames() : QStringList();
        if (actions.value(0) != QAccessibleActionInterface::pressAction() ||
            !actions.contains(QAccessibleActionInterface::showMenuAction()))
            faults_ << QStringLiteral("split button offers %1, not a press: %2")
                           .arg(actions.join(QLatin1String(", ")), here);
    }
    // A label reads what it shows, not a name given once ("Status").
    if (const auto* label = qobject_cast<const QLabel*>(object);
        label && !label->text().isEmpty() && name.trimmed() != LabelShownText(label).trimmed())
        faults_ << QStringLiteral("label shows \"%1\" but reads \"%2\": %3")
                       .arg(LabelShownText(label), name, here);
    // A window of its own is announced as a window, by its caption, not as a
    // filler.
    if (const auto* widget = qobject_cast<const QWidget*>(object);
        widget && widget->isWindow() &&
        (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog ||
         widget->windowType() == Qt::Tool)) {
        const QString caption = QString(widget->windowTitle()).remove(QLatin1String("[*]"));
        if (role != QAccessible::Window && role != QAccessible::Dialog)
            faults_ << QStringLiteral("window \"%1\" reads as role %2: %3")
                           .arg(caption)
                           .arg(role)
                           .arg(here);
        else if (name != caption)
            faults_ << QStringLiteral("window \"%1\" reads as \"%2\": %3").arg(caption, name, here);
    }
    if (qEnvironmentVariableIsSet("QV_A11Y_DUMP") && role != QAccessible::MenuItem)
        qInfo("%d %s [%s]", int(role), qPrintable(here), className);
}

void tst_accessibility::walk(QAccessibleInterface* node, const QString& path, int depth)
{
    if (!node || !node->isValid() || depth > 40)
        return;
    const QString here = path + QLatin1Char('/') + node->text(QAccessible::Name);
    // Hidden menus are still walked: they are read once they open. A widget
    // the program hid on purpose is not.
    const auto* widget = qobject_cast<const QWidget*>(node->object());
    if (node->role() == QAccessible::Separator ||
        (node->state().invisible && widget && !qobject_cast<const QMenu*>(widget) &&
         widget->isHidden()))
        return;
    check(node, here);
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), here, depth + 1);
}

void tst_accessibility::walkWidgets(QWidget* window)
{
    const QString path = window->objectName();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Parts Qt draws for a control (a scroll bar, a list's viewport, the
        // tool bar's own handle) are read through the control.
        if (w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // A control kept hidden whatever page is shown is never read.
        if (w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->isHidden())
            continue;
        if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(w))
            check(node, path + QLatin1Char('/') + w->objectName());
    }
}

// What a person reads beside an input is what a screen reader reads: a label
// narrower than its text hides its first letters. Only what is shown counts.
void tst_accessibility::checkCaptionsWhole(QWidget* window, const QString& here)
{
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        const QString text = LabelShownText(label);
        if (text.trimmed().isEmpty() || label->wordWrap() || !label->isVisibleTo(window) ||
            label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
            continue;
        const int needed = label->fontMetrics().horizontalAdvance(text);
        if (label->contentsRect().width() < needed)
            faults_ << QStringLiteral("caption cut: %1 \"%2\" %3 of %4 pixels")
                           .arg(here, text)
                           .arg(label->contentsRect().width())
                           .arg(needed);
    }
}

void tst_accessibility::initTestCase()
{
    InstallAccessibility();
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    CurrentUserID = QStringLiteral("Admin");
    SecurityLevel = 5;
    // The tool bar and the navigation tree shown, as most users keep them.
    ToolBarVisible = true;
    ShowTreeview = true;
    // One record of each kind, so that the trees hold records and categories.
    for (const char* sql : {
             "insert into contracts (contract_number, title) values ('C-1', 'Road repair')",
             "insert into contract_actions (action_number, contract_number) values (1, 'C-1')",
             "insert into vendors (vendor_number, vendor_name) values (1, 'O''Brien Supply')",
             "insert into proposals (proposal_number, title) values ('P-1', 'Bridge')",
             "insert into clients (client_number, organization_name) values (1, 'County')",
             "insert into projects (project_number, project_title) values (1, 'Harbour')",
             "insert into cost_benefit_risk_analysis (CBA_number, description) values (1, 'Ferry')",
             "insert into notes (note_number, subject, owner_id) values (1, 'Call back', 'Admin')",
             "insert into security (user_id, first_name, last_name) values ('Admin', 'Ann', 'Lee')",
             "insert into security (user_id, first_name, last_name) values ('BOB', 'Bob', "
             "'O''Hara')",
         })
        QVERIFY2(ExecuteSQL(QString::fromLatin1(sql)), sql);
    boxes_ = std::make_unique<test::ScriptedMessages>();
    WireProgram();
    window_ = new frmMDI;
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.data()));
}

void tst_accessibility::cleanupTestCase()
{
    delete window_.data();
    boxes_.reset();
    db_.reset();
    folder_.reset();
}

void tst_accessibility::mainWindowReadsByCaption()
{
    startWalk();
    walk(QAccessible::queryAccessibleInterface(window_.data()), QString(), 0);
    QVERIFY2(faults_.isEmpty(), qPrintable(faultText()));
    // The menus, the tool bar and the tree were really walked.
    QVERIFY2(roles_.value(QAccessible::MenuItem) > 60,
             qPrintable(QString::number(roles_.value(QAccessible::MenuItem))));
    QVERIFY(roles_.value(QAccessible::PushButton) + roles_.value(QAccessible::ButtonMenu) +
                roles_.value(QAccessible::ButtonDropDown) >=
            4);
    QVERIFY(roles_.value(QAccessible::Tree) >= 1);
}

// What a screen reader asks of one item: "Exit" with its help, in the File
// menu, and pressing it runs the item.
void tst_accessibility::menuItemsAnswerAsMenuItems()
{
    QAction* exitAction = window_->menuEntry(QStringLiteral("mnuExit"));
    QVERIFY(exitAction);
    QAccessibleInterface* exit = QAccessible::queryAccessibleInterface(exitAction);
    QVERIFY(exit);
    QCOMPARE(exit->role(), QAccessible::MenuItem);
    QCOMPARE(exit->text(QAccessible::Name), QStringLiteral("Exit"));
    QCOMPARE(exit->text(QAccessible::Description),
             QStringLiteral("Exits program and closes database"));
    QVERIFY(!exit->state().disabled);
    QVERIFY(exit->state().invisible); // its menu is closed
    QAccessibleInterface* menu = exit->parent();
    QVERIFY(menu);
    QVERIFY(qobject_cast<QMenu*>(menu->object()));
    QVERIFY(menu->indexOfChild(exit) >= 0);
    // The File heading holds the menu that holds Exit.
    QAccessibleInterface* heading = menu->parent();
    QVERIFY(heading);
    QCOMPARE(heading->role(), QAccessible::MenuItem);
    QCOMPARE(heading->childCount(), 1);
    QCOMPARE(heading->child(0)->object(), menu->object());
    QCOMPARE(heading->indexOfChild(menu), 0);
    QVERIFY(heading->state().hasPopup);
    QVERIFY(qobject_cast<QMenuBar*>(heading->parent()->object()));
    QVERIFY(heading->window());
    auto* actions = heading->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::showMenuAction()});

    // A checkable item reads its mark; pressing it toggles it as a click does.
    QAction* checkable = nullptr;
    for (QAction* a : window_->menuBar()->findChildren<QAction*>())
        if (a->isCheckable() && a->isEnabled() && !a->menu() && !MenuItemHelpText(a).isEmpty()) {
            checkable = a;
            break;
        }
    QVERIFY(checkable);
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(checkable);
    QVERIFY(item->state().checkable);
    const bool was = checkable->isChecked();
    QCOMPARE(bool(item->state().checked), was);
    QVERIFY(!item->text(QAccessible::Description).isEmpty());
    QCOMPARE(item->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(checkable->isChecked(), !was);
    QCOMPARE(bool(item->state().checked), !was);
    checkable->trigger();
    QCOMPARE(checkable->isChecked(), was);

    // A disabled item offers nothing to press.
    QAction probe(QStringLiteral("&Probe && test\tCtrl+F9"));
    probe.setEnabled(false);
    QMenu scratch;
    scratch.addAction(&probe);
    QAccessibleInterface* probeItem = QAccessible::queryAccessibleInterface(&probe);
    QVERIFY(probeItem);
    QCOMPARE(probeItem->text(QAccessible::Name), QStringLiteral("Probe & test"));
    QVERIFY(probeItem->state().disabled);
    QVERIFY(probeItem->actionInterface()->actionNames().isEmpty());
    // Shown, the item lies where the menu draws it.
    probe.setEnabled(true);
    scratch.popup(window_->geometry().center());
    QVERIFY(QTest::qWaitForWindowExposed(&scratch));
    QCOMPARE(probeItem->rect(), QRect(scratch.mapToGlobal(scratch.actionGeometry(&probe).topLeft()),
                                      scratch.actionGeometry(&probe).size()));
    scratch.setActiveAction(&probe);
    QVERIFY(probeItem->state().focused);
    // Pressed, it runs once with its menu closed, as a click leaves it.
    int runs = 0;
    bool menuOpen = true;
    connect(&probe, &QAction::triggered, this, [&] {
        ++runs;
        menuOpen = scratch.isVisible();
    });
    probeItem->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The screen reader has its answer before the item runs: what it runs
    // may wait for the user.
    QCOMPARE(runs, 0);
    QTRY_COMPARE(runs, 1);
    QVERIFY(!menuOpen);
}

void tst_accessibility::everyWindowReadsByCaption_data()
{
    QTest::addColumn<QString>("name");
    for (const QString& name : FormNames())
        if (name != QLatin1String("frmMDI") && IsFormRegistered(name))
            QTest::newRow(qPrintable(name)) << name;
}

void tst_accessibility::everyWindowReadsByCaption()
{
    QFETCH(QString, name);
    boxes_->clear();
    QCOMPARE(LoadForm(name, true), std::int16_t(1));
    QPointer<QWidget> w = FindOpenForm(name);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w->window()));
    startWalk();
    walk(QAccessible::queryAccessibleInterface(w.data()), QString(), 0);
    checkCaptionsWhole(w.data(), name);
    // Every page a record window shows, as its tree's nodes are clicked; a
    // record's categories appear once it is opened.
    if (auto* records = qobject_cast<records::RecordWindow*>(w.data())) {
        // The contract windows show the contract they are opened on.
        if (name.startsWith(QLatin1String("frmContract")))
            QVERIFY(records->GetRecord(QStringLiteral("C-1")));
        QSet<QString> clicked;
        for (bool more = true; more && clicked.size() < 200;) {
            more = false;
            for (KeyedNodeIterator it(records->nodes()); *it; ++it) {
                const QString key = records->nodes()->Key(*it);
                if (clicked.contains(key))
                    continue;
                clicked.insert(key);
                KeyedNode* node = *it;
                for (KeyedNode* p = node->parent(); p; p = p->parent())
                    p->setExpanded(true);
                records->nodes()->setCurrentItem(node);
                records->trvMinor_NodeClick(node);
                walk(QAccessible::queryAccessibleInterface(w.data()), key, 0);
                checkCaptionsWhole(w.data(), key);
                // The click may have rebuilt the tree: start over.
                more = true;
                break;
            }
        }
    }
    walkWidgets(w.data());
    QVERIFY2(faults_.isEmpty(), qPrintable(faultText()));
    QVERIFY2(named_ > 0, qPrintable(name));
    closeWindow(w.data());
    QTRY_VERIFY(!w || !w->isVisible());
    if (w)
        delete w.data();
    QCOMPARE(boxes_->unanswered(), 0);
}

// Every page, also those that only show for a record of a kind the seed has
// none of.
void tst_accessibility::everyRecordPageReadsByCaption()
{
    QStringList faults;
    int pages = 0;
    for (const QString& id : records::RegisteredPages()) {
        QWidget host;
        records::PageControl* page = records::CreatePage(id, &host);
        QVERIFY2(page, qPrintable(id));
        page->setObjectName(id);
        host.show();
        startWalk();
        walkWidgets(page);
        faults << QStringList(faults_.values());
        ++pages;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY(pages > 40);
}

// A screen reader presses a page button as a mouse clicks it: the page
// shows; the drop-down with its entries stays the second action.
void tst_accessibility::pageButtonsPressAsAClickDoes()
{
    boxes_->clear();
    QCOMPARE(LoadForm(QStringLiteral("frmContracts"), true), std::int16_t(1));
    QPointer<QWidget> w = FindOpenForm(QStringLiteral("frmContracts"));
    QVERIFY(w);
    auto* bar = w->findChild<records::PageToolbar*>();
    QVERIFY(bar);
    QVERIFY(bar->buttonCount() > 1);
    QSignalSpy clicks(bar, &records::PageToolbar::ButtonClick);
    int pressed = 0;
    for (QToolButton* b : bar->findChildren<QToolButton*>()) {
        if (b->popupMode() != QToolButton::MenuButtonPopup || !b->isEnabled())
            continue;
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(b);
        QVERIFY(node);
        QVERIFY2(!node->text(QAccessible::Name).isEmpty(), qPrintable(b->objectName()));
        QVERIFY(node->state().hasPopup);
        QAccessibleActionInterface* actions = node->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames().mid(0, 2),
                 (QStringList{QAccessibleActionInterface::pressAction(),
                              QAccessibleActionInterface::showMenuAction()}));
        // The menu is still there to be read.
        QCOMPARE(node->childCount(), 1);
        QCOMPARE(node->child(0)->object(), b->menu());
        clicks.clear();
        actions->doAction(QAccessibleActionInterface::pressAction());
        // Answered first: the page the click shows may ask something.
        QCOMPARE(clicks.size(), 0);
        QTRY_COMPARE(clicks.size(), 1);
        ++pressed;
    }
    QVERIFY(pressed > 1);
    closeWindow(w.data());
    QTRY_VERIFY(!w || !w->isVisible());
    if (w)
        delete w.data();
    QCOMPARE(boxes_->unanswered(), 0);
}

// A check box or an option button toggled by a screen reader is clicked, as
// the mouse clicks it: the windows act on the click.
void tst_accessibility::boxesAndOptionsToggleAsAClickDoes_data()
{
    QTest::addColumn<bool>("option");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("after");
    QTest::newRow("box checked") << false << false << true;
    QTest::newRow("box cleared") << false << true << false;
    QTest::newRow("option chosen") << true << false << true;
    QTest::newRow("option chosen again") << true << true << true;
}
void tst_accessibility::boxesAndOptionsToggleAsAClickDoes()
{
    QFETCH(bool, option);
    QFETCH(bool, checked);
    QFETCH(bool, after);
    QWidget window;
    auto* button = option ? static_cast<QAbstractButton*>(new QRadioButton("&Weekly", &window))
                          : new QCheckBox("&Weekly", &window);
    auto* other = new QRadioButton("Daily", &window);
    other->move(0, 40);
    (checked ? button : static_cast<QAbstractButton*>(other))->setChecked(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(button);
    QVERIFY(node);
    QCOMPARE(node->role(), option ? QAccessible::RadioButton : QAccessible::CheckBox);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Weekly"));
    QCOMPARE(node->state().checked, checked);
    QAccessibleActionInterface* actions = node->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames().value(0), QAccessibleActionInterface::toggleAction());
    actions->doAction(QAccessibleActionInterface::toggleAction());
    // Answered first: what the click runs may ask something.
    QCOMPARE(clicks.size(), 0);
    QTRY_COMPARE(clicks.size(), 1);
    QCOMPARE(button->isChecked(), after);
    QCOMPARE(node->state().checked, after);
    if (option)
        QVERIFY(!other->isChecked());
    QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::toggleAction()),
             QStringList{QKeySequence(QStringLiteral("Alt+W")).toString(QKeySequence::NativeText)});
}

// A screen reader searching the whole database: the box for it checks every
// area, as a click does, and the search finds the records.
void tst_accessibility::aReaderSearchesTheWholeDatabase()
{
    boxes_->clear();
    QCOMPARE(LoadForm(QStringLiteral("frmSearch"), true), std::int16_t(1));
    QPointer<QWidget> w = FindOpenForm(QStringLiteral("frmSearch"));
    QVERIFY(w);
    auto* all = w->findChild<QCheckBox*>(QStringLiteral("chkAll"));
    QVERIFY(all);
    if (all->isChecked())
        all->click();
    const auto areas = w->findChildren<QCheckBox*>(QRegularExpression("^chkCategory"));
    QVERIFY(!areas.isEmpty());
    for (QCheckBox* area : areas)
        QVERIFY(!area->isChecked());
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(all);
    QVERIFY(node && node->actionInterface());
    node->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_VERIFY(all->isChecked());
    for (QCheckBox* area : areas)
        if (area->isEnabled())
            QVERIFY2(area->isChecked(), qPrintable(area->text()));
    w->findChild<QLineEdit*>(QStringLiteral("txtSearch"))->setText(QStringLiteral("o'brien"));
    auto* search = w->findChild<QPushButton*>(QStringLiteral("cmdSearch"));
    QVERIFY(search);
    search->click();
    QTRY_VERIFY(w->findChild<SearchResultList*>()->rows()->size() > 0);
    closeWindow(w.data());
    QTRY_VERIFY(!w || !w->isVisible());
    if (w)
        delete w.data();
    QCOMPARE(boxes_->unanswered(), 0);
}

// A drop-down that shares its caption with the field beside it ("City,
// State Zip:") is read as a drop-down by its value, and its own caption
// through a label that is not shown.
void tst_accessibility::aDropDownSharingACaptionIsReadByItsOwn()
{
    QWidget form;
    auto* shared = new QLabel(QStringLiteral("City, State Zip:"), &form);
    auto* city = new QLineEdit(&form);
    shared->setBuddy(city);
    auto* state = new LookupCombo(&form);
    state->addItems({QStringLiteral("TX"), QStringLiteral("VA")});
    SetDropDownCaption(state, QStringLiteral("Region"));
    // Given again, it is the one caption still.
    SetDropDownCaption(state, QStringLiteral("State"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(state);
    QVERIFY(node);
    QCOMPARE(node->role(), QAccessible::ComboBox);
    QStringList captions;
    for (const auto& [label, relation] : node->relations(QAccessible::Label))
        captions << label->text(QAccessible::Name);
    QCOMPARE(captions, QStringList{QStringLiteral("State")});
    // Nothing more is shown: the caption on the form stays the one.
    int shown = 0;
    for (const QLabel* label : form.findChildren<QLabel*>())
        shown += label->isVisible();
    QCOMPARE(shown, 1);
}

// A reader takes a drop-down's caption from the label that names it: one
// placed with no label (the Go to window's item list) is read by the
// caption it was given, and one with a label keeps that label alone.
void tst_accessibility::aDropDownWithoutALabelIsReadByItsCaption()
{
    QWidget form;
    auto* item = new LookupCombo(&form);
    item->setCaption(QStringLiteral("Item"));
    item->addItems({QStringLiteral("Contract one"), QStringLiteral("Contract O'Hara")});
    auto* vendorLabel = new QLabel(QStringLiteral("Vendor:"), &form);
    auto* vendor = new LookupCombo(&form);
    vendor->setCaption(QStringLiteral("Vendor"));
    vendorLabel->setBuddy(vendor);
    // A report's criteria: one drop-down in a frame whose title names it.
    auto* frame = new QGroupBox(QStringLiteral("Contract"), &form);
    auto* record = new LookupCombo(frame);
    record->setCaption(QStringLiteral("Record"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto captionsOf = [](QWidget* combo) {
        QStringList captions;
        for (const auto& [label, relation] :
             QAccessible::queryAccessibleInterface(combo)->relations(QAccessible::Label))
            captions << label->text(QAccessible::Name);
        return captions;
    };
    QCOMPARE(captionsOf(item), QStringList{QStringLiteral("Item")});
    QCOMPARE(captionsOf(vendor), QStringList{QStringLiteral("Vendor:")});
    QCOMPARE(captionsOf(record), QStringList{QStringLiteral("Contract")});
    // Shown again, it is given no second caption.
    form.hide();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(captionsOf(item), QStringList{QStringLiteral("Item")});
    int shown = 0;
    for (const QLabel* label : form.findChildren<QLabel*>())
        shown += label->isVisible();
    QCOMPARE(shown, 1);
}

void tst_accessibility::ownerlessWindowsReadAsWindows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    for (const char* name : {"frmReportContract", "frmReportProp", "frmReportVendor", "frmTickler",
                             "frmLookUp", "frmWiz"})
        QTest::newRow(name) << QString::fromLatin1(name) << int(QAccessible::Window);
    QTest::newRow("frmVokt") << QStringLiteral("frmVokt") << int(QAccessible::Dialog);
}

// Shown on their own, these windows are announced as windows by their
// caption; Qt left them fillers.
void tst_accessibility::ownerlessWindowsReadAsWindows()
{
    QFETCH(QString, name);
    QFETCH(int, role);
    boxes_->clear();
    QCOMPARE(LoadForm(name, true), std::int16_t(1));
    QPointer<QWidget> w = FindOpenForm(name);
    QVERIFY(w);
    QVERIFY(w->isWindow());
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(w.data());
    QVERIFY(node);
    QCOMPARE(int(node->role()), role);
    QCOMPARE(node->text(QAccessible::Name), QString(w->windowTitle()).remove(QLatin1String("[*]")));
    closeWindow(w.data());
    QTRY_VERIFY(!w || !w->isVisible());
    if (w)
        delete w.data();
    QCOMPARE(boxes_->unanswered(), 0);
}

// The bid wizard's outcome and proposal read as they show and their changes
// are announced; the search window's count likewise.
void tst_accessibility::outcomeLabelsReadAndAnnounceTheirText()
{
    QList<QPair<QObject*, QAccessible::Event>> announced;
    setAccessibleChangeSpy(
        [&](QObject* o, QAccessible::Event e) { announced.append(qMakePair(o, e)); });
    // The wizard exports a proposal's line items, for a company on record.
    for (const char* sql : {"insert into company (company_name, address, zip) values ('Harbour "
                            "Works', '1 Quay', '1')",
                            "insert into proposal_line_items (proposal_number, line_no, item_name) "
                            "values ('P-1', 1, 'Pipe')"})
        QVERIFY2(ExecuteSQL(QString::fromLatin1(sql)), sql);
    const auto restore = qScopeGuard([] {
        setAccessibleChangeSpy(nullptr);
        ExecuteSQL(QStringLiteral("delete from company"));
        ExecuteSQL(QStringLiteral("delete from proposal_line_items"));
    });
    const auto reads = [](QLabel* label) {
        return QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
    };
    {
        frmVokt w;
        w.show();
        QLabel* status = w.lblGuid(1);
        QLabel* proposal = w.lblText(0);
        QCOMPARE(reads(proposal), proposal->text());
        w.optInput_Click(2);  // export
        w.cmdAction_Click(5); // next: the proposals
        LookupCombo* list = w.cmbInput();
        int row = -1;
        for (int i = 0; i < list->rowCount(); ++i)
            if (list->rowKey(i) == QLatin1String("P-1"))
                row = i;
        QVERIFY(row > 0);
        announced.clear();
        list->setSelectedIndex(row);
        QCOMPARE(proposal->text(), QStringLiteral("P-1"));
        QCOMPARE(reads(proposal), QStringLiteral("P-1"));
        QVERIFY(announced.contains(
            qMakePair(static_cast<QObject*>(proposal), QAccessible::NameChanged)));
        w.cmdAction_Click(5); // next: the file
        QVERIFY(w.cmdAction(1)->isEnabled());
        announced.clear();
        w.cmdAction_Click(1); // export
        QCOMPARE(status->text(), QStringLiteral("Export successful!"));
        QCOMPARE(reads(status), QStringLiteral("Export successful!"));
        QVERIFY(
            announced.contains(qMakePair(static_cast<QObject*>(status), QAccessible::NameChanged)));
    }
    boxes_->clear();
    QCOMPARE(LoadForm(QStringLiteral("frmSearch"), true), std::int16_t(1));
    QPointer<frmSearch> search =
        qobject_cast<frmSearch*>(FindOpenForm(QStringLiteral("frmSearch")));
    QVERIFY(search);
    QLabel* count = search->lblCaption(7);
    QVERIFY(count);
    announced.clear();
    search->txtSearch()->setText(QStringLiteral("Road"));
    search->cmdSearch()->click();
    QTRY_VERIFY(!search->searchRunning());
    QVERIFY2(count->text().startsWith(QLatin1String("Search Completed, ")),
             qPrintable(count->text()));
    QCOMPARE(reads(count), count->text());
    QVERIFY(announced.contains(qMakePair(static_cast<QObject*>(count), QAccessible::NameChanged)));
    closeWindow(search.data());
    QTRY_VERIFY(!search || !search->isVisible());
    if (search)
        delete search.data();
    QCOMPARE(boxes_->unanswered(), 0);
}

// "in the next" becomes "in the last" for a count back in time, for the
// screen reader too.
void tst_accessibility::criteriaOptionsReadTheirCaption()
{
    boxes_->clear();
    QCOMPARE(LoadForm(QStringLiteral("frmReportContract"), true), std::int16_t(1));
    QPointer<reports::CriteriaWindow> w =
        qobject_cast<reports::CriteriaWindow*>(FindOpenForm(QStringLiteral("frmReportContract")));
    QVERIFY(w);
    for (int i = 0; i < 2; ++i) {
        QRadioButton* option = w->option(i);
        QVERIFY(option);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(option);
        w->spin(i)->setValue(-3);
        QCOMPARE(option->text(), QStringLiteral("in the last"));
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("in the last"));
        w->spin(i)->setValue(3);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("in the next"));
    }
    w->close();
    QTRY_VERIFY(!w || !w->isVisible());
    if (w)
        delete w.data();
    QCOMPARE(boxes_->unanswered(), 0);
}

QTEST_MAIN(tst_accessibility)
#include "tst_accessibility.moc"
