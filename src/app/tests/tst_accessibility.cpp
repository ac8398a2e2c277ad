#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "Wiring.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/loader/WindowLoader.h"
#include "mainwindow/frmMDI.h"

#include <QAccessible>
#include <QHash>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

using namespace qv;

// Walks the main window and a record window as assistive technology does and
// fails on a control a screen reader would read as nothing or as a stored
// caption ("|help|Caption").
class tst_accessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void mainWindowReadsByCaption();
    void contractWindowReadsByCaption();

private:
    void walk(QAccessibleInterface* node, const QString& path, int depth);
    QStringList faults_;
    int named_ = 0;
    QHash<int, int> roles_;
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::ScriptedMessages> boxes_;
    QPointer<frmMDI> window_;
};

namespace
{

// Controls a person reads by name: they must carry one.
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
    case QAccessible::ColumnHeader:
        return true;
    default:
        return false;
    }
}

} // namespace

void tst_accessibility::walk(QAccessibleInterface* node, const QString& path, int depth)
{
    if (!node || !node->isValid() || depth > 40)
        return;
    const QAccessible::State state = node->state();
    const QAccessible::Role role = node->role();
    const QString name = node->text(QAccessible::Name);
    const QString here = path + QLatin1Char('/') + name;
    // Hidden menus are still walked: they are read once they open. A widget
    // the program hid on purpose is not.
    const QObject* object = node->object();
    const auto* widget = qobject_cast<const QWidget*>(object);
    if (role == QAccessible::Separator ||
        (state.invisible && widget && !qobject_cast<const QMenu*>(widget) && widget->isHidden()))
        return;
    if (name.contains(QLatin1Char('|')))
        faults_ << QStringLiteral("stored caption as name: %1 (role %2)").arg(here).arg(role);
    // A column number in place of a heading ("1") tells a listener nothing.
    else if (role == QAccessible::ColumnHeader && !name.isEmpty() &&
             name.trimmed().toInt() > 0)
        faults_ << QStringLiteral("column number as heading: %1").arg(here);
    else if (needsName(role) && name.trimmed().isEmpty())
        faults_ << QStringLiteral("no name: %1 (role %2, %3)")
                       .arg(here)
                       .arg(role)
                       .arg(object ? object->metaObject()->className() : "");
    if (needsName(role))
        ++named_;
    ++roles_[int(role)];
    if (qEnvironmentVariableIsSet("QV_A11Y_DUMP") && role != QAccessible::MenuItem)
        qInfo("%d %s [%s]", int(role), qPrintable(here),
              object ? object->metaObject()->className() : "");
    if (node->text(QAccessible::Description).contains(QLatin1Char('|')))
        faults_ << QStringLiteral("stored caption as description: %1").arg(here);
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), here, depth + 1);
}

void tst_accessibility::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    CurrentUserID = QStringLiteral("Admin");
    SecurityLevel = 5;
    // The tool bar and the navigation tree shown, as most users keep them.
    ToolBarVisible = true;
    ShowTreeview = true;
    QVERIFY(ExecuteSQL("delete from contracts"));
    QVERIFY(ExecuteSQL(
        "insert into contracts (contract_number, title) values ('C-1', 'Road repair')"));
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
    faults_.clear();
    named_ = 0;
    roles_.clear();
    walk(QAccessible::queryAccessibleInterface(window_.data()), QString(), 0);
    QVERIFY2(faults_.isEmpty(), qPrintable(faults_.join(QLatin1Char('\n'))));
    // The menus, the tool bar and the tree were really walked.
    QVERIFY2(roles_.value(QAccessible::MenuItem) > 60,
             qPrintable(QString::number(roles_.value(QAccessible::MenuItem))));
    QVERIFY(roles_.value(QAccessible::PushButton) + roles_.value(QAccessible::ButtonMenu) +
                roles_.value(QAccessible::ButtonDropDown) >= 4);
    QVERIFY(roles_.value(QAccessible::Tree) >= 1);
    QAccessibleInterface* exit = nullptr;
    QAction* exitAction = window_->menuEntry(QStringLiteral("mnuExit"));
    QVERIFY(exitAction);
    // The menu item's own interface: its name is the caption shown.
    std::function<void(QAccessibleInterface*)> find = [&](QAccessibleInterface* n) {
        if (!n || exit)
            return;
        if (n->role() == QAccessible::MenuItem && n->text(QAccessible::Name) == "Exit")
            exit = n;
        for (int i = 0; i < n->childCount(); ++i)
            find(n->child(i));
    };
    find(QAccessible::queryAccessibleInterface(window_.data()));
    QVERIFY(exit);
    QCOMPARE(exitAction->statusTip(), QStringLiteral("Exits program and closes database"));
}

void tst_accessibility::contractWindowReadsByCaption()
{
    QCOMPARE(LoadForm(QStringLiteral("frmContracts"), true), std::int16_t(1));
    auto* area = window_->findChild<QMdiArea*>();
    QVERIFY(area);
    QMdiSubWindow* sub = area->activeSubWindow();
    QVERIFY(sub);
    QVERIFY(QTest::qWaitForWindowExposed(sub));
    faults_.clear();
    named_ = 0;
    walk(QAccessible::queryAccessibleInterface(sub->widget()), QString(), 0);
    QVERIFY2(faults_.isEmpty(), qPrintable(faults_.join(QLatin1Char('\n'))));
    QVERIFY2(named_ > 10, qPrintable(QString::number(named_)));
}

QTEST_MAIN(tst_accessibility)
#include "tst_accessibility.moc"
