/*
 * Drives the Vokt import/export wizard through its three tasks against a test database and files
 * in the program folder. Each walk picks a task, steps with Next and Back, and checks which frame
 * shows, which buttons are enabled and what ends up in the labels, the database or the written
 * file. Handlers are called directly instead of through mouse clicks, and replies to message boxes
 * and file dialogs are set through messages_ before the click that needs them. Two large-file
 * tests also put a time limit on the import.
 */
#include "BidFixture.h"
#include "bids/frmVokt.h"
#include "core/loader/WindowLoader.h"
#include "platform/ProgramFolder.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace qv;

namespace
{

// Indexes for cmdAction() and cmdAction_Click(). The numbers must match the form's own button
// indexes, which have gaps here.
enum { FileButton = 0, Action = 1, AddBids = 3, Next = 5, Back = 6, AddVendor = 7 };

// Selects by key, not by position, so the tests don't depend on where a row stands in the list. A
// missing key is recorded as a failure, but QFAIL returns only from this helper: the calling test
// runs on with the old selection.
void choose(frmVokt* w, const QString& key)
{
    LookupCombo* c = w->cmbInput();
    for (int i = 0; i < c->rowCount(); ++i)
        if (c->rowKey(i) == key) {
            c->setSelectedIndex(i);
            return;
        }
    QFAIL(qPrintable("no row keyed " + key));
}

// Starts at row 1 because row 0 stands for no choice; exportWalk selects it to clear the proposal
// again.
QStringList rowKeys(const LookupCombo* c)
{
    QStringList keys;
    for (int i = 1; i < c->rowCount(); ++i)
        keys << c->rowKey(i);
    return keys;
}

} // namespace

class TestFrmVokt : public test::BidTestBase
{
    Q_OBJECT

private slots:
    // Runs once before all tests, so that opensOnTheFirstStep can load the form by its name.
    void initTestCase() { RegisterVoktForm(); }
    void init() { start(); }
    void cleanup()
    {
        // Deletes forms opened through LoadForm, also after a failed test. They must go before
        // stop() ends the fixture they were opened under. Forms declared as locals in a test are
        // already destroyed by now.
        for (QWidget* w : OpenForms())
            delete w;
        stop();
    }

    void opensOnTheFirstStep()
    {
        QV_BID_DATA();
        QCOMPARE(int(LoadForm("frmVokt", true)), 1);
        auto* w = qobject_cast<frmVokt*>(FindOpenForm("frmVokt"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Vokt Import/Export"));
        QVERIFY(w->optInput(0)->isChecked());
        QCOMPARE(w->optInput(0)->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(w->optInput(1)->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(w->visibleFrame(), 0);
        QVERIFY(!w->cmdAction(Back)->isEnabled());
        QVERIFY(w->cmdAction(Next)->isEnabled());
        QCOMPARE(w->lblText(0)->text(), QStringLiteral("No Proposal Selected"));
        QCOMPARE(w->txtInput()->text(), ProgramPath("vendor_extract.dat"));
        QCOMPARE(w->cmdAction(Next)->accessibleName(), QStringLiteral("Next"));
        // Back on the first step changes nothing.
        w->cmdAction_Click(Back);
        QCOMPARE(w->visibleFrame(), 0);
    }

    void exportWalk()
    {
        QV_BID_DATA();
        // The space in this number matters: the default file name further down is expected without
        // it.
        QVERIFY(
            ExecuteSQL("insert into proposals (proposal_number, title) values ('AB 12', 'Roads')"));
        frmVokt w;
        // Option 2 is the export, option 1 the import of bids and option 0 the vendor information.
        // An export visits the frames in the order 0, 2, 1, as the proposal must be known before
        // there is anything to write.
        w.optInput_Click(2);
        QCOMPARE(w.cmdAction(Action)->text(), QStringLiteral("&Export"));
        QVERIFY(w.cmdAction(Next)->isEnabled());
        w.cmdAction_Click(Next);
        QCOMPARE(w.visibleFrame(), 2);
        QVERIFY(!w.cmdAction(Next)->isEnabled());
        QCOMPARE(rowKeys(w.cmbInput()), (QStringList{"P-2", "P'1", "AB 12"}));
        choose(&w, "AB 12");
        QCOMPARE(w.lblText(0)->text(), QStringLiteral("AB 12"));
        // The default name is the proposal number without its space plus "Bid.dat", so "AB 12"
        // gives AB12Bid.dat.
        QCOMPARE(w.txtInput()->text(), ProgramPath("AB12Bid.dat"));
        QVERIFY(w.cmdAction(Next)->isEnabled());
        w.cmbInput()->setSelectedIndex(0);
        QCOMPARE(w.lblText(0)->text(), QStringLiteral("No Proposal Selected"));
        QCOMPARE(w.txtInput()->text(), ProgramPath("ProposalBid.dat"));
        QVERIFY(!w.cmdAction(Next)->isEnabled());

        // A number with an apostrophe shows that quoting holds in the queries as well as in the
        // file name.
        choose(&w, "P'1");
        w.cmdAction_Click(Next);
        QCOMPARE(w.visibleFrame(), 1);
        QVERIFY(w.cmdAction(Action)->isEnabled());
        w.cmdAction_Click(Action);
        QCOMPARE(w.lblGuid(1)->text(), QStringLiteral("Export successful!"));
        QVERIFY(!w.cmdAction(Next)->isEnabled()); // the last step
        // Reads the file back from disk and decrypts the bytes in place. Only the start of the
        // text is compared, so whatever follows the header is left unchecked.
        QByteArray bytes = test::ReadRaw(ProgramPath("P'1Bid.dat"));
        QVERIFY(clsBlowfish().DecryptByte(bytes, bids::kDefaultBidFileKey));
        QVERIFY(ansi::decode(bytes).startsWith("VOKT\r\n" + test::kOrigin +
                                               "\r\nP'1~~O'Hara mains\r\r\n"));
    }

    void bidWalk()
    {
        QV_BID_DATA();
        // The header line names the kind of file, and the third line holds proposal and vendor
        // name, split by "~~". Bid lines follow, with the line item number first. Item 3 comes
        // before item 1, and one value has spaces around it, to show that the list keeps the
        // file's order and the number is still read.
        test::WriteBidFile(ProgramPath("electronicbid.dat"),
                           "VOKTLINE\r\n" + test::kOrigin +
                               "\r\nP'1~~O'Brien Supply\r\n3, 1500.5 ,30\r\n1,TBD,2\r\n");
        frmVokt w;
        w.optInput_Click(1);
        w.cmdAction_Click(Next);
        QCOMPARE(w.visibleFrame(), 1);
        QVERIFY(w.cmdAction(Action)->isEnabled());
        QVERIFY(!w.cmdAction(Next)->isEnabled());
        w.cmdAction_Click(Action);
        QCOMPARE(w.lblGuid(1)->text(), QStringLiteral("Import successful!"));
        QCOMPARE(w.lblText(0)->text(), QStringLiteral("P'1"));
        QCOMPARE(w.lblText(1)->text(), QStringLiteral("O'Brien Supply"));
        QCOMPARE(w.lsvGrid()->topLevelItemCount(), 2);
        // The expected text is built with the same locale formatting, so the check doesn't depend
        // on the machine's decimal separator.
        QCOMPARE(w.lsvGrid()->topLevelItem(0)->text(1), QLocale().toString(1500.5, 'f', 2));
        QCOMPARE(w.lsvGrid()->topLevelItem(1)->text(1), QStringLiteral("TBD"));
        QVERIFY(w.cmdAction(Next)->isEnabled());
        w.cmdAction_Click(Next);
        QCOMPARE(w.visibleFrame(), 2);
        w.cmdAction_Click(Next);
        QCOMPARE(w.visibleFrame(), 3);
        QVERIFY(w.cmdAction(AddBids)->isEnabled());
        // No vendor chosen: the wizard goes back to the vendor list.
        messages_->answer(vbOK);
        w.cmdAction_Click(AddBids);
        QCOMPARE(messages_->boxes().last().title, QStringLiteral("Missing Vendor"));
        QCOMPARE(w.visibleFrame(), 2);
        choose(&w, "1");
        w.cmdAction_Click(Next);
        messages_->answer(vbOK);
        w.cmdAction_Click(AddBids);
        QCOMPARE(messages_->boxes().last().text,
                 QStringLiteral("Line Item Bids added to Proposal."));
        // "TBD" is listed as written but stored as 0, so "1,TBD,2" becomes "P'1|1|1|0|2", where
        // the second field is the chosen vendor.
        QCOMPARE(test::StoredBids(), (QStringList{"P'1|1|1|0|2", "P'1|1|3|1500.5|30"}));
    }

    // A vendor file naming no proposal takes the detour through the
    // proposal list; Back skips it once a proposal is known.
    void vendorInformationDetour()
    {
        QV_BID_DATA();
        test::WriteBidFile(ProgramPath("vendor_extract.dat"),
                           "VOKTVENDOR\r\n~~Smith Supply\r\nvendor_experience\r\n" +
                               bids::kNewField + "\r\nTen years");
        frmVokt w;
        // No option is clicked first, because option 0 is already checked when the form opens.
        w.cmdAction_Click(Next);
        QCOMPARE(w.visibleFrame(), 1);
        QVERIFY(!w.cmdAction(Next)->isEnabled()); // no vendor name read yet
        w.cmdAction_Click(Action);
        QCOMPARE(w.lblGuid(1)->text(),
                 QStringLiteral("Vendor Header Information read successfully!"));
        QCOMPARE(w.lblText(0)->text(), QStringLiteral("No Proposal Number in Vendor File."));
        QCOMPARE(w.lblText(1)->text(), QStringLiteral("Smith Supply"));
        w.cmdAction_Click(Next);
        // The same combo serves the proposal list and the vendor list, so the step index is
        // checked to tell them apart.
        QCOMPARE(w.stepIndex(), 2);
        QCOMPARE(rowKeys(w.cmbInput()), (QStringList{"P-2", "P'1"}));
        QVERIFY(!w.cmdAction(Next)->isEnabled());
        choose(&w, "P'1");
        QVERIFY(w.cmdAction(Next)->isEnabled());
        w.cmdAction_Click(Next);
        QCOMPARE(w.stepIndex(), 3);
        QCOMPARE(w.lblText(0)->text(), QStringLiteral("P'1"));
        QCOMPARE(rowKeys(w.cmbInput()), (QStringList{"1", "2"}));
        // The proposal is now known, so both directions pass over step 2: Back goes from 3 to 1
        // and Next from 1 to 3.
        w.cmdAction_Click(Back);
        QCOMPARE(w.stepIndex(), 1);
        w.cmdAction_Click(Next);
        QCOMPARE(w.stepIndex(), 3);
        choose(&w, "2");
        w.cmdAction_Click(Next);
        QCOMPARE(w.visibleFrame(), 4);
        QVERIFY(!w.cmdAction(Next)->isEnabled());
        messages_->answer(vbOK);
        w.cmdAction_Click(AddVendor);
        QCOMPARE(messages_->boxes().last().title, QStringLiteral("Success"));
        QCOMPARE(GetSingleValue("select vendor_experience from vendor_proposals where "
                                "vendor_number = 2 and proposal_number = 'P''1'"),
                 QStringLiteral("Ten years"));
    }

    // Two million bid lines for a proposal of three items: refused with
    // its message before a row is listed, in moments; nothing to store.
    void aHugeBidFileIsRefusedBeforeListing()
    {
        QV_BID_DATA();
        QString plain = "VOKTLINE\r\n" + test::kOrigin + "\r\nP'1~~O'Brien Supply\r\n";
        // 14 is the longest line: up to seven digits plus the seven characters of ",5,30" and its
        // line end. Reserving that much avoids regrowing the string in the loop.
        plain.reserve(plain.size() + 2000000 * 14);
        for (int i = 1; i <= 2000000; ++i)
            plain += QString::number(i) + QStringLiteral(",5,30\r\n");
        test::WriteBidFile(ProgramPath("electronicbid.dat"), plain);
        plain.clear();
        frmVokt w;
        w.optInput_Click(1);
        w.cmdAction_Click(Next);
        messages_->answer(vbOK);
        QElapsedTimer clock;
        // Started after the file is built, so the 20-second limit covers the import alone.
        clock.start();
        w.cmdAction_Click(Action);
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
        const QString message = "Invalid Vokt File.\r\nThe file holds more Line Item Bids than "
                                "Proposal #P'1 has line items (3).";
        QCOMPARE(messages_->boxes().last().text, message);
        QCOMPARE(messages_->boxes().last().title, QStringLiteral("Error in File"));
        QCOMPARE(w.lblGuid(1)->text(), message);
        QCOMPARE(w.lsvGrid()->topLevelItemCount(), 0);
        QVERIFY(!w.cmdAction(Next)->isEnabled());
        QVERIFY(!w.cmdAction(AddBids)->isEnabled());
        QVERIFY(test::StoredBids().isEmpty());
    }

    // A file at the size cap: a bid for each of the 32,767 line items a
    // proposal can have, and millions of lines that are no bids. It is read
    // and listed in seconds.
    void aFileAtTheSizeCapIsListedInSeconds()
    {
        QV_BID_DATA();
        // Adds items 4 to 32767, which is 32,764 rows; with the three already there the proposal
        // reaches 32,767.
        QVERIFY(ExecuteSQL("with recursive n(i) as (select 4 union all select i + 1 from n where "
                           "i < 32767) insert into proposal_line_items (proposal_number, line_no) "
                           "select 'P''1', i from n"));
        QCOMPARE(GetSingleValue("select count(*) from proposal_line_items where proposal_number "
                                "= 'P''1'"),
                 QStringLiteral("32767"));
        QString plain = "VOKTLINE\r\n" + test::kOrigin + "\r\nP'1~~O'Brien Supply\r\n";
        const qsizetype cap = clsBlowfish::kMaxFileSize - 16; // room for the cipher's header
        plain.reserve(cap);
        // Counts down so that file order and numeric order differ: the first row listed must be
        // item 32767 and the last, at index 32766, item 1.
        for (int i = 32767; i >= 1; --i)
            plain += QString::number(i) + QStringLiteral(", 1234.5 ,30\r\n");
        // The first field is no number, so the line must be skipped without counting as a bid or
        // failing the import.
        const QString skipped = QStringLiteral("x,1,2\r\n");
        while (plain.size() + skipped.size() <= cap)
            plain += skipped;
        test::WriteBidFile(ProgramPath("electronicbid.dat"), plain);
        plain.clear();
        QVERIFY(QFileInfo(ProgramPath("electronicbid.dat")).size() <= clsBlowfish::kMaxFileSize);
        // The filler is seven characters long, so the text ends at most six short of its limit.
        // This lower bound proves that the file really is close to the cap.
        QVERIFY(QFileInfo(ProgramPath("electronicbid.dat")).size() >
                clsBlowfish::kMaxFileSize - 32);

        frmVokt w;
        w.optInput_Click(1);
        w.cmdAction_Click(Next);
        QElapsedTimer clock;
        clock.start();
        w.cmdAction_Click(Action);
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(w.lblGuid(1)->text(), QStringLiteral("Import successful!"));
        QCOMPARE(w.lsvGrid()->topLevelItemCount(), 32767);
        QCOMPARE(w.lsvGrid()->topLevelItem(0)->text(0), QLocale().toString(32767));
        QCOMPARE(w.lsvGrid()->topLevelItem(32766)->text(1), QLocale().toString(1234.5, 'f', 2));
        QVERIFY(w.cmdAction(Next)->isEnabled());
    }

    // The task column is the option index, and the action column tells whether the Action button
    // should be enabled afterwards.
    void browseForFile_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("action");
        const QString dir = QDir::tempPath();
        QTest::newRow("cancelled") << 2 << ""
                                   << "" << false;
        // An export may name a file that doesn't exist yet, while an import of a missing file
        // keeps the path but leaves Action disabled. The last row relies on there being no
        // none.dat in the temp directory.
        QTest::newRow("no dot gets .dat") << 2 << dir + "/bids" << dir + "/bids.dat" << true;
        QTest::newRow("missing file to import")
            << 1 << dir + "/none.dat" << dir + "/none.dat" << false;
    }

    void browseForFile()
    {
        QFETCH(int, task);
        QFETCH(QString, chosen);
        QFETCH(QString, path);
        QFETCH(bool, action);
        QV_BID_DATA();
        frmVokt w;
        w.optInput_Click(task);
        messages_->answerFile(chosen);
        w.cmdAction_Click(FileButton);
        QCOMPARE(w.txtInput()->text(), path);
        QCOMPARE(w.filePath(), path);
        QCOMPARE(w.cmdAction(Action)->isEnabled(), action);
    }
};

// The class is declared in a source file, so its moc output has to be included below for Q_OBJECT
// to link.
QTEST_MAIN(TestFrmVokt)
#include "tst_frmvokt.moc"
