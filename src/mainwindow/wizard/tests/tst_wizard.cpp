/*
 * Tests the wizard from outside, through the window loader, its named child widgets and its public
 * handlers. Before each test or data row, init builds a new folder fixture, resets the globals and
 * installs scripted message answers; cleanup deletes the windows and checks that the script was
 * used up. The windows the wizard opens are replaced by FakeWindow, which writes the calls it gets
 * to the shared log in calls(). Tests that depend on the security level set it before openWizard,
 * because the wizard builds its tree while it is being constructed.
 */
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"
#include "mainwindow/wizard/WizardTopics.h"
#include "mainwindow/wizard/frmWiz.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace
{

// One log shared by all fake windows, since the loader creates them and a test has no hold on them
// beforehand. init empties it, so entries do not carry over between tests.
QStringList& calls()
{
    static QStringList log;
    return log;
}

// A window the wizard opens: it records the members the wizard calls.
class FakeWindow : public QWidget, public qv::RecordWindowCalls
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    bool addNew() override
    {
        // The object name tells apart the three windows made from this one class, giving entries
        // such as "frmProjects.cmdAdd_Click".
        calls() << objectName() + QStringLiteral(".cmdAdd_Click");
        return true;
    }
    bool create() override
    {
        calls() << objectName() + QStringLiteral(".Create");
        return true;
    }
};

// Both ends are included: range(13, 18) gives six keys, "P13" to "P18".
QStringList range(int from, int to)
{
    QStringList keys;
    for (int i = from; i <= to; ++i)
        keys << QStringLiteral("P%1").arg(i);
    return keys;
}

void closeAllForms()
{
    // The windows are gathered before any is deleted. If deleting one takes another with it, its
    // QPointer turns null and the delete does nothing.
    QList<QPointer<QWidget>> forms;
    for (QWidget* w : qv::OpenForms())
        forms << w;
    for (const QPointer<QWidget>& w : forms)
        delete w.data();
}

QString settingsText()
{
    QFile f(qv::SettingsPath());
    // The marker keeps a missing file apart from an empty one when a comparison fails.
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<no file>");
    return QString::fromLatin1(f.readAll());
}

} // namespace

class TestWizard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qv::RegisterWizardForm();
        // frmCBAnalysis is left unregistered on purpose: linksOpenTheirWindows uses it as the
        // window that cannot be opened.
        for (const char* name : {"frmLookUp", "frmProjects", "frmNewContract"}) {
            qv::RegisterForm(QLatin1String(name), [] { return new FakeWindow; });
        }
    }

    // Runs before every data row too. Level 5 is the default and shows all nineteen topics; tests
    // of other levels overwrite it before opening the wizard.
    void init()
    {
        folder = std::make_unique<qv::test::ProgramFolderFixture>();
        qv::ResetGlobals();
        qv::CurrentUserID = QStringLiteral("bob");
        qv::SecurityLevel = 5;
        messages = std::make_unique<qv::test::ScriptedMessages>();
        calls().clear();
    }

    void cleanup()
    {
        // Deleting a window does not run the wizard's closeEvent, so this writes no start-up
        // setting. The windows go first, while the messages and the folder still exist.
        closeAllForms();
        const int unanswered = messages->unanswered();
        const bool allUsed = messages->allAnswersUsed();
        messages.reset();
        folder.reset();
        // The checks come last because a failing QCOMPARE returns from the function at once, which
        // would skip the clearing up above.
        QCOMPARE(unanswered, 0);
        QVERIFY(allUsed);
    }

    // The rows sit on both sides of each limit: the setup group appears at level 2, and topic 12
    // is added at level 4, so level 3 still has to match level 2.
    void topicsByLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("1") << 1 << QStringList{"P0"} + range(13, 18);
        QTest::newRow("2") << 2 << range(0, 11) + range(13, 18);
        QTest::newRow("3") << 3 << range(0, 11) + range(13, 18);
        QTest::newRow("4") << 4 << range(0, 18);
        QTest::newRow("5") << 5 << range(0, 18);
    }

    void topicsByLevel()
    {
        QFETCH(int, level);
        QFETCH(QStringList, keys);
        qv::SecurityLevel = level;
        qv::frmWiz* wiz = openWizard();
        QVERIFY(wiz);
        QStringList shown;
        // The iterator visits a parent before its children, collapsed or not, so the keys come out
        // in number order and a topic hung under the wrong group would show as a wrong order.
        for (QTreeWidgetItemIterator it(tree(wiz)); *it; ++it)
            shown << (*it)->data(0, Qt::UserRole).toString();
        QCOMPARE(shown, keys);
        // Groups hang their topics under them and start collapsed.
        QTreeWidgetItem* contract = item(wiz, 13);
        QCOMPARE(contract->childCount(), 5);
        QVERIFY(!contract->isExpanded());
        QCOMPARE(contract->text(0), QStringLiteral("Start Contract Process"));
        QCOMPARE(wiz->currentTopic(), 0);
        QCOMPARE(tree(wiz)->currentItem()->text(0), QStringLiteral("Welcome!"));
        QCOMPARE(tree(wiz)->currentItem()->foreground(0).color(), QColor(Qt::red));
        QCOMPARE(wiz->windowTitle(), QStringLiteral("Quorvane - Wizard"));
        QCOMPARE(wiz->findChild<QLabel*>("lblWrk(0)")->text(),
                 QStringLiteral("Quorvane Navigation Wizard"));
    }

    // The rows cover each kind of step: into and out of a group, between siblings, and across
    // topics the level hides. At level 1 topics 1 to 12 are missing, so Next goes from 0 straight
    // to 13 and Previous goes back to 0.
    void nextAndPrevious_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("button"); // 1 Next, 2 Previous
        QTest::addColumn<int>("to");
        QTest::newRow("level 1: welcome, next") << 1 << 0 << 1 << 13;
        QTest::newRow("level 1: process, previous") << 1 << 13 << 2 << 0;
        QTest::newRow("level 3: company, next") << 3 << 11 << 1 << 13;
        QTest::newRow("level 3: process, previous") << 3 << 13 << 2 << 11;
        QTest::newRow("level 5: security, next") << 5 << 12 << 1 << 13;
        QTest::newRow("level 5: look-up, previous") << 5 << 2 << 2 << 1;
        QTest::newRow("level 5: process, previous") << 5 << 13 << 2 << 12;
        QTest::newRow("level 5: setup, next") << 5 << 1 << 1 << 2;
        QTest::newRow("level 5: project, previous") << 5 << 14 << 2 << 13;
        QTest::newRow("level 5: process, next") << 5 << 13 << 1 << 14;
        QTest::newRow("level 5: contracts, next (disabled)") << 5 << 18 << 1 << 18;
        QTest::newRow("level 5: welcome, previous (disabled)") << 5 << 0 << 2 << 0;
    }

    void nextAndPrevious()
    {
        QFETCH(int, level);
        QFETCH(int, from);
        QFETCH(int, button);
        QFETCH(int, to);
        qv::SecurityLevel = level;
        qv::frmWiz* wiz = openWizard();
        QVERIFY(wiz);
        clickTopic(wiz, from);
        QCOMPARE(wiz->currentTopic(), from);
        // Calls the handler directly instead of clicking the button. A click on a disabled button
        // does nothing, so the two rows marked disabled would pass without testing the handler's
        // own limits.
        wiz->cmdAction_Click(button);
        QCOMPARE(wiz->currentTopic(), to);
        QCOMPARE(tree(wiz)->currentItem()->data(0, Qt::UserRole).toString(),
                 QStringLiteral("P%1").arg(to));
    }

    // Goes through the tree with real button clicks, 0 to 18 and back. A disabled button ignores
    // click, so each step also proves that ShowTopic left the button enabled.
    void walkEveryTopic()
    {
        qv::frmWiz* wiz = openWizard();
        QVERIFY(wiz);
        auto* next = wiz->findChild<QPushButton*>("cmdAction(1)");
        auto* previous = wiz->findChild<QPushButton*>("cmdAction(2)");
        QVERIFY(!previous->isEnabled());
        for (int topic = 1; topic <= 18; ++topic) {
            next->click();
            QCOMPARE(wiz->currentTopic(), topic);
            // Only the shown topic is red; its group opened to show it.
            int red = 0;
            for (QTreeWidgetItemIterator it(tree(wiz)); *it; ++it)
                red += (*it)->foreground(0).color() == QColor(Qt::red) ? 1 : 0;
            // A count of two would mean the topic before kept its mark; none would mean the new
            // one was not found.
            QCOMPARE(red, 1);
            if (QTreeWidgetItem* group = item(wiz, topic)->parent())
                QVERIFY(group->isExpanded());
        }
        QVERIFY(!next->isEnabled());
        // The walk forward ended on 18, so the first step back must reach 17.
        for (int topic = 17; topic >= 0; --topic) {
            previous->click();
            QCOMPARE(wiz->currentTopic(), topic);
        }
        QVERIFY(!previous->isEnabled());
        QVERIFY(next->isEnabled());
    }

    void welcomeText_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("setupParagraph");
        QTest::newRow("1") << 1 << false;
        QTest::newRow("2") << 2 << true;
        QTest::newRow("5") << 5 << true;
    }

    void welcomeText()
    {
        QFETCH(int, level);
        QFETCH(bool, setupParagraph);
        const QString text = qv::TopicHelpText(0, level);
        QVERIFY(
            text.startsWith(QLatin1String("Welcome to the Quorvane Navigation Wizard!\r\n\r\n")));
        // The setup paragraph must be missing at level 1 and present from level 2, the first level
        // that sees the setup group.
        QCOMPARE(text.contains(QLatin1String("how to setup the application")), setupParagraph);
        if (setupParagraph) {
            QVERIFY(text.contains(QLatin1String("sample below.\r\rThis wizard will also")));
            QVERIFY(text.endsWith(QLatin1String("Setup Application section.\r\n")));
        } else {
            QVERIFY(text.endsWith(QLatin1String("sample below.\r\r\r\n")));
        }

        qv::SecurityLevel = level;
        qv::frmWiz* wiz = openWizard();
        QVERIFY(wiz);
        const QString shown = wiz->findChild<QLabel*>("lblMsg")->text();
        QVERIFY(!shown.contains(QLatin1Char('\r')));
        // Every break in the source text holds exactly one CR, whether alone or in a CR LF pair,
        // so the label must show as many LFs. The level 1 ending "\r\r\r\n" counts as three on
        // both sides.
        QCOMPARE(shown.count(QLatin1Char('\n')), text.count(QLatin1Char('\r')));
    }

    void helpTexts()
    {
        for (int topic = 0; topic <= qv::kLastTopic; ++topic)
            QVERIFY2(!qv::TopicHelpText(topic, 5).isEmpty(), qPrintable(QString::number(topic)));
        // 19 and -1 are the nearest numbers outside the topics on either side.
        QVERIFY(qv::TopicHelpText(19, 5).isEmpty());
        QVERIFY(qv::TopicHelpText(-1, 5).isEmpty());
        // The doubled spaces and the missing space after "vendors." belong to the expected text;
        // tidying the wording in the topic table would fail these checks.
        QVERIFY(qv::TopicHelpText(11, 5).contains(QLatin1String("application  create a header")));
        QVERIFY(qv::TopicHelpText(16, 5).contains(QLatin1String("vendors.This may be released")));
        QVERIFY(qv::TopicHelpText(12, 5).contains(QLatin1String("set to Admin.  \r\n\r\nIt is")));
    }

    void sectionLineAndLink_data()
    {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("link");
        const QString setup =
            QStringLiteral("This section steps you through setting up the application.");
        const QString process =
            QStringLiteral("This section steps you through the various phases of "
                           "the contract process from start to finish.");
        // The welcome has a link but no section line, while the groups 1 and 13 have a section
        // line but no link. The other rows have both.
        QTest::newRow("welcome") << 0 << QString() << true;
        QTest::newRow("setup") << 1 << setup << false;
        QTest::newRow("look-up") << 2 << setup << true;
        QTest::newRow("security") << 12 << setup << true;
        QTest::newRow("process") << 13 << process << false;
        QTest::newRow("contracts") << 18 << process << true;
    }

    void sectionLineAndLink()
    {
        QFETCH(int, topic);
        QFETCH(QString, section);
        QFETCH(bool, link);
        qv::frmWiz* wiz = openWizard();
        QVERIFY(wiz);
        clickTopic(wiz, topic);
        QCOMPARE(wiz->findChild<QLabel*>("lblWrk(1)")->text(), section);
        // isVisible is true only while the wizard itself is on screen too, which openWizard sees
        // to.
        QCOMPARE(wiz->findChild<QLabel*>("lblLink")->isVisible(), link);
    }

    void sampleLink()
    {
        qv::frmWiz* wiz = openWizard();
        QVERIFY(wiz);
        // The answer has to be queued first, because the box is asked for and answered inside
        // lblLink_Click. The wizard opens on the welcome, whose link shows this box.
        messages->answer(qv::vbOK);
        wiz->lblLink_Click();
        QCOMPARE(messages->boxes().size(), 1);
        QCOMPARE(messages->boxes()[0].text,
                 QStringLiteral("By clicking on this link, \r\nthe screen associated for this "
                                "section will load."));
        QCOMPARE(messages->boxes()[0].title, QStringLiteral("Sample Load"));
        QCOMPARE(messages->boxes()[0].style, int(qv::vbInformation | qv::vbOKOnly));
    }

    void linksOpenTheirWindows()
    {
        qv::frmWiz* wiz = openWizard();
        QVERIFY(wiz);
        clickTopic(wiz, 2);
        wiz->lblLink_Click();
        QWidget* lookUp = qv::FindOpenForm(QStringLiteral("frmLookUp"));
        QVERIFY(lookUp && lookUp->isVisible());
        // Topic 2 just opens its window, so the log stays empty; topic 14 below also starts a
        // record.
        QVERIFY(calls().isEmpty());

        clickTopic(wiz, 14);
        wiz->lblLink_Click();
        QVERIFY(qv::FindOpenForm(QStringLiteral("frmProjects"))->isVisible());
        QCOMPARE(calls(), QStringList{"frmProjects.cmdAdd_Click"});

        // The new-contract window starts its contract itself, unshown here.
        clickTopic(wiz, 18);
        wiz->lblLink_Click();
        QVERIFY(!qv::FindOpenForm(QStringLiteral("frmNewContract"))->isVisible());
        QCOMPARE(calls(), (QStringList{"frmProjects.cmdAdd_Click", "frmNewContract.Create"}));

        // A window that cannot be opened starts nothing.
        clickTopic(wiz, 15);
        wiz->lblLink_Click();
        QVERIFY(!qv::FindOpenForm(QStringLiteral("frmCBAnalysis")));
        // Still the two entries from topics 14 and 18: the window that failed to open added none.
        QCOMPARE(calls().size(), 2);
        // The wizard stays open beside them, a window of its own.
        QVERIFY(wiz->isVisible());
        QVERIFY(wiz->isWindow() && !wiz->parentWidget());
    }

    // The rows named missing store nothing beforehand and must find the box ticked. "yes" is not
    // "TRUE" in any case, so it opens unticked and is written back as FALSE even though nobody
    // touched the box.
    void startupBox_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<QString>("written");
        QTest::newRow("missing, kept") << "" << true << false << "TRUE";
        QTest::newRow("missing, cleared") << "" << true << true << "FALSE";
        QTest::newRow("true in small letters") << "true" << true << false << "TRUE";
        QTest::newRow("FALSE, ticked") << "FALSE" << false << true << "TRUE";
        QTest::newRow("other value") << "yes" << false << false << "FALSE";
    }

    void startupBox()
    {
        QFETCH(QString, stored);
        QFETCH(bool, checked);
        QFETCH(bool, toggle);
        QFETCH(QString, written);
        if (!stored.isEmpty())
            qv::WriteIniValue(QStringLiteral("MAINWIN"), QStringLiteral("LoadWizard"), stored);
        // A QPointer, because closing destroys the wizard and the test then checks that it is
        // gone.
        QPointer<qv::frmWiz> wiz = openWizard();
        QVERIFY(wiz);
        auto* box = wiz->findChild<QCheckBox*>("chkMaster");
        QCOMPARE(box->isChecked(), checked);
        if (toggle)
            box->click();
        wiz->findChild<QPushButton*>("cmdAction(0)")->click();
        // The closed window is deleted through a posted event. The test does not return to an
        // event loop, so that event is delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!wiz);
        // Compares the whole file, so a second section, a repeated entry or other line ends would
        // fail as well.
        QCOMPARE(settingsText(), QStringLiteral("[MAINWIN]\r\nLoadWizard=%1\r\n").arg(written));
        // The next opening builds a new wizard.
        QVERIFY(openWizard());
    }

    // Follows the link through one full cycle: black at rest, blue on a move, red on a press, blue
    // again on release, and black once the mouse moves over the help text. The order matters, as
    // each colour change starts from the one before.
    void linkColours()
    {
        qv::frmWiz* wiz = openWizard();
        QVERIFY(wiz);
        auto* link = wiz->findChild<QLabel*>("lblLink");
        auto* message = wiz->findChild<QLabel*>("lblMsg");
        QCOMPARE(wiz->linkColor(), 0x000000u);
        mouse(link, QEvent::MouseMove, Qt::NoButton);
        QCOMPARE(wiz->linkColor(), 0xFF0000u);
        // Stored colours hold blue in the high byte and red in the low one, so 0xFF0000 has to
        // come out as pure blue.
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        mouse(link, QEvent::MouseButtonPress, Qt::LeftButton);
        QCOMPARE(wiz->linkColor(), 0x0000FFu);
        // The release counts as a click on the welcome's link, which puts up the sample box, so an
        // answer must be waiting.
        messages->answer(qv::vbOK);
        mouse(link, QEvent::MouseButtonRelease, Qt::LeftButton);
        QCOMPARE(wiz->linkColor(), 0xFF0000u);
        QCOMPARE(messages->boxes().size(), 1);
        mouse(message, QEvent::MouseMove, Qt::NoButton);
        QCOMPARE(wiz->linkColor(), 0x000000u);
    }

    void topicCaptionsReadWhole_data()
    {
        QTest::addColumn<int>("topic");
        QTest::newRow("Cost-Benefit/Risk Analysis") << 15;
        QTest::newRow("Request For Proposal (RFP)") << 16;
        QTest::newRow("Company Information") << 11;
        QTest::newRow("Start Contract Process") << 13;
    }

    // At the wizard's own size a topic's caption is whole: the list is wide
    // enough for it, or scrolls sideways far enough to show all of it.
    void topicCaptionsReadWhole()
    {
        QFETCH(int, topic);
        qv::frmWiz* wiz = openWizard();
        QVERIFY(wiz);
        QVERIFY(QTest::qWaitForWindowExposed(wiz));
        QTreeWidget* list = tree(wiz);
        QTreeWidgetItem* node = item(wiz, topic);
        QVERIFY(node);
        // A row inside a collapsed group has no rectangle to measure, so every group above it is
        // opened first.
        for (QTreeWidgetItem* p = node->parent(); p; p = p->parent())
            p->setExpanded(true);
        list->scrollToItem(node);
        const QFontMetrics metrics(node->font(0));
        const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list);
        // The caption's own width plus the style's margin and one pixel on both sides; with a
        // margin of 2 that adds 6 pixels.
        const int needed = metrics.horizontalAdvance(node->text(0)) + 2 * (margin + 1);
        // Retries for a while, because the tree may settle its column width only after events have
        // been handled.
        QTRY_VERIFY2(list->visualItemRect(node).width() >= needed,
                     qPrintable(QStringLiteral("%1 of %2 pixels")
                                    .arg(list->visualItemRect(node).width())
                                    .arg(needed)));
        QScrollBar* sideways = list->horizontalScrollBar();
        sideways->setValue(sideways->maximum());
        // With the list scrolled fully to the right, the caption's end must lie inside the visible
        // part. When everything fits, the maximum is 0 and the same check holds unscrolled.
        QVERIFY(list->visualItemRect(node).x() + needed <= list->viewport()->width());
        // Saves a picture of the wizard for each row, but just when the variable names a folder.
        if (const QString dir = qEnvironmentVariable("QV_GRAB_DIR"); !dir.isEmpty())
            wiz->grab().save(dir + QStringLiteral("/wizard-%1.png").arg(topic));
    }

private:
    // Opens the wizard through the loader, as the program does, and returns null if that fails;
    // callers check the result before using it.
    qv::frmWiz* openWizard()
    {
        if (qv::LoadForm(QStringLiteral("frmWiz"), true) != 1)
            return nullptr;
        return qobject_cast<qv::frmWiz*>(qv::FindOpenForm(QStringLiteral("frmWiz")));
    }

    static QTreeWidget* tree(qv::frmWiz* wiz) { return wiz->findChild<QTreeWidget*>("trvUser"); }

    // Looks a topic up by its key, so tests do not depend on its place in the tree. Returns null
    // for a topic the level hides.
    static QTreeWidgetItem* item(qv::frmWiz* wiz, int topic)
    {
        for (QTreeWidgetItemIterator it(tree(wiz)); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QStringLiteral("P%1").arg(topic))
                return *it;
        return nullptr;
    }

    static void clickTopic(qv::frmWiz* wiz, int topic)
    {
        QTreeWidgetItem* node = item(wiz, topic);
        QVERIFY(node);
        // Does what a mouse click does: the current item changes first, then itemClicked follows.
        // For topic 0 just after opening, the item is already current, so the second signal alone
        // reaches the wizard.
        tree(wiz)->setCurrentItem(node);
        emit tree(wiz)->itemClicked(node, 0);
    }

    static void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button)
    {
        // A point just inside the widget's corner, so a release there counts as being on the link.
        const QPointF at(2, 2);
        // The buttons argument tells which ones are still down after the event, so it is empty for
        // a release while the released button is named separately.
        QMouseEvent event(type, at, w->mapToGlobal(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                             : Qt::MouseButtons(button),
                          Qt::NoModifier);
        // sendEvent delivers at once and passes through the wizard's event filter, so the new
        // colour can be checked on the next line.
        QApplication::sendEvent(w, &event);
    }

    // Both are made anew by init and dropped by cleanup, so each data row has its own.
    std::unique_ptr<qv::test::ProgramFolderFixture> folder;
    std::unique_ptr<qv::test::ScriptedMessages> messages;
};

// Both Q_OBJECT classes are declared in a .cpp, so the code moc generates for them has to be
// included at its end.
QTEST_MAIN(TestWizard)
#include "tst_wizard.moc"
