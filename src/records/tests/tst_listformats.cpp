// The list cells every record window shows, and the addresses a page's
// buttons may open.

#include "core/startup/ShellHelpers.h"
#include "records/AddressOpener.h"
#include "records/ListFormats.h"

#include <QDate>
#include <QTest>

using namespace qv;
using namespace qv::records;

// Runs the list cell formatters and the address rules over tables of inputs and expected texts. Qt
// Test calls each _data slot first and then the slot of the same name once per row, so the column
// names and types added in one must match the QFETCH lines in the other. The last slot has no
// table: it puts a recording function in place of the URL opener to see which addresses get that
// far.
class tst_listformats : public QObject
{
    Q_OBJECT

private slots:
    void phones_data();
    void phones();
    void dates_data();
    void dates();
    void flat_data();
    void flat();
    void addresses_data();
    void addresses();
    void openingGoesThroughTheDesktopOnlyForAGoodAddress();
};

void tst_listformats::phones_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ten digits") << "5551234567"
                                << ""
                                << "(555) 123-4567";
    QTest::newRow("with an extension") << "5551234567"
                                       << "12"
                                       << "(555) 123-4567  x12";
    // The last seven digits are split three and four, and whatever stands before them goes in the
    // brackets. Here nothing is left for them, and the brackets stay.
    QTest::newRow("seven digits leave the area empty") << "1234567"
                                                       << ""
                                                       << "() 123-4567";
    QTest::newRow("extra digits go in front") << "15551234567"
                                              << ""
                                              << "(1555) 123-4567";
    QTest::newRow("leading zero kept") << "0551234567"
                                       << ""
                                       << "(055) 123-4567";
    // The two blanks before the x belong to the extension, so they stay even with no number in
    // front.
    QTest::newRow("extension alone") << ""
                                     << "9"
                                     << "  x9";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("not digits: as stored") << "555-CALL"
                                           << ""
                                           << "555-CALL";
}

void tst_listformats::phones()
{
    QFETCH(QString, digits);
    QFETCH(QString, extension);
    QFETCH(QString, shown);
    QCOMPARE(ListPhoneWithExtension(digits, extension), shown);
}

void tst_listformats::dates_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("cell");
    QTest::newRow("stored text") << QVariant(QStringLiteral("2004-03-05 00:00:00")) << "03/05/2004";
    QTest::newRow("date") << QVariant(QDate(2010, 12, 31)) << "12/31/2010";
    // Null and blank values both give a cell of one blank, not an empty text.
    QTest::newRow("null") << QVariant() << " ";
    QTest::newRow("blank") << QVariant(QStringLiteral("  ")) << " ";
}

void tst_listformats::dates()
{
    QFETCH(QVariant, value);
    QFETCH(QString, cell);
    QCOMPARE(ListDateCell(value), cell);
}

void tst_listformats::flat_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("cell");
    // A CR LF pair becomes one blank, not two, and a break at the end leaves its blank too.
    QTest::newRow("CR LF pairs") << "one\r\ntwo\r\n"
                                 << "one two ";
    // Breaks stored by other programs, or by earlier versions as a bare LF,
    // are not left to break the row either.
    QTest::newRow("lone CR and LF") << "a\rb\nc"
                                    << "a b c";
    QTest::newRow("lone LF") << "one\ntwo"
                             << "one two";
    QTest::newRow("mixed") << "a\r\nb\nc\rd"
                           << "a b c d";
    // Each break is replaced on its own, so two pairs give two blanks; runs are not merged.
    QTest::newRow("blank line") << "a\r\n\r\nb"
                                << "a  b";
    QTest::newRow("one line") << "as stored "
                              << "as stored ";
}

void tst_listformats::flat()
{
    QFETCH(QString, stored);
    QFETCH(QString, cell);
    QCOMPARE(ListFlat(stored), cell);
}

void tst_listformats::addresses_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("url");
    const int mail = int(AddressKind::Mail);
    const int web = int(AddressKind::Web);
    QTest::newRow("mail") << mail << "pat@example.com"
                          << "mailto:pat@example.com";
    QTest::newRow("mail with a quote") << mail << "o'brien@example.com"
                                       << "mailto:o%27brien@example.com";
    // The ?, =, & and / are escaped, so the whole text stays the recipient and cannot start a cc
    // or attach field.
    QTest::newRow("mail cannot add fields")
        << mail << "a@b.c?cc=x@y.z&attach=/etc/passwd"
        << "mailto:a@b.c%3Fcc%3Dx@y.z%26attach%3D%2Fetc%2Fpasswd";
    // Mail has no refusal: an empty text still gives the bare scheme, where an empty web address
    // gives an empty URL.
    QTest::newRow("mail empty") << mail << ""
                                << "mailto:";
    QTest::newRow("mail blanks kept") << mail << "  "
                                      << "mailto:%20%20";
    QTest::newRow("web without scheme") << web << "www.example.com"
                                        << "http://www.example.com";
    QTest::newRow("web with a port") << web << "example.com:8080/x"
                                     << "http://example.com:8080/x";
    QTest::newRow("web https") << web << " https://example.com/a?b=1 "
                               << "https://example.com/a?b=1";
    QTest::newRow("web other scheme") << web << "file:///etc/passwd"
                                      << "";
    QTest::newRow("web script") << web << "javascript:alert(1)"
                                << "";
    QTest::newRow("web local path") << web << "/usr/bin/xterm"
                                    << "";
    QTest::newRow("web drive") << web << "C:\\windows\\calc.exe"
                               << "";
    QTest::newRow("web empty") << web << ""
                               << "";
}

void tst_listformats::addresses()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, url);
    // The fully encoded form keeps escapes such as %20 visible; the default form may decode them
    // and hide a difference.
    QCOMPARE(AddressTarget(AddressKind(kind), text).toString(QUrl::FullyEncoded), url);
}

void tst_listformats::openingGoesThroughTheDesktopOnlyForAGoodAddress()
{
    QList<QUrl> opened;
    // The replacement notes each URL and reports success, so a false from OpenAddress comes from
    // its own check of the address.
    setUrlOpener([&](const QUrl& u) {
        opened << u;
        return true;
    });
    QVERIFY(OpenAddress(AddressKind::Web, QStringLiteral("example.org")));
    QVERIFY(!OpenAddress(AddressKind::Web, QStringLiteral("ftp://example.org")));
    QVERIFY(OpenAddress(AddressKind::Mail, QStringLiteral("x@example.org")));
    setUrlOpener(nullptr);
    // Three calls but two entries: the ftp address was refused before the opener was reached.
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened[0].toString(), QStringLiteral("http://example.org"));
    QCOMPARE(opened[1].scheme(), QStringLiteral("mailto"));
}

// The class is declared in a .cpp file, so its moc output has to be included after it for the
// slots to be found.
QTEST_MAIN(tst_listformats)
#include "tst_listformats.moc"
