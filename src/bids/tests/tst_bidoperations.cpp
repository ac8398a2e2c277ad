/*
 * Runs the export and import operations against a real database and real files, and compares the
 * returned status, the message boxes, the stored rows and the bytes on disk. Helpers build the
 * plain text, test::WriteBidFile turns it into an encrypted file, and ImportBidFile or
 * ImportVendorFile reads it back; AddBids then stores what ImportBidFile delivered. The folder and
 * the message recorder, folder_ and messages_, come from the base class. Answers to boxes are
 * queued in order before the call that raises them, so a test must know how many boxes to expect.
 */
#include "BidFixture.h"
#include "bids/BidOperations.h"
#include "core/Settings.h"
#include "platform/ProfileFile.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

using namespace qv;
using namespace qv::bids;

namespace
{

// Returns plain text in the bid layout, closed with CR LF. The default proposal and vendor both
// contain an apostrophe, so that names which need quoting in SQL pass through the tests as a
// matter of course.
QString bidFile(const QStringList& bidLines, const QString& origin = test::kOrigin,
                const QString& header = QStringLiteral("P'1~~O'Brien Supply"))
{
    return (QStringList{"VOKTLINE", origin, header} + bidLines).join("\r\n") + "\r\n";
}

// Adds no closing line end or separator, so the last value is ended by the end of the text.
QString vendorFile(const QString& header, const QStringList& rest)
{
    return (QStringList{"VOKTVENDOR", header} + rest).join("\r\n");
}

const QString F = kNewField;

// A bid file for P'1 with `count` bid lines.
QString hugeBidFile(int count)
{
    QString text = bidFile({});
    // A line with a seven-digit number, such as 1000000,5,30 and its CR LF, takes 14 characters.
    // Shorter numbers take fewer, so up to 9,999,999 lines fit without the string growing again.
    text.reserve(text.size() + qsizetype(count) * 14);
    for (int i = 1; i <= count; ++i)
        text += QString::number(i) + QStringLiteral(",5,30\r\n");
    return text;
}

} // namespace

// The tests share no rows: what one of them needs beyond the common data it inserts itself, after
// QV_BID_DATA.
class TestBidOperations : public test::BidTestBase
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each run of a test, and every row of a table is
    // a run of its own. Cleanup also follows a failed check.
    void init() { start(); }
    void cleanup() { stop(); }

    // The export decrypts, on a fresh cipher object, to the layout: items
    // in line order, look-ups as descriptions without commas, numbers in
    // plain decimal whatever the locale. No plain text reaches the disk.
    void exportWritesTheLayout()
    {
        QV_BID_DATA();
        const QLocale before;
        // German writes 1.5 as 1,5, and that comma would split the field in two. If a number were
        // formatted with the default locale, the comparison with the layout below would fail.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString path = folder_->file("P1Bid.dat");
        int steps = 0;
        // The progress callback is expected once per line item, counting 1, 2, 3 of 3. A failed
        // check inside the lambda returns from the lambda alone, so the number of calls is
        // compared again afterwards.
        const Status s = ExportFile("P'1", "O'Hara mains", path, [&](int done, int total) {
            ++steps;
            QCOMPARE(total, 3);
            QCOMPARE(done, steps);
        });
        // The locale goes back before the first check of this slot, because a failed check returns
        // at once and would leave German set for the tests that follow.
        QLocale::setDefault(before);
        QVERIFY(s.ok);
        QCOMPARE(s.text, QStringLiteral("Export successful!"));
        QVERIFY(s.blue);
        QCOMPARE(steps, 3);
        QVERIFY(messages_->boxes().isEmpty());
        // No file with the extension fil may remain in the folder beside the export.
        QCOMPARE(QDir(folder_->path()).entryList({"*.fil"}), QStringList());

        QByteArray bytes = test::ReadRaw(path);
        // Decrypts in place, so from here on bytes holds the plain text. The new object carries
        // over nothing from the one that encrypted.
        QVERIFY(clsBlowfish().DecryptByte(bytes, kDefaultBidFileKey));
        const QString expected =
            QStringList{"VOKT",
                        test::kOrigin,
                        "P'1~~O'Hara mains\r",
                        kNewRecord,
                        "1,Pipes copper,Pipes fittings,,Yes,No,1.5,Feet,1234.5,30,Days",
                        F,
                        "first",
                        "second",
                        "third",
                        F,
                        "Deliver to O'Hara",
                        F,
                        kNewRecord,
                        "2,Gravel,,,No,No,,,,,",
                        F,
                        "",
                        F,
                        "",
                        F,
                        kNewRecord,
                        "3,Valve,,Goods,No,Yes,2,,99.95,5,Days",
                        F,
                        "One line",
                        F,
                        "",
                        F,
                        ""}
                .join("\r\n");
        // The file holds ANSI bytes rather than UTF-16, so they are decoded before the comparison.
        QCOMPARE(ansi::decode(bytes), expected);
    }

    // Refused exports write nothing and leave an existing target as it was.
    void exportRefusals_data()
    {
        QTest::addColumn<QString>("proposal");
        // Either an SQL statement to run first, or the word fault and a number for the simulated
        // write failure. An empty string changes nothing.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("box");
        // The first answer permits the overwriting and the second closes the error box. The
        // missing line items are noticed after the user has agreed, which is why the older file
        // must still be intact.
        QTest::newRow("no line items")
            << "P-2"
            << "" << QList<int>{vbYes, vbOK} << "Export Failed: No Line Items found for Proposal."
            << "No Line Items found for Proposal #P-2.";
        // A refusal by the user is not an error: there is no second box, and the status text stays
        // empty.
        QTest::newRow("overwrite refused") << "P'1"
                                           << "" << QList<int>{vbNo} << ""
                                           << "";
        QTest::newRow("no company") << "P'1"
                                    << "delete from company" << QList<int>{vbYes, vbOK} << ""
                                    << "Please contact the system administrator to populate "
                                       "the Company table.\r\nYou will not be able to Import or "
                                       "Export a file until this is done.";
        // The remark is a followed by a separator line, which would end the field early when the
        // file is read. The expected box text is just its beginning, enough to name the item.
        QTest::newRow("separator in remarks")
            << "P'1"
            << "update proposal_line_items set external_remarks = 'a\r\n" + kNewField +
                   "' where line_no = 2"
            << QList<int>{vbYes, vbOK} << "Export Failed!"
            << "Line item 2 (Gravel)";
        // A full disk while the file is written: one box names the file.
        QTest::newRow("full disk") << "P'1"
                                   << "fault 0" << QList<int>{vbYes, vbOK} << "Export Failed!"
                                   << "ErrNo: 75";
        QTest::newRow("full disk mid-file")
            << "P'1"
            << "fault 100" << QList<int>{vbYes, vbOK} << "Export Failed!"
            << "ErrNo: 75";
    }

    void exportRefusals()
    {
        QFETCH(QString, proposal);
        QFETCH(QString, setup);
        QFETCH(QList<int>, answers);
        QFETCH(QString, status);
        QFETCH(QString, box);
        QV_BID_DATA();
        const bool fault = setup.startsWith("fault ");
        // The prefix "fault " is six characters long, so mid(6) turns "fault 100" into 100.
        if (fault)
            injectWriteFault("old.dat", setup.mid(6).toLongLong());
        else if (!setup.isEmpty())
            QVERIFY(ExecuteSQL(setup));
        const QString path = folder_->file("old.dat");
        // The target has to exist beforehand, or there would be no question about overwriting and
        // nothing to compare at the end.
        test::WriteRaw(path, "an older file");
        for (int a : answers)
            messages_->answer(a);
        const Status s = ExportFile(proposal, "T", path);
        // Cleared before any check, since a failed check would leave the slot with the fault still
        // set.
        clearWriteFault();
        if (fault) {
            // One question about overwriting and one error box, so the failure is reported once
            // and not again by each caller on the way up.
            QCOMPARE(messages_->boxes().size(), 2);
            QVERIFY2(messages_->boxes().last().text.contains(
                         "The file \"" + QDir::toNativeSeparators(path) +
                         "\" could not be written: No space left on device."),
                     qPrintable(messages_->boxes().last().text));
            // The pattern also matches names that merely contain old.dat, and hidden files are
            // included, so a partly written companion file would show up here.
            QCOMPARE(QDir(folder_->path()).entryList({"*old.dat*"}, QDir::Files | QDir::Hidden),
                     QStringList{"old.dat"});
        }
        QVERIFY(!s.ok);
        QCOMPARE(s.text, status);
        QCOMPARE(messages_->boxes().first().title, QStringLiteral("Overwrite File?"));
        if (!box.isEmpty())
            QVERIFY(messages_->boxes().last().text.startsWith(box));
        // An answer left over would mean that a box expected by the row never appeared.
        QVERIFY(messages_->allAnswersUsed());
        QCOMPARE(test::ReadRaw(path), QByteArray("an older file"));
    }

    // A bid file read and stored; a later file updates its lines and keeps
    // the others; unknown lines and periods that do not fit are named.
    void bidsReadAndStored()
    {
        QV_BID_DATA();
        const QString path = folder_->file("electronicbid.dat");
        // Six lines give three bids, for items 3, 1 and 2. The blank line and the one starting
        // with x are not bids.
        test::WriteBidFile(path, bidFile({"3, 1500.5 ,30", "", "x,1,2", "1,TBD,soon", "2,10,1"}));
        BidFile file;
        Status s = ImportBidFile(path, file);
        QVERIFY(s.ok);
        QCOMPARE(s.text, QStringLiteral("Import successful!"));
        QCOMPARE(file.proposal, QStringLiteral("P'1"));
        QCOMPARE(file.vendor, QStringLiteral("O'Brien Supply"));
        QCOMPARE(file.bids.size(), 3);
        messages_->answer(vbOK);
        QVERIFY(AddBids(file.proposal, "1", file.bids).stored);
        QCOMPARE(messages_->boxes().last().text,
                 QStringLiteral("Line Item Bids added to Proposal."));
        // A stored row reads proposal, vendor, line, amount, period. The texts TBD and soon were
        // stored as 0 and 0, and the rows come back in line order, not in the order of the file.
        QCOMPARE(test::StoredBids(),
                 (QStringList{"P'1|1|1|0|0", "P'1|1|2|10|1", "P'1|1|3|1500.5|30"}));

        // Six bid lines need six line items: a file holds one bid per item at most.
        QVERIFY(ExecuteSQL("insert into proposal_line_items (proposal_number, line_no) values "
                           "('P''1', 4), ('P''1', 5), ('P''1', 6)"));
        test::WriteBidFile(
            path, bidFile({"2,20,2", "9,5,5", "3,7,99999", "2,25,3", "1e300,1,1", "2.5,1,1"}));
        QVERIFY(ImportBidFile(path, file).ok);
        messages_->answer(vbOK);
        QVERIFY(AddBids(file.proposal, "1", file.bids).stored);
        const QString box = messages_->boxes().last().text;
        QVERIFY(box.startsWith("Line Item Bids added to Proposal."));
        QVERIFY(box.contains("Line 9: not a line item of the proposal"));
        QVERIFY(box.contains("Line 3: the completion period is too large"));
        QVERIFY(box.contains("Line 1e300: not a line item of the proposal"));
        QVERIFY(box.contains("Line 2.5: not a line item of the proposal"));
        QCOMPARE(test::StoredBids(),
                 (QStringList{"P'1|1|1|0|0", "P'1|1|2|25|3", "P'1|1|3|1500.5|30"}));
    }

    // A bid file holds at most one bid per line item of its proposal (P'1
    // has three, P-2 none); more bid lines, even for one item, are refused
    // before a bid is listed. Lines that are no bids do not count.
    void oneBidPerLineItemAtMost_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message");
        const QString more = "Invalid Vokt File.\r\nThe file holds more Line Item Bids than ";
        QTest::newRow("as many as items")
            << "P'1~~O'Brien Supply" << QStringList{"1,5,5", "x,1,1", "", "2,6,6", "3,7,7"} << "";
        // The proposal is found without regard to case, but its name is kept as the file spells
        // it.
        QTest::newRow("proposal in other case")
            << "p'1~~O'Brien Supply" << QStringList{"3,7,7", "1,5,5", "2,6,6"} << "";
        QTest::newRow("one more") << "P'1~~O'Brien Supply"
                                  << QStringList{"1,5,5", "2,6,6", "3,7,7", "9,8,8"}
                                  << more + "Proposal #P'1 has line items (3).";
        QTest::newRow("one item bid over and over")
            << "P'1~~O'Brien Supply" << QStringList{"1,5,5", "1,6,6", "1,7,7", "1,8,8"}
            << more + "Proposal #P'1 has line items (3).";
        // P-2 exists and has no items, so the answer is a limit of 0; the unknown P-9 in the next
        // row gets another message.
        QTest::newRow("proposal without items") << "P-2~~O'Brien Supply" << QStringList{"1,5,5"}
                                                << more + "Proposal #P-2 has line items (0).";
        QTest::newRow("unknown proposal")
            << "P-9~~O'Brien Supply" << QStringList{"1,5,5"}
            << "Invalid Vokt File.\r\nProposal #P-9 is not a proposal of this database.";
    }

    void oneBidPerLineItemAtMost()
    {
        QFETCH(QString, header);
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        QV_BID_DATA();
        const QString path = folder_->file("electronicbid.dat");
        test::WriteBidFile(path, bidFile(lines, test::kOrigin, header));
        BidFile file;
        // An answer is queued just for the rows that expect a box, so it cannot be left over in
        // the others.
        if (!message.isEmpty())
            messages_->answer(vbOK);
        const Status s = ImportBidFile(path, file);
        // Checked before the rows part ways: the header is handed back for refused files too.
        QCOMPARE(file.proposal + "~~" + file.vendor, header);
        if (!message.isEmpty()) {
            QVERIFY(!s.ok);
            QCOMPARE(s.text, message);
            QCOMPARE(messages_->boxes().last().text, message);
            QCOMPARE(messages_->boxes().last().title, QStringLiteral("Error in File"));
            QVERIFY(file.bids.isEmpty());
            return;
        }
        QVERIFY2(s.ok, qPrintable(s.text));
        QCOMPARE(file.bids.size(), 3);
        messages_->answer(vbOK);
        QVERIFY(AddBids(file.proposal, "2", file.bids).stored);
        const QString p = file.proposal; // stored as the file names it
        // The file lists 3, 1, 2 in one row, yet the stored rows are expected in line order. For
        // p'1 they carry the lower-case name.
        QCOMPARE(test::StoredBids(), (QStringList{p + "|2|1|5|5", p + "|2|2|6|6", p + "|2|3|7|7"}));
    }

    // Two million bid lines (28 MB, under the size cap) for a proposal of
    // three items: refused in moments, before any bid is kept.
    void aHugeBidFileIsRefusedQuickly()
    {
        QV_BID_DATA();
        const QString path = folder_->file("electronicbid.dat");
        test::WriteBidFile(path, hugeBidFile(2000000));
        // The bid lines alone come to 26,888,896 characters. The two bounds make sure that the
        // file is large and still passes the size check, so that the refusal comes from counting
        // bids.
        QVERIFY(QFileInfo(path).size() > 25'000'000);
        QVERIFY(QFileInfo(path).size() < clsBlowfish::kMaxFileSize);
        messages_->answer(vbOK);
        BidFile file;
        QElapsedTimer clock;
        clock.start();
        const Status s = ImportBidFile(path, file);
        // A generous bound that covers reading, decrypting and scanning. It is there to catch work
        // that grows out of proportion, not to measure speed.
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!s.ok);
        QCOMPARE(messages_->boxes().last().text,
                 QStringLiteral("Invalid Vokt File.\r\nThe file holds more Line Item Bids than "
                                "Proposal #P'1 has line items (3)."));
        QVERIFY(file.bids.isEmpty());
        // The refused import left an empty list, and storing an empty list must not report
        // success.
        QVERIFY(!AddBids(file.proposal, "1", file.bids).stored);
        QVERIFY(test::StoredBids().isEmpty());
    }

    void addBidsRefusals()
    {
        QV_BID_DATA();
        // Parsed straight from text without a limit look-up, so the refusals below come from
        // AddBids itself and not from the import.
        BidFile file = ReadBidFile(bidFile({"1,5,5"}), test::kOrigin);
        messages_->answer(vbOK);
        // An empty vendor key is reported by a flag of its own, so the caller can tell a missing
        // choice from a failure to store.
        QVERIFY(AddBids("P'1", "", file.bids).needVendor);
        QCOMPARE(messages_->boxes().last().text,
                 QStringLiteral("You must select a Vendor from the list."));
        QCOMPARE(messages_->boxes().last().title, QStringLiteral("Missing Vendor"));
        messages_->answer(vbOK);
        QVERIFY(!AddBids("P-9", "1", file.bids).stored);
        QCOMPARE(messages_->boxes().last().title, QStringLiteral("Unknown Proposal"));
        QVERIFY(test::StoredBids().isEmpty());
    }

    // A failure part-way through leaves every bid as it was.
    void addBidsIsOneTransaction()
    {
        QV_BID_DATA();
        QVERIFY(ExecuteSQL("insert into vendor_line_item_bid (proposal_number, vendor_number, "
                           "line_no, bid_amount, proposed_completion_period) values ('P''1', 2, "
                           "1, 5, 5)"));
        if (test::testingPostgres()) {
            QVERIFY(ExecuteSQL("create function refuse_bid() returns trigger as $$ begin raise "
                               "exception 'refused'; end $$ language plpgsql"));
            QVERIFY(ExecuteSQL("create trigger refuse before insert on vendor_line_item_bid for "
                               "each row when (new.line_no = 3) execute function refuse_bid()"));
        } else {
            QVERIFY(ExecuteSQL("create trigger refuse before insert on vendor_line_item_bid when "
                               "new.line_no = 3 begin select raise(abort, 'refused'); end"));
        }
        const BidFile file = ReadBidFile(bidFile({"1,6,6", "2,7,7", "3,8,8"}), test::kOrigin);
        messages_->answer(vbOK); // the error box
        QVERIFY(!AddBids("P'1", "2", file.bids).stored);
        QCOMPARE(messages_->boxes().size(), 1);
        QVERIFY(messages_->boxes().first().text.contains("refused"));
        QCOMPARE(test::StoredBids(), QStringList{"P'1|2|1|5|5"});
    }

    // Hostile or foreign files give a message and change nothing.
    void bidFileRefusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QByteArray good = ansi::encode(bidFile({"1,5,5"}));
        clsBlowfish().EncryptByte(good, kDefaultBidFileKey);
        QByteArray wrongKey = ansi::encode(bidFile({"1,5,5"}));
        clsBlowfish().EncryptByte(wrongKey, "another key");
        QByteArray altered = good;
        // XOR with a mask other than zero is certain to change the byte, whatever its value. Both
        // changed bytes lie near the start of the file.
        altered[0] = char(altered[0] ^ 1);
        altered[10] = char(altered[10] ^ 0x55);
        // Encrypted with the right key but carrying another origin, so it decrypts well and is
        // turned away later, with a different message from the rows above.
        QByteArray otherCompany = ansi::encode(bidFile({"1,5,5"}, "OTHERCOMPANY1"));
        clsBlowfish().EncryptByte(otherCompany, kDefaultBidFileKey);
        QTest::newRow("wrong key") << wrongKey << "Invalid File Format.";
        // Blowfish works in blocks of 8 bytes, so taking away three damages the end of the cipher
        // text while the beginning is unchanged.
        QTest::newRow("cut") << good.left(good.size() - 3) << "Invalid File Format.";
        QTest::newRow("empty") << QByteArray() << "Invalid File Format.";
        QTest::newRow("altered first bytes") << altered << "Invalid File Format.";
        QTest::newRow("plain text") << ansi::encode(bidFile({"1,5,5"})) << "Invalid File Format.";
        // Eight bytes above the cap. The message differs from the other format errors, which shows
        // that the size is judged separately from the content.
        QTest::newRow("oversized") << QByteArray(clsBlowfish::kMaxFileSize + 8, 'x')
                                   << "Invalid File Format.\r\nThe file is far larger than any "
                                      "Vokt file.";
        QTest::newRow("other installation") << otherCompany
                                            << "Invalid Vokt File.\r\nThis file does not belong to "
                                               "a proposal of this installation.";
    }

    void bidFileRefusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QV_BID_DATA();
        const QString path = folder_->file("electronicbid.dat");
        test::WriteRaw(path, bytes);
        messages_->answer(vbOK);
        BidFile file;
        const Status s = ImportBidFile(path, file);
        QVERIFY(!s.ok);
        QCOMPARE(s.text, message);
        QCOMPARE(messages_->boxes().last().text, message);
        QCOMPARE(messages_->boxes().last().title, QStringLiteral("Error in File"));
        QVERIFY(file.bids.isEmpty());
    }

    void missingFile()
    {
        QV_BID_DATA();
        messages_->answer(vbOK);
        BidFile file;
        const Status s = ImportBidFile(folder_->file("none.dat"), file);
        // A missing file has a flag of its own beside ok, so the caller can tell it from a file
        // that was found and refused.
        QVERIFY(s.fileMissing && !s.ok);
        QCOMPARE(messages_->boxes().last().text,
                 QStringLiteral("File not found.  Please select a valid file."));

        // Without a company record no bid file is read at all.
        QVERIFY(ExecuteSQL("delete from company"));
        const QString path = folder_->file("b.dat");
        // The origin line is left blank on purpose. Empty company fields give an empty origin
        // code, which this line would match, so the import has to stop at the missing record and
        // not depend on the comparison.
        test::WriteBidFile(path, bidFile({"1,5,5"}, ""));
        messages_->answer(vbOK);
        const Status none = ImportBidFile(path, file);
        // Stopping early is told apart from a missing file: the file exists here, and fileMissing
        // has to stay false.
        QVERIFY(none.stoppedEarly && !none.fileMissing && !none.ok);
        QCOMPARE(messages_->boxes().last().title, QStringLiteral("Missing Company Information"));
        QVERIFY(file.bids.isEmpty());
    }

    // The key is a setting beside PasswordKey; files under another key do
    // not read.
    void keyIsASetting()
    {
        QV_BID_DATA();
        QCOMPARE(BidFileKey(), kDefaultBidFileKey);
        ProfileFile ini(DatabaseSettingsPath());
        QVERIFY(ini.write("DATABASE", "BidFileKey", "Local'Key"));
        // The new value is seen at once, so the key is not held from the earlier call.
        QCOMPARE(BidFileKey(), QStringLiteral("Local'Key"));
        const QString path = folder_->file("b.dat");
        // Written with the default key while the setting already names another, hence the format
        // error. The same text written under the new key is accepted further down.
        test::WriteBidFile(path, bidFile({"1,5,5"}));
        messages_->answer(vbOK);
        BidFile file;
        QCOMPARE(ImportBidFile(path, file).text, QStringLiteral("Invalid File Format."));
        test::WriteBidFile(path, bidFile({"1,5,5"}), "Local'Key");
        QVERIFY(ImportBidFile(path, file).ok);
    }

    // The vendor's response: header first, then its columns for the chosen
    // vendor; other columns keep their values.
    void vendorInformation()
    {
        QV_BID_DATA();
        const QString path = folder_->file("vendor_extract.dat");
        // Four names, the third of them empty, and four values. The value "skipped" falls to the
        // empty name and is dropped, so the last value still reaches project_team instead of
        // sliding up by one.
        test::WriteBidFile(
            path, vendorFile("P'1~~O'Brien Supply",
                             {"bid_date,vendor_experience,,project_team", F, "03-01-2004", F,
                              "Ten years", "in the trade", F, "skipped", F, "O'Hara's team"}));
        QString proposal = "No Proposal Selected", vendor;
        // The first pass reads the header alone. It needs no vendor key, raises no box and stores
        // nothing, but replaces the placeholder in proposal and fills in the vendor's name.
        Status s = ImportVendorFile(path, false, proposal, vendor, QString());
        QCOMPARE(s.text, QStringLiteral("Vendor Header Information read successfully!"));
        QCOMPARE(proposal, QStringLiteral("P'1"));
        QCOMPARE(vendor, QStringLiteral("O'Brien Supply"));
        QCOMPARE(GetSingleValue("select count(*) from vendor_proposals"), QStringLiteral("0"));

        // This row exists before the second pass. Its project_team is named in the file and will
        // be replaced; its related_info is not.
        QVERIFY(ExecuteSQL("insert into vendor_proposals (vendor_number, proposal_number, "
                           "related_info, project_team) values (1, 'P''1', 'kept', 'old')"));
        messages_->answer(vbOK);
        s = ImportVendorFile(path, true, proposal, vendor, "1");
        QVERIFY(s.ok);
        QCOMPARE(s.text, QStringLiteral("Vendor Information imported successfully!"));
        QCOMPARE(messages_->boxes().last().title, QStringLiteral("Success"));
        RecordSetPtr rs = OpenStatic("select * from vendor_proposals");
        // Still one row, so the existing one was updated rather than joined by a second for the
        // same vendor and proposal.
        QCOMPARE(rs->recordCount(), 1);
        // 03-01-2004 is read with the month first, as 1 March and not 3 January.
        QCOMPARE(rs->value("bid_date").toDateTime().date(), QDate(2004, 3, 1));
        QCOMPARE(GetFieldValue(*rs, "vendor_experience"),
                 QStringLiteral("Ten years\r\nin the trade"));
        QCOMPARE(GetFieldValue(*rs, "project_team"), QStringLiteral("O'Hara's team"));
        QCOMPARE(GetFieldValue(*rs, "related_info"), QStringLiteral("kept"));

        // A file naming no proposal is stored for the wizard's proposal,
        // as a new row for another vendor.
        test::WriteBidFile(path, vendorFile("~~Smith Supply", {"related_info", F, "new"}));
        proposal = "No Proposal Selected";
        QVERIFY(ImportVendorFile(path, false, proposal, vendor, QString()).ok);
        // With nothing before the ~~ the reader returns this text in place of a number, and the
        // test then sets the proposal itself, as the wizard would after a choice.
        QCOMPARE(proposal, QStringLiteral("No Proposal Number in Vendor File."));
        proposal = "P'1";
        messages_->answer(vbOK);
        QVERIFY(ImportVendorFile(path, true, proposal, vendor, "2").ok);
        QCOMPARE(
            GetSingleValue("select related_info from vendor_proposals where vendor_number = 2"),
            QStringLiteral("new"));
    }

    void vendorInformationRefusals_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("rest");
        QTest::addColumn<QString>("vendorKey");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("box");
        const QString failed = "Import of Vendor Information failed!";
        // The column exists in the table, but it is the vendor's key, which comes from the user's
        // choice and may not be set by a file.
        QTest::newRow("foreign column") << "P'1~~V" << QStringList{"vendor_number", F, "7"} << "1"
                                        << failed << "The file names the column \"vendor_number\"";
        QTest::newRow("not a date") << "P'1~~V" << QStringList{"bid_date", F, "soon"} << "1"
                                    << failed << "The bid date \"soon\" is not a date.";
        // ReadVendorFile leaves the message empty for this failure, so the text in the box is
        // supplied by the import.
        QTest::newRow("value before first separator")
            << "P'1~~V" << QStringList{"related_info", "stray", F, "x"} << "1" << failed
            << "The file holds a value before its first separator line.";
        QTest::newRow("unknown proposal") << "P-9~~V" << QStringList{"related_info", F, "x"} << "1"
                                          << failed << "Proposal #P-9 is not a proposal";
        // Here and in the next two rows the status repeats the text of the box, while the rows
        // above report the general failure in the status and the reason in the box.
        QTest::newRow("no vendor") << "P'1~~V" << QStringList{"related_info", F, "x"} << ""
                                   << "You must select a Vendor from the list."
                                   << "You must select a Vendor from the list.";
        QTest::newRow("no columns") << "P'1~~V" << QStringList{"", F, "x"} << "1"
                                    << "Vendor File is missing information.  Unable to Import."
                                    << "Vendor File is missing information.  Unable to Import.";
        QTest::newRow("no ~~") << "P'1 V" << QStringList{"related_info", F, "x"} << "1"
                               << "Invalid Vokt Vendor File.  Missing data."
                               << "Invalid Vokt Vendor File.  Missing data.";
    }

    void vendorInformationRefusals()
    {
        QFETCH(QString, header);
        QFETCH(QStringList, rest);
        QFETCH(QString, vendorKey);
        QFETCH(QString, status);
        QFETCH(QString, box);
        QV_BID_DATA();
        const QString path = folder_->file("vendor_extract.dat");
        test::WriteBidFile(path, vendorFile(header, rest));
        messages_->answer(vbOK);
        QString proposal = "No Proposal Selected", vendor;
        const Status s = ImportVendorFile(path, true, proposal, vendor, vendorKey);
        QVERIFY(!s.ok);
        QCOMPARE(s.text, status);
        // Compared by its beginning, because some rows give just the first part of a longer
        // message.
        QVERIFY2(messages_->boxes().last().text.startsWith(box),
                 qPrintable(messages_->boxes().last().text));
        // Even the rows that name a valid column must leave the table empty, so nothing is
        // inserted before the checks are through.
        QCOMPARE(GetSingleValue("select count(*) from vendor_proposals"), QStringLiteral("0"));
    }
};

// Unlike QTEST_GUILESS_MAIN, this picks the application class by the Qt modules in use, so a GUI
// application is created when the GUI modules are linked.
QTEST_MAIN(TestBidOperations)
#include "tst_bidoperations.moc"
