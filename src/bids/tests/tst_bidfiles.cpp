/*
 * Feeds strings held in memory to the parsers and writers of the bid files and compares the
 * results, with no file, database or message box involved. LineReader is checked first because the
 * layouts are made of lines; bid texts then go through ReadBidFile, whose bids are passed on to
 * SelectBids, while ReadVendorFile and BuildProposalFile cover the other two layouts. BidSteps is
 * walked on its own as a state machine. Most tests are table driven: a slot ending in _data fills
 * rows, and the slot of the same name runs once per row, fetching columns by name and exact type.
 */
#include "bids/core/BidFiles.h"
#include "bids/core/BidSteps.h"

#include <QTest>

using namespace qv::bids;

namespace
{

// Doubles as the expected result of the first originCode row and as the installation's own code
// for the file readers. It is made of three pieces: ACMEWORKSINCO from the first 15 characters of
// the name, 12MAINST from the address and 902101234 from the zip, each without blanks and
// punctuation.
const QString kOrigin = QStringLiteral("ACMEWORKSINCO12MAINST902101234");

// Puts separators between lines but none after the last, so a list that should end in CR LF needs
// an empty string as its last entry.
QString lines(const QStringList& list)
{
    return list.join(QStringLiteral("\r\n"));
}

// The vendor file of the layout's example, with or without its closing
// separator.
QString vendorExample(bool closed)
{
    // The third line names two columns, and the values follow in the same order, each after a
    // separator line. The second value runs over two lines, which the reader has to join again
    // with CR LF.
    QStringList l = {"VOKTVENDOR", "P-7~~Smith Supply", "bid_date,vendor_experience",
                     kNewField,    "2004-03-01",        kNewField,
                     "Ten years",  "in the trade"};
    if (closed)
        l << kNewField;
    return lines(l);
}

} // namespace

// Qt Test runs the private slots as tests in the order of their declaration. A failed QCOMPARE or
// QVERIFY returns from the current slot, so later checks in it may rely on the earlier ones.
class TestBidFiles : public QObject
{
    Q_OBJECT

private slots:
    void lineReader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // A closing CR LF ends line b and does not open an empty third line.
        QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("CR alone") << "a\rb" << QStringList{"a", "b"};
        QTest::newRow("LF alone stays in the line") << "a\nb\r\nc" << QStringList{"a\nb", "c"};
        // The first CR ends a, and the second pairs with the LF to end an empty line. Taking CR CR
        // LF as one line end would lose that line, and proposal files carry exactly this sequence
        // after their header.
        QTest::newRow("CR CR LF") << "a\r\r\nb" << QStringList{"a", "", "b"};
        QTest::newRow("LF after LF") << "a\r\n\nb" << QStringList{"a", "\nb"};
        QTest::newRow("empty") << "" << QStringList{};
    }

    void lineReader()
    {
        QFETCH(QString, text);
        // QFETCH declares a local named after the column, so inside this slot lines is the
        // expected list and hides the helper function of that name.
        QFETCH(QStringList, lines);
        LineReader in(text);
        QStringList got;
        while (!in.atEnd())
            got << in.next();
        QCOMPARE(got, lines);
        QCOMPARE(in.next(), QString()); // past the end
    }

    void originCode_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QString>("code");
        QTest::newRow("example") << "Acme-Works Incorporated"
                                 << "12 Main St."
                                 << "90210-1234" << kOrigin;
        // The first 15 characters, leading blanks included, end at E, so F and G are lost.
        // Removing blanks and dots before the cut would have given ABCDEFG. The x of the address
        // lies behind the cut as well, and the tildes before it vanish, leaving nothing between
        // ABCDE and the zip's 1.
        QTest::newRow("cut before removing") << "  A. B. C. D. E. F. G"
                                             << "~~~~~~~~~~~~~~~~x"
                                             << " 1 "
                                             << "ABCDE1";
        // Upper case is applied and blanks go, but the apostrophe and the ampersand stay.
        QTest::newRow("quote kept") << "O'Brien & Sons"
                                    << ""
                                    << ""
                                    << "O'BRIEN&SONS";
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "";
    }

    void originCode()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, zip);
        QFETCH(QString, code);
        QCOMPARE(OriginCode(name, address, zip), code);
    }

    void bidFile_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("rows"); // line|amount|period as shown
        const QString head = "VOKTLINE\r\n" + kOrigin + "\r\nP-7~~Smith Supply\r\n";
        // Of seven lines three are bids. The blank line, the one whose line number is x, and those
        // with two or four fields are dropped without a message. TBD and soon are kept as text,
        // since the amount and period need not be numbers. Blanks around 1500.5 are ignored.
        QTest::newRow("bids") << head + "3, 1500.5 ,30\r\n\r\nx,100,10\r\n3,100\r\n3,100,10,5\r\n"
                                        "1,TBD,soon\r\n1234,2,3"
                              << "" << QStringList{"3|1,500.50|30", "1|TBD|soon", "1,234|2.00|3"};
        QTest::newRow("LF after CR joins the line end")
            << "VOKTLINE\r" + kOrigin + "\rP~~V\r\n2,5,6"
            << "" << QStringList{"2|5.00|6"};
        QTest::newRow("empty") << ""
                               << "Invalid Vokt File.\r\nMissing Vendor and Proposal Information."
                               << QStringList{};
        QTest::newRow("blank first line") << "\r\nVOKTLINE"
                                          << "Invalid Vokt File.\r\nMissing Vendor and Proposal "
                                             "Information."
                                          << QStringList{};
        QTest::newRow("other kind") << "VOKTVENDOR\r\nx"
                                    << "Invalid Vokt File." << QStringList{};
        QTest::newRow("first line case")
            << "voktline\r\n" + kOrigin << "Invalid Vokt File." << QStringList{};
        // The file is otherwise complete, so this row shows that the origin is compared with
        // regard to case.
        QTest::newRow("other installation")
            << "VOKTLINE\r\n" + kOrigin.toLower() + "\r\nP~~V\r\n1,2,3"
            << "Invalid Vokt File.\r\nThis file does not belong to a proposal of this installation."
            << QStringList{};
        // A missing second line counts as a foreign origin rather than as a missing header,
        // because the origin is checked before the vendor and proposal line.
        QTest::newRow("no origin line") << "VOKTLINE"
                                        << "Invalid Vokt File.\r\nThis file does not belong to a "
                                           "proposal of this installation."
                                        << QStringList{};
        // Dropping the last two characters of head removes its CR LF, so ~~x joins the header line
        // and makes it P-7~~Smith Supply~~x. With two separators the split into proposal and
        // vendor is ambiguous.
        QTest::newRow("two ~~") << head.left(head.size() - 2) + "~~x\r\n1,2,3"
                                << "Invalid Vokt File.\r\nMissing Vendor and Proposal Information."
                                << QStringList{};
        QTest::newRow("no usable bid")
            << head + "\r\nx,1,2\r\n"
            << "Invalid Vokt File.\r\nNo Line Item Bids." << QStringList{};
    }

    void bidFile()
    {
        QFETCH(QString, plain);
        QFETCH(QString, message);
        QFETCH(QStringList, rows);
        // The locale is fixed because the rows expect its grouping and decimal signs, such as
        // 1,500.50, whatever the machine is set to.
        const BidFile f =
            ReadBidFile(plain, kOrigin, QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(f.message, message);
        QCOMPARE(f.ok, message.isEmpty());
        QStringList got;
        for (const Bid& b : f.bids)
            got << b.shownLine() + "|" + b.shownAmount() + "|" + b.shownPeriod();
        // A refused file has to come back with no bids at all, not with those read before the
        // fault was noticed.
        QCOMPARE(got, f.ok ? rows : QStringList{});
        if (QTest::currentDataTag() == QLatin1String("bids")) {
            QCOMPARE(f.proposal, QStringLiteral("P-7"));
            QCOMPARE(f.vendor, QStringLiteral("Smith Supply"));
            // Amount and period are optional values: set when the field is a number, unset for
            // text such as TBD, as the check on the second bid shows.
            QCOMPARE(*f.bids.at(0).amount, 1500.5);
            QCOMPARE(*f.bids.at(0).period, 30.0);
            QCOMPARE(f.bids.at(2).line, 1234.0); // stored as read, not as shown
            QVERIFY(!f.bids.at(1).amount);
        }
    }

    // The limit is asked once, with the file's proposal, and counts bids
    // only: blank lines and lines of another shape are not bids.
    void bidLimit_data()
    {
        QTest::addColumn<QStringList>("bidLines");
        QTest::addColumn<int>("limit"); // -1: no such proposal
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("bids");
        const QString more = "Invalid Vokt File.\r\nThe file holds more Line Item Bids than "
                             "Proposal #P-7 has line items (%1).";
        QTest::newRow("at the limit")
            << QStringList{"1,2,3", "", "x,1,2", "1,2", "2,3,4"} << 2 << "" << 2;
        QTest::newRow("over it") << QStringList{"1,2,3", "2,3,4", "3,4,5"} << 2 << more.arg(2) << 0;
        QTest::newRow("nothing allowed") << QStringList{"1,2,3"} << 0 << more.arg(0) << 0;
        // With a limit of 0 the refusal needs an actual bid to trigger it. A file without one gets
        // the message about missing bids instead.
        QTest::newRow("nothing allowed, no bids")
            << QStringList{"x,1,2"} << 0 << "Invalid Vokt File.\r\nNo Line Item Bids." << 0;
        QTest::newRow("no such proposal")
            << QStringList{"1,2,3"} << -1
            << "Invalid Vokt File.\r\nProposal #P-7 is not a proposal of this database." << 0;
    }

    void bidLimit()
    {
        QFETCH(QStringList, bidLines);
        QFETCH(int, limit);
        QFETCH(QString, message);
        QFETCH(int, bids);
        const QString plain =
            lines(QStringList{"VOKTLINE", kOrigin, "P-7~~Smith Supply"} + bidLines);
        QStringList asked;
        // Stands in for the database look-up. An empty optional means the proposal is unknown,
        // which differs from a proposal with 0 line items. Recording the argument lets the test
        // prove that there was exactly one call.
        const BidFile f = ReadBidFile(plain, kOrigin, QLocale::c(), [&](const QString& proposal) {
            asked << proposal;
            return limit < 0 ? std::nullopt : std::optional<qsizetype>(limit);
        });
        QCOMPARE(asked, QStringList{"P-7"});
        QCOMPARE(f.message, message);
        QCOMPARE(f.ok, message.isEmpty());
        QCOMPARE(f.bids.size(), bids);
        // The header stays filled in even when the bids are refused, so a caller can still show
        // whose file it was.
        QVERIFY(f.headerRead);
        QCOMPARE(f.vendor, QStringLiteral("Smith Supply"));
    }

    void bidNumbersFollowTheLocale()
    {
        const QString text = "VOKTLINE\r\n" + kOrigin + "\r\nP~~V\r\n3,\"1.500,5\",30\r\n4,1.500,2";
        const BidFile f = ReadBidFile(text, kOrigin, QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(f.bids.size(), 1);
        QCOMPARE(f.bids.at(0).shownAmount(), QStringLiteral("1.500,00"));
    }

    // Which bids are stored: lines of the proposal only, values that fit
    // their columns, the later of two bids for one line.
    void selectBids()
    {
        const BidFile f = ReadBidFile("VOKTLINE\r\n" + kOrigin +
                                          "\r\nP~~V\r\n1,5,5\r\n9,1,1\r\n2.5,1,1\r\n1e300,1,1\r\n"
                                          "2,1e20,1\r\n2,TBD,soon\r\n3,1,40000\r\n1,6,6.4\r\n",
                                      kOrigin, QLocale::c());
        const BidSelection s = SelectBids(f.bids, {1, 2, 3});
        QCOMPARE(s.keep.keys(), (QList<qint64>{1, 2}));
        QCOMPARE(s.keep.value(1).amount, 6.0);
        QCOMPARE(s.keep.value(1).period, 6);
        QCOMPARE(s.keep.value(2).amount, 0.0);
        QCOMPARE(s.keep.value(2).period, 0);
        // The reasons follow the order of the file, and a line number is quoted as 1e300 or 2.5,
        // not rounded to a number that was never in the file.
        QCOMPARE(s.leftOut, (QStringList{"Line 9: not a line item of the proposal",
                                         "Line 2.5: not a line item of the proposal",
                                         "Line 1e300: not a line item of the proposal",
                                         "Line 2: the bid amount is too large",
                                         "Line 3: the completion period is too large"}));
    }

    void vendorFile_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<bool>("withValues");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("values"); // name=value
        const auto none = int(VendorFile::Failure::None);
        const QStringList example = {"bid_date=2004-03-01",
                                     "vendor_experience=Ten years\r\nin the trade"};
        QTest::newRow("closed") << vendorExample(true) << true << none << "" << example;
        QTest::newRow("ends with the value")
            << vendorExample(false) << true << none << "" << example;
        // Without values the reader stops after the header, so the same text gives an empty list.
        QTest::newRow("header only") << vendorExample(true) << false << none << "" << QStringList{};
        // The names are a, an empty one, c and d. The two adjacent separators give a an empty
        // value, so a is skipped; "for b" belongs to the empty name and is skipped too. The blank
        // lines around c1 and c2 drop out of the value. The text after the fifth separator has no
        // name left and is ignored.
        QTest::newRow("empty values and names skipped")
            << lines({"VOKTVENDOR", "~~V", "a,,c,d", kNewField, kNewField, "for b", kNewField, "",
                      "c1", "", "c2", kNewField, "d", kNewField, "after the last"})
            << true << none << "" << QStringList{"c=c1\r\nc2", "d=d"};
        // This failure comes without a message, so the caller has to supply the words, going by
        // the failure code.
        QTest::newRow("value before first separator")
            << lines({"VOKTVENDOR", "P~~V", "a", "stray", kNewField, "x"}) << true
            << int(VendorFile::Failure::ValueBeforeFirstColumn) << "" << QStringList{};
        QTest::newRow("blank column line")
            << lines({"VOKTVENDOR", "P~~V", "", "a", kNewField}) << true
            << int(VendorFile::Failure::MissingColumns)
            << "Vendor File is missing information.  Unable to Import." << QStringList{};
        QTest::newRow("ends after header")
            << lines({"VOKTVENDOR", "P~~V"}) << true << int(VendorFile::Failure::MissingColumns)
            << "Vendor File is missing information.  Unable to Import." << QStringList{};
        QTest::newRow("wrong kind")
            << "VOKTLINE\r\nP~~V" << false << int(VendorFile::Failure::Header)
            << "Invalid Vokt Vendor File." << QStringList{};
        QTest::newRow("no ~~") << "VOKTVENDOR\r\nP-7 Smith" << false
                               << int(VendorFile::Failure::Header)
                               << "Invalid Vokt Vendor File.  Missing data." << QStringList{};
        QTest::newRow("two ~~") << "VOKTVENDOR\r\nP~~V~~W" << false
                                << int(VendorFile::Failure::Header)
                                << "Invalid Vokt Vendor File.  Missing data." << QStringList{};
        QTest::newRow("empty") << "" << false << int(VendorFile::Failure::Header)
                               << "Invalid Vokt File.\r\nMissing Vendor and Proposal Information."
                               << QStringList{};
    }

    void vendorFile()
    {
        QFETCH(QString, plain);
        QFETCH(bool, withValues);
        QFETCH(int, failure);
        QFETCH(QString, message);
        QFETCH(QStringList, values);
        const VendorFile f = ReadVendorFile(plain, withValues);
        QCOMPARE(int(f.failure), failure);
        QCOMPARE(f.message, message);
        QStringList got;
        for (const auto& [name, value] : f.values)
            got << name + "=" + value;
        QCOMPARE(got, values);
    }

    void proposalFile()
    {
        ProposalItem one;
        one.lineNo = "1";
        one.name = "Pipes, copper";
        one.category = "Plumbing";
        one.commodity = true;
        one.quantity = "2.5";
        one.cost = "1234.5";
        one.period = "30";
        one.periodMeasure = "Days";
        one.description = "first\r\nsecond\r\nthird";
        ProposalItem two;
        two.lineNo = "2";
        two.name = "O'Brien's valve";
        two.tangible = true;
        const ProposalText out = BuildProposalFile(kOrigin, "AB 12", "Water mains", {one, two});
        QCOMPARE(out.failure, QString());
        // The comma in the name is removed because commas separate the fields of the item line.
        // The header ends in an extra CR, which LineReader would see as an empty line following
        // it. Each item closes its description and its remarks with a separator, even when they
        // are empty, and the final empty entry puts a CR LF at the very end.
        QCOMPARE(out.text, lines({"VOKT",
                                  kOrigin,
                                  "AB 12~~Water mains\r",
                                  kNewRecord,
                                  "1,Pipes copper,Plumbing,,Yes,No,2.5,,1234.5,30,Days",
                                  kNewField,
                                  "first",
                                  "second",
                                  "third",
                                  kNewField,
                                  "",
                                  kNewField,
                                  kNewRecord,
                                  "2,O'Brien's valve,,,No,Yes,,,,,",
                                  kNewField,
                                  "",
                                  kNewField,
                                  "",
                                  kNewField,
                                  ""}));
    }

    void proposalFileRefusesSeparatorLines_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("which");
        QTest::newRow("field in description") << "a\r\n" + kNewField << ""
                                              << "description";
        // Here a lone LF ends the separator line, although LineReader would keep it inside the
        // line. The writer's check is the stricter of the two.
        QTest::newRow("record in remarks") << "" << kNewRecord + "\nb"
                                           << "remarks";
    }

    void proposalFileRefusesSeparatorLines()
    {
        QFETCH(QString, description);
        QFETCH(QString, remarks);
        QFETCH(QString, which);
        ProposalItem item;
        item.lineNo = "7";
        item.name = "Gravel";
        item.description = description;
        item.remarks = remarks;
        const ProposalText out = BuildProposalFile(kOrigin, "P", "T", {item});
        // Such a line inside a text would be read back as the start of a new field or record, so
        // the whole export is refused and the item, its name and the field are reported.
        QVERIFY(out.text.isEmpty());
        QVERIFY(out.failure.contains("Line item 7 (Gravel)"));
        QVERIFY(out.failure.contains(which));
    }

    // The step machine: every task's walk with Next and Back, the detour of
    // a vendor file without a proposal, and the buttons.
    void steps_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("moves"); // N = Next, n = Next naming no proposal, B = Back
        QTest::addColumn<QList<int>>("frames");
        QTest::newRow("information") << 0 << "NNNNN" << QList<int>{1, 2, 4, 4, 4};
        // Next without a proposal shows frame 2 twice in a row, an extra step before frame 4. Back
        // from 4 returns to 2 once and then goes to 1, so the extra step is not repeated on the
        // way back.
        QTest::newRow("information detour") << 0 << "NnNNBBB" << QList<int>{1, 2, 2, 4, 2, 1, 0};
        QTest::newRow("information back skips proposals")
            << 0 << "NNBBB" << QList<int>{1, 2, 1, 0, 0};
        QTest::newRow("bid") << 1 << "NNNNBBBB" << QList<int>{1, 2, 3, 3, 2, 1, 0, 0};
        // The export visits its frames out of numeric order, 0, 2, 1, so Back from 1 leads to 2.
        QTest::newRow("export") << 2 << "NNNB" << QList<int>{2, 1, 1, 2};
    }

    void steps()
    {
        QFETCH(int, task);
        QFETCH(QString, moves);
        QFETCH(QList<int>, frames);
        BidSteps s;
        // The rows hold plain numbers, so the order of the enumerators in Task matters to this
        // table.
        s.setTask(BidSteps::Task(task));
        // The first forward after setTask only enters frame 0; leaving it out would shift the
        // whole walk by one.
        s.forward(false);
        QCOMPARE(s.frame(), 0);
        QList<int> got;
        for (const QChar m : moves) {
            if (m == QLatin1Char('B'))
                s.back();
            else
                s.forward(m == QLatin1Char('n'));
            got << s.frame();
        }
        QCOMPARE(got, frames);
    }

    void stepButtons()
    {
        BidSteps s;
        s.setTask(BidSteps::VendorBid);
        s.forward(false);
        BidSteps::Screen screen;
        auto b = s.buttons(screen);
        QVERIFY(b.next && !b.back);
        s.forward(false); // frame 1: needs a vendor name read and a path
        QVERIFY(!s.buttons(screen).next);
        // Next on frame 1 needs both conditions, so they are set one at a time, with a check
        // between them.
        screen.vendorNameEmpty = false;
        QVERIFY(!s.buttons(screen).next);
        screen.pathEmpty = false;
        QVERIFY(s.buttons(screen).next && s.buttons(screen).back);
        s.forward(false);
        s.forward(false); // frame 3, the last
        QVERIFY(!s.buttons(screen).next && !s.buttons(screen).addBids);
        screen.hasBids = true;
        QVERIFY(s.buttons(screen).addBids);

        BidSteps e;
        e.setTask(BidSteps::ExportProposal);
        e.forward(false);
        e.forward(false); // frame 2: needs a proposal chosen
        // The screen still carries the values set for the bid task. An index of 0 does not count
        // as a choice, while 3 does.
        screen.selectedIndex = 0;
        QVERIFY(!e.buttons(screen).next);
        screen.selectedIndex = 3;
        QVERIFY(e.buttons(screen).next);
    }
};

// Starts a core application without a window system. The include after it supplies the meta-object
// code that Q_OBJECT needs for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestBidFiles)
#include "tst_bidfiles.moc"
