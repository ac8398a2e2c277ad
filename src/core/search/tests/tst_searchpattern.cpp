/*
 * Checks which values a search pattern fits and how a stored date is written as text. The pattern
 * cases run through both matches and matchesUtf8, which must agree; the date cases run through the
 * short cut and, where a date comes out, through the general text form too. No database is opened.
 */
#include "core/database/Database.h"
#include "core/database/Dialect.h"
#include "core/search/SearchCursor.h"
#include "core/search/SearchPattern.h"

#include <QTest>

using namespace qv;

class TestSearchPattern : public QObject
{
    Q_OBJECT
private slots:
    void matching_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("fits");
        QTest::newRow("lower finds upper") << "acme"
                                           << "ACME SUPPLY" << true;
        QTest::newRow("upper finds mixed") << "ACME"
                                           << "The Acme Co." << true;
        QTest::newRow("inside a word") << "cm"
                                       << "Acme" << true;
        QTest::newRow("absent") << "zzz"
                                << "Acme" << false;
        QTest::newRow("quote") << "o'brien"
                               << "Pat O'Brien" << true;
        QTest::newRow("empty text fits all") << ""
                                             << "anything" << true;
        QTest::newRow("empty text fits empty") << ""
                                               << "" << true;
        QTest::newRow("question mark") << "a?me"
                                       << "ACME" << true;
        // The question mark must take a character, and acme has none left for it.
        QTest::newRow("question mark needs a char") << "acme?"
                                                    << "acme" << false;
        QTest::newRow("hash is a digit") << "#"
                                         << "Suite 4" << true;
        QTest::newRow("hash not a letter") << "#"
                                           << "Suite" << false;
        // The pattern may fit inside the value: A12B is found between x and y, one digit for each
        // hash.
        QTest::newRow("hash pair") << "a##b"
                                   << "xA12By" << true;
        QTest::newRow("star inside") << "ac*ly"
                                     << "acme supply" << true;
        QTest::newRow("list") << "[xyz]ebra"
                              << "Zebra" << true;
        QTest::newRow("list misses") << "[xy]ebra"
                                     << "Zebra" << false;
        QTest::newRow("negated list") << "[!z]ebra"
                                      << "Zebra" << false;
        QTest::newRow("negated list fits") << "[!a]ebra"
                                           << "Zebra" << true;
        QTest::newRow("range") << "[a-c]9"
                               << "B9" << true;
        QTest::newRow("range misses") << "[a-c]9"
                                      << "D9" << false;
        // Inside brackets the star is an ordinary character; outside them it stands for a run of
        // characters, as in ac*ly.
        QTest::newRow("literal star in list") << "5[*]"
                                              << "5*3" << true;
        // With no closing bracket there is no list, so the three characters [ab are searched for
        // as they stand.
        QTest::newRow("unclosed bracket is literal") << "[ab"
                                                     << "x[AB" << true;
        QTest::newRow("non-ascii value") << "caf\u00e9"
                                         << "Le Caf\u00c9" << true;
        // Case is passed over but the accent counts: the accented letter does not fit a plain e.
        QTest::newRow("non-ascii pattern, ascii value") << "\u00e9"
                                                        << "cafe" << false;
        // There is no b to end on, so the matcher has to give up after trying the ways to place
        // the two stars.
        QTest::newRow("backtracking") << "a*a*b"
                                      << "aaaaaaaaac" << false;
    }
    void matching()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(bool, fits);
        const SearchPattern p(text);
        QCOMPARE(p.matches(value), fits);
        // The same value as UTF-8 with its length in bytes, which can exceed the number of
        // characters: an accented e takes two.
        const QByteArray utf8 = value.toUtf8();
        QCOMPARE(p.matchesUtf8(utf8.constData(), int(utf8.size())), fits);
    }

    void substringPatterns()
    {
        // Text without wildcards can be looked for as a plain substring; a question mark or a hash
        // rules that out.
        QVERIFY(SearchPattern("acme").isSubstring());
        QVERIFY(!SearchPattern("a?me").isSubstring());
        QVERIFY(!SearchPattern("#").isSubstring());
    }

    void dateTextForm_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // A time of midnight is left out of the text, and month and day lose their leading zeros.
        QTest::newRow("midnight") << "2024-05-01 00:00:00"
                                  << "5/1/2024";
        QTest::newRow("date alone") << "2024-12-31"
                                    << "12/31/2024";
        QTest::newRow("afternoon") << "2024-05-01 13:05:09"
                                   << "5/1/2024 1:05:09 PM";
        // Hour 0 is written as 12 AM, while noon below stays 12 but with PM.
        QTest::newRow("just after midnight") << "2024-05-01 00:30:00"
                                             << "5/1/2024 12:30:00 AM";
        QTest::newRow("noon") << "2024-05-01 12:00:00"
                              << "5/1/2024 12:00:00 PM";
        // February has no 30th, so the text is empty although the form is right.
        QTest::newRow("no date") << "2024-02-30 00:00:00"
                                 << "";
        QTest::newRow("other form") << "05/01/2024"
                                    << "";
    }
    void dateTextForm()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        const QByteArray b = stored.toLatin1();
        QCOMPARE(FastDateTextForm(b.constData(), int(b.size())), shown);
        // The short cut must write what the general text form writes.
        if (!shown.isEmpty())
            QCOMPARE(TextForm(Dialect(Dialect::Kind::SQLite).readValue(stored, true)), shown);
    }
};

QTEST_GUILESS_MAIN(TestSearchPattern)
#include "tst_searchpattern.moc"
