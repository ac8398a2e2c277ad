// Line breaks between the stored form (CR LF) and the screen: one line for
// lists and captions, CR LF for what a text box gives back.

#include "core/LineBreaks.h"
#include "core/database/Database.h"

#include <QTest>

using namespace qv;

class tst_linebreaks : public QObject
{
    Q_OBJECT

private slots:
    void oneLine_data();
    void oneLine();
    void crLf_data();
    void crLf();
};

void tst_linebreaks::oneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no break") << "one line"
                              << "one line";
    QTest::newRow("CR LF") << "one\r\ntwo"
                           << "one two";
    QTest::newRow("lone LF") << "one\ntwo"
                             << "one two";
    QTest::newRow("lone CR") << "one\rtwo"
                             << "one two";
    // Only CR followed by LF is a pair. In the reverse order each character is a break of its own,
    // so two blanks appear.
    QTest::newRow("LF CR is two breaks") << "one\n\rtwo"
                                         << "one  two";
    QTest::newRow("CR then CR LF") << "one\r\r\ntwo"
                                   << "one  two";
    QTest::newRow("mixed") << "a\r\nb\nc\rd\r\n"
                           << "a b c d ";
    // Each break gives one blank and runs are not merged, so an empty line between two others
    // shows as two blanks.
    QTest::newRow("empty lines kept as blanks") << "a\r\n\r\nb"
                                                << "a  b";
    QTest::newRow("paragraph separator") << QString::fromUtf16(u"a\u2029b") << "a b";
    QTest::newRow("tab stays") << "a\tb"
                               << "a\tb";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_linebreaks::oneLine()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(OneLineText(text), shown);
    // Lists read stored values with line breaks as blanks through the same rule.
    QCOMPARE(GetFieldValue(QVariant(text), false, true), shown);
    // The second argument trims before breaks are replaced. For "a\r\nb\nc\rd\r\n" the last CR LF
    // is cut off first, giving "a b c d" without the closing blank that the untrimmed form has.
    QCOMPARE(GetFieldValue(QVariant(text), true, true), OneLineText(text.trimmed()));
    // With both switches off the stored text must come back unchanged, breaks included.
    QCOMPARE(GetFieldValue(QVariant(text), false, false), text);
}

void tst_linebreaks::crLf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::newRow("no break") << "one line"
                              << "one line";
    QTest::newRow("CR LF stays") << "one\r\ntwo"
                                 << "one\r\ntwo";
    QTest::newRow("lone LF") << "one\ntwo"
                             << "one\r\ntwo";
    QTest::newRow("lone CR") << "one\rtwo"
                             << "one\r\ntwo";
    QTest::newRow("LF CR is two breaks") << "one\n\rtwo"
                                         << "one\r\n\r\ntwo";
    // Qt's text documents use U+2029 between paragraphs and U+2028 for a break within one, so both
    // must become CR LF before the text is stored.
    QTest::newRow("paragraph separator") << QString::fromUtf16(u"one\u2029two") << "one\r\ntwo";
    QTest::newRow("line separator") << QString::fromUtf16(u"one\u2028two") << "one\r\ntwo";
    QTest::newRow("trailing break") << "one\n"
                                    << "one\r\n";
    // Not a break, so it must pass through and not turn into a plain blank.
    QTest::newRow("no-break space stays")
        << QString::fromUtf16(u"a\u00a0b") << QString::fromUtf16(u"a\u00a0b");
}

void tst_linebreaks::crLf()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QCOMPARE(CrLfLineEnds(text), stored);
    // Converting text that is already in stored form must change nothing. Treating CR and LF one
    // by one would double each break whenever a value is saved again.
    QCOMPARE(CrLfLineEnds(stored), stored);
}

QTEST_MAIN(tst_linebreaks)
#include "tst_linebreaks.moc"
