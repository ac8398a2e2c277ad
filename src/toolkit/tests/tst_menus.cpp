/*
 * Checks owner-drawn menus whose action texts carry markup for help, marks, separators and hidden
 * items. The parsing, building and image lookup tests are table driven and never touch the
 * window's menus. The others work on a main window that is built afresh before each test, and most
 * of them put the menus on it through one shared helper that records the help callback's calls in
 * a list. They then pop up a menu, move the active item, and read that list, the menu's geometry
 * or its pixels. One global switch that turns installation off is shared by the tests, so it is
 * put back around each of them.
 */
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "toolkit/menus/CoolMenu.h"
#include "toolkit/menus/CoolMenuStyle.h"
#include "toolkit/menus/MenuCaption.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyle>
#include <QTest>

using namespace qv;

namespace
{

// One call of the help callback, its fields in the order of the callback's arguments, so a test
// can look at the last call or count the calls.
struct Help {
    QString text;
    QString help;
    bool enabled;
};

// Fills the whole icon with one colour, so a drawing test can compare a single pixel exactly,
// wherever in the icon it falls.
QIcon solidIcon(const QColor& c)
{
    QPixmap p(16, 16);
    p.fill(c);
    return QIcon(p);
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each of its data rows, so no
// test sees menus or settings left by another.
class tst_menus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void parseCaption_data();
    void parseCaption();
    void singleBarIsNotRead();
    void captionRoundTrip_data();
    void captionRoundTrip();
    void imageByTag_data();
    void imageByTag();
    void installAndRemove();
    void menuHelp();
    void helpReachesTheStatusBar();
    void separatorsAndHiddenItems();
    void mnemonicKeys();
    void settingsOperations();
    void drawsAMenu();

private:
    // Owns the menu bar and through it the menus and actions below. Those raw pointers dangle once
    // the window is reset, until init() sets them again.
    std::unique_ptr<QMainWindow> window_;
    QList<Help> help_;
    QMenu* file_ = nullptr;
    QMenu* view_ = nullptr;
    QMenu* recent_ = nullptr;
    QAction* printer_ = nullptr;
    QAction* treeview_ = nullptr;
    QAction* disabled_ = nullptr;
    // Declared outside the slots, so Qt Test does not run it as a test of its own.
    void install();
};

void tst_menus::init()
{
    NoSubclass = false;
    help_.clear();
    window_ = std::make_unique<QMainWindow>();
    window_->resize(500, 300);
    // The order of these items matters. Tests reach them by position: 1 is the plain separator, 4
    // Search, 7 the captioned separator, 8 the hidden item, and the last is Exit.
    file_ = window_->menuBar()->addMenu("&File");
    // The help stands between the two bars, the text follows, and the shortcut comes after the
    // tab.
    printer_ = file_->addAction("|Printer Options|&Printer\tCtrl+P");
    file_->addAction("-");
    file_->addAction("|Save the record|&Save");
    file_->addAction("|Send a message|S&end");
    file_->addAction("|Search the database|&Search");
    disabled_ = file_->addAction("|Not now|&Disabled");
    disabled_->setEnabled(false);
    recent_ = file_->addMenu("|Recently opened|&Recent");
    recent_->addAction("&1 frmContracts");
    file_->addAction("-Windows");
    file_->addAction("!Hidden item");
    file_->addAction("|Leave the program|E&xit");
    view_ = window_->menuBar()->addMenu("&View");
    treeview_ = view_->addAction("#|Turn Treeview on or off|Show &Treeview");
    treeview_->setCheckable(true);
    treeview_->setChecked(true);
}

void tst_menus::cleanup()
{
    window_.reset();
    // A failed QVERIFY returns from its test at once, so a test that set this may never reach its
    // own line that clears it. cleanup() runs even then.
    NoSubclass = false;
}

// Puts the menus on window_ with a recording callback and images found by tag, then shows the
// window, because the tests place their popups relative to it. It needs a window without the
// menus, since a second installation is refused.
void tst_menus::install()
{
    QList<MenuImage> images = {{"", solidIcon(Qt::black)},
                               {"&Printer", solidIcon(Qt::red)},
                               {"&Search", solidIcon(Qt::green)}};
    QVERIFY(InstallOwnerDrawnMenus(
        window_.get(),
        [this](const QString& t, const QString& h, bool e) {
            help_.append({t, h, e});
        },
        images));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void tst_menus::parseCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("help");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<bool>("check");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("help") << "|Printer Options|&Printer"
                          << "&Printer"
                          << "Printer Options" << false << false << false << false;
    // The markers add up: "#" sets both mark and check and is taken off, then the bars are read as
    // in a caption without it.
    QTest::newRow("check with help") << "#|Turn Treeview on or off|Show Treeview"
                                     << "Show Treeview"
                                     << "Turn Treeview on or off" << false << true << true << false;
    QTest::newRow("check") << "#Status Bar"
                           << "Status Bar"
                           << "" << false << true << true << false;
    // "*" sets the mark but not the check, which is all that tells a radio item from a check item.
    QTest::newRow("radio") << "*Large"
                           << "Large"
                           << "" << false << true << false << false;
    QTest::newRow("separator") << "-"
                               << ""
                               << "" << true << false << false << false;
    QTest::newRow("captioned separator") << "-Windows"
                                         << "Windows"
                                         << "" << true << false << false << false;
    // "&" with the digit 1 sets the mark though no marker character is there, and the text keeps
    // both characters. The next two rows fix the limits: 0 and letters do not count.
    QTest::newRow("window entry") << "&1 frmContracts"
                                  << "&1 frmContracts"
                                  << "" << false << true << false << false;
    QTest::newRow("digit 0 is no window entry") << "&0 x"
                                                << "&0 x"
                                                << "" << false << false << false << false;
    QTest::newRow("letter is no window entry") << "&A x"
                                               << "&A x"
                                               << "" << false << false << false << false;
    // Unlike "#", "*" and "-", the "!" stays in the text.
    QTest::newRow("hidden") << "!Secret"
                            << "!Secret"
                            << "" << false << false << false << true;
    QTest::newRow("text before the first bar is dropped")
        << "xyz|help|Text"
        << "Text"
        << "help" << false << false << false << false;
    QTest::newRow("shortcut kept") << "&Open\tCtrl+O"
                                   << "&Open\tCtrl+O"
                                   << "" << false << false << false << false;
}

void tst_menus::parseCaption()
{
    QFETCH(QString, caption);
    const auto item = ParseMenuCaption(caption);
    QVERIFY(item);
    QTEST(item->sMenuText, "text");
    QTEST(item->sMenuHelp, "help");
    QTEST(item->separator, "separator");
    QTEST(item->bAsMark, "mark");
    QTEST(item->bAsCheck, "check");
    QTEST(item->hidden(), "hidden");
}

void tst_menus::singleBarIsNotRead()
{
    // An opening bar without a closing one gives an empty result, so a caller must test the result
    // before dereferencing it.
    QVERIFY(!ParseMenuCaption("|no closing bar"));
}

void tst_menus::captionRoundTrip_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("back");
    for (const char* c : {"|Printer Options|&Printer", "#|Turn Treeview on or off|Show Treeview",
                          "*Large", "#Status Bar", "-Windows", "&Open\tCtrl+O", "!Secret"})
        QTest::newRow(c) << QString(c) << QString(c);
    // Parsing sets the mark because of the "&1", and building writes any such mark as "*". The
    // string therefore changes, but parsing "*&1 frmContracts" gives the same text and mark again.
    QTest::newRow("window entry") << "&1 frmContracts"
                                  << "*&1 frmContracts";
    QTest::newRow("plain separator") << "-"
                                     << "-";
}

void tst_menus::captionRoundTrip()
{
    QFETCH(QString, caption);
    QFETCH(QString, back);
    QCOMPARE(BuildMenuCaption(*ParseMenuCaption(caption)), back);
    // Compares the parsed items, not the strings: even where the caption comes back spelled
    // differently, no part of the item may be lost.
    QCOMPARE(*ParseMenuCaption(back) == *ParseMenuCaption(caption), true);
}

void tst_menus::imageByTag_data()
{
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    // The match ignores case and needs the tag only as a beginning: "&Go To..." fits "&Go
    // to...\tCtrl+G", so a shortcut does not get in the way.
    QTest::newRow("tag begins the caption")
        << QStringList{"&Go To...", "&Print"} << "&Go to...\tCtrl+G" << 0;
    // The beginning counts in the other direction too: "&P" is shorter than its tag "&Proposal"
    // and still finds it.
    QTest::newRow("text begins the tag") << QStringList{"&Proposal"} << "&P" << 0;
    QTest::newRow("empty text matches first tagged image") << QStringList{"", "&Save"} << "" << 1;
    // "&Save" begins "&Save As", so index 0 is returned although index 1 matches exactly. A longer
    // tag has to stand before a shorter one that begins it.
    QTest::newRow("first in list wins") << QStringList{"&Save", "&Save As"} << "&Save As" << 0;
    QTest::newRow("none") << QStringList{"&Print"} << "&Open" << -1;
    QTest::newRow("no images") << QStringList{} << "&Open" << -1;
}

void tst_menus::imageByTag()
{
    QFETCH(QStringList, tags);
    QFETCH(QString, text);
    QList<MenuImage> images;
    for (const QString& t : tags)
        images.append({t, QIcon()});
    QTEST(GetButtonIndex(images, text), "index");
}

void tst_menus::installAndRemove()
{
    // A null window is answered with true, yet nothing is put on window_: removing from it fails
    // and its font size reads 0.
    QVERIFY(InstallOwnerDrawnMenus(nullptr));
    QVERIFY(!RemoveOwnerDrawnMenus(window_.get()));
    QCOMPARE(MenuFontSize(window_.get()), 0);

    // With "-SUBCLASS" the menus stay as stored.
    NoSubclass = true;
    QVERIFY(!InstallOwnerDrawnMenus(window_.get()));
    QVERIFY(!OwnerDrawnMenusInstalled(window_.get()));
    NoSubclass = false;

    install();
    QVERIFY(OwnerDrawnMenusInstalled(window_.get()));
    // Installation shows as a proxy style on the menu, on the bar and on the nested submenu.
    // Removal has to take it off again.
    QVERIFY(qobject_cast<QProxyStyle*>(file_->style()));
    QVERIFY(qobject_cast<QProxyStyle*>(window_->menuBar()->style()));
    QVERIFY(qobject_cast<QProxyStyle*>(recent_->style()));
    {
        // A second installation is refused and reported.
        test::ProgramFolderFixture folder;
        // The refusal raises a message box, so its answer is laid ready before the call. Exactly
        // one box is expected.
        test::ScriptedMessages messages;
        messages.answer(vbOK);
        QVERIFY(!InstallOwnerDrawnMenus(window_.get()));
        QCOMPARE(messages.boxes().size(), 1);
    }
    QVERIFY(RemoveOwnerDrawnMenus(window_.get()));
    QVERIFY(!qobject_cast<QProxyStyle*>(file_->style()));
    QVERIFY(!OwnerDrawnMenusInstalled(window_.get()));

    // A window destroyed while installed forgets its menus.
    install();
    // Installing again after a removal is allowed. cleanup() later resets an already empty
    // pointer, which does nothing.
    window_.reset();
}

void tst_menus::menuHelp()
{
    install();
    // popup() returns at once, where exec() would hold the test until the menu closed.
    file_->popup(window_->mapToGlobal(QPoint(0, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(file_));
    file_->setActiveAction(printer_);
    // Read without waiting: the callback must have run by the time setActiveAction() returns. The
    // text it hands over has lost the help but keeps the tab and shortcut.
    QVERIFY(!help_.isEmpty());
    QCOMPARE(help_.last().text, QStringLiteral("&Printer\tCtrl+P"));
    QCOMPARE(help_.last().help, QStringLiteral("Printer Options"));
    QVERIFY(help_.last().enabled);

    file_->setActiveAction(disabled_);
    QCOMPARE(help_.last().help, QStringLiteral("Not now"));
    QVERIFY(!help_.last().enabled);

    // An item that opens a submenu has no help.
    file_->setActiveAction(recent_->menuAction());
    QCOMPARE(help_.last().text, QString());
    QCOMPARE(help_.last().help, QString());
    QVERIFY(help_.last().enabled);

    // Closing the menus clears the help.
    file_->setActiveAction(printer_);
    // Counted after the active item is set, so that its own call is not taken for the one that
    // closing makes. That one may come later, hence the polling.
    const int before = int(help_.size());
    file_->hide();
    QTRY_VERIFY(help_.size() > before);
    QCOMPARE(help_.last().text, QString());
    QVERIFY(help_.last().enabled);
}

void tst_menus::helpReachesTheStatusBar()
{
    // The main window hooks the help to its status bar like this.
    QStatusBar* bar = window_->statusBar();
    // An empty message would let the status bar return to its normal display. The space keeps a
    // blank message up, which the last check can wait for.
    QVERIFY(InstallOwnerDrawnMenus(window_.get(), [bar](const QString&, const QString& help, bool) {
        bar->showMessage(help.isEmpty() ? QStringLiteral(" ") : help);
    }));
    window_->show();
    view_->popup(window_->mapToGlobal(QPoint(40, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(view_));
    view_->setActiveAction(treeview_);
    QCOMPARE(bar->currentMessage(), QStringLiteral("Turn Treeview on or off"));
    view_->hide();
    QTRY_COMPARE(bar->currentMessage(), QStringLiteral(" "));
}

void tst_menus::separatorsAndHiddenItems()
{
    install();
    file_->popup(window_->mapToGlobal(QPoint(0, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(file_));
    const QList<QAction*> actions = file_->actions();
    QAction* plain = actions.at(1);
    QAction* captioned = actions.at(7);
    QAction* hidden = actions.at(8);
    // Both were added as ordinary actions with text, so being separators comes from the caption's
    // "-". The stored text itself stays unchanged.
    QVERIFY(plain->isSeparator());
    QVERIFY(captioned->isSeparator());
    QCOMPARE(captioned->text(), QStringLiteral("-Windows"));
    // The hidden item takes no height but stays in the action list, so positions after it do not
    // shift.
    QCOMPARE(file_->actionGeometry(hidden).height(), 0);
    QVERIFY(file_->actionGeometry(captioned).height() >= CoolMenuStyle::kMenuHeight / 2);
    QVERIFY(file_->actionGeometry(printer_).height() >= CoolMenuStyle::kMenuHeight);
}

void tst_menus::mnemonicKeys()
{
    install();
    QSignalSpy exit(file_->actions().last(), &QAction::triggered);
    file_->popup(window_->mapToGlobal(QPoint(0, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(file_));

    // "S" belongs to Save and Search: the first press highlights the first,
    // further presses leave it.
    QVERIFY(ChooseMenuItemByKey(file_, 's'));
    // Send starts with "S" too, but its "&" stands before the "e", so it is no candidate. The
    // action's text is the whole stored caption, help included.
    QCOMPARE(file_->activeAction()->text(), QStringLiteral("|Save the record|&Save"));
    QVERIFY(ChooseMenuItemByKey(file_, 'S'));
    QCOMPARE(file_->activeAction()->text(), QStringLiteral("|Save the record|&Save"));
    // A highlighted match stays highlighted.
    file_->setActiveAction(file_->actions().at(4));
    QVERIFY(ChooseMenuItemByKey(file_, 's'));
    QCOMPARE(file_->activeAction()->text(), QStringLiteral("|Search the database|&Search"));
    // No item has "q".
    QVERIFY(!ChooseMenuItemByKey(file_, 'q'));

    // "x" belongs to Exit alone: chosen at once, through the menu's keys.
    QTest::keyClick(file_, Qt::Key_X);
    QCOMPARE(exit.count(), 1);

    // "&&" gives the key "&".
    QMenu menu;
    // This menu belongs to no window with the menus installed: the key lookup works from the
    // captions alone. As the single match, the item is triggered at once.
    QAction* amp = menu.addAction("&&Co");
    menu.addAction("&Other");
    QSignalSpy ampTriggered(amp, &QAction::triggered);
    menu.popup(QPoint(0, 0));
    QVERIFY(ChooseMenuItemByKey(&menu, '&'));
    QCOMPARE(ampTriggered.count(), 1);
}

void tst_menus::settingsOperations()
{
    install();
    QCOMPARE(MenuFontName(window_.get()), QString());
    QCOMPARE(MenuFontSize(window_.get()), 8);
    QCOMPARE(MenuForeColor(window_.get()), 0u);
    // With a value given, the call sets it and answers the new value. The bar and the menus below
    // it must take up the font at once.
    QCOMPARE(MenuFontName(window_.get(), QString("Liberation Serif")),
             QStringLiteral("Liberation Serif"));
    QCOMPARE(MenuFontSize(window_.get(), 14), 14);
    QCOMPARE(window_->menuBar()->font().pointSize(), 14);
    QCOMPARE(file_->font().family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(MenuForeColor(window_.get(), 0x000000FFu), 0x000000FFu);
    QCOMPARE(MenuForeColor(window_.get()), 0x000000FFu);
    // A window without the menus: a read answers nothing, a write its value.
    QMainWindow other;
    QCOMPARE(MenuFontSize(&other), 0);
    QCOMPARE(MenuFontSize(&other, 9), 9);
}

void tst_menus::drawsAMenu()
{
    install();
    file_->popup(window_->mapToGlobal(QPoint(0, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(file_));
    file_->setActiveAction(printer_);
    const QImage menu = file_->grab().toImage();
    const QString out = QStringLiteral(QV_TEST_OUTPUT_DIR "/menu-file.png");
    menu.save(out);
    // The Printer item shows its red image in the image column, and the
    // Search item its green one.
    const QRect printer = file_->actionGeometry(printer_);
    // Eight pixels in falls inside the 16-pixel image. Printer is the highlighted row and Search
    // is not, so the two checks cover the image with and without the selection behind it.
    QCOMPARE(menu.pixelColor(printer.left() + 8, printer.center().y()), QColor(Qt::red));
    const QRect search = file_->actionGeometry(file_->actions().at(4));
    QCOMPARE(menu.pixelColor(search.left() + 8, search.center().y()), QColor(Qt::green));
    // The selection fills the rest of the highlighted row.
    QCOMPARE(menu.pixelColor(printer.right() - 4, printer.top() + 2),
             file_->palette().color(QPalette::Active, QPalette::Highlight));
    file_->hide();

    view_->popup(window_->mapToGlobal(QPoint(40, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(view_));
    view_->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/menu-view.png"));
    window_->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/menu-bar.png"));
}

// Supplies main() with an application object. The moc output is included below because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(tst_menus)
#include "tst_menus.moc"
