// The main window's menu help as the pointer passes over the entries of an
// open menu: the help of an entry that can be chosen, a single blank for one
// that cannot, and nothing at all when the menus are left undecorated.

#include "MainWindowTest.h"
#include "mainwindow/MenuDecoration.h"
#include "mainwindow/ctlStatusbar.h"
#include "toolkit/menus/CoolMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace qv;

namespace
{

enum class Menus { Plain, OwnerDrawn, Undecorated };

void InstallDecorator(Menus menus)
{
    if (menus != Menus::OwnerDrawn) {
        SetMainMenuDecorator({});
        return;
    }
    // As the program wires it.
    SetMainMenuDecorator(
        {[](QMainWindow* w, const MainMenuHelp& help, const MainMenuImages& images) {
             QList<MenuImage> list;
             for (const auto& [text, icon] : images)
                 list.append({text, icon});
             return InstallOwnerDrawnMenus(w, help, list);
         },
         {},
         [](QMainWindow* w) { RemoveOwnerDrawnMenus(w); }});
}

} // namespace

class tst_menuhelp : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        folder_ = std::make_unique<test::ProgramFolderFixture>();
        messages_ = std::make_unique<test::ScriptedMessages>();
        test::ResetProgramState();
        test::QuietFirstActivation();
    }
    void cleanup()
    {
        if (window_)
            window_->menuBar()->setActiveAction(nullptr);
        test::CloseTestWindows(window_);
        SetMainMenuDecorator({});
        messages_.reset();
        folder_.reset();
    }

    void hoveringAnEntryOfAnOpenMenu_data();
    void hoveringAnEntryOfAnOpenMenu();

private:
    // Opens the Tools menu from the bar and moves the pointer onto an entry,
    // as a user does.
    void hover(const QString& name)
    {
        QAction* entry = window_->menuEntry(name);
        QVERIFY(entry);
        auto* tools = qobject_cast<QMenu*>(entry->parent());
        QVERIFY(tools);
        if (!tools->isVisible()) {
            window_->menuBar()->setActiveAction(tools->menuAction());
            QTRY_VERIFY(tools->isVisible());
        }
        const QPoint at = tools->actionGeometry(entry).center();
        QTest::mouseMove(tools, at);
        QTRY_VERIFY(tools->actionAt(at) == entry);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::ScriptedMessages> messages_;
    QPointer<frmMDI> window_;
};

void tst_menuhelp::hoveringAnEntryOfAnOpenMenu_data()
{
    QTest::addColumn<int>("menusRow");
    QTest::newRow("plain") << int(Menus::Plain);
    QTest::newRow("owner-drawn") << int(Menus::OwnerDrawn);
    QTest::newRow("-SUBCLASS") << int(Menus::Undecorated);
}

void tst_menuhelp::hoveringAnEntryOfAnOpenMenu()
{
    QFETCH(int, menusRow);
    const auto menus = Menus(menusRow);
    InstallDecorator(menus);
    NoSubclass = menus == Menus::Undecorated;
    // The built-in administrator has no password to change.
    CurrentUserID = QStringLiteral("Admin");
    window_ = test::OpenMainWindow();
    QVERIFY(!window_->menuEntry("mnuPassword")->isEnabled());
    ctlStatusbar* bar = window_->Statusbar1();
    bar->SetPanel(0, -1, QStringLiteral("Ready"));

    hover("mnuOptions");
    QCOMPARE(bar->panel(0).Text, menus == Menus::Undecorated
                                     ? QStringLiteral("Ready")
                                     : QStringLiteral("Program options screen"));
    hover("mnuPassword");
    QCOMPARE(bar->panel(0).Text,
             menus == Menus::Undecorated ? QStringLiteral("Ready") : QStringLiteral(" "));
}

QTEST_MAIN(tst_menuhelp)
#include "tst_menuhelp.moc"
