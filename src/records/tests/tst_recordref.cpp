// A record's address in the record tree: the node keys the windows write,
// and what is read back from them.

#include "records/RecordRef.h"

#include <QTest>

using namespace qv::records;

// QTest's data columns need a type known to Qt's metatype system. The macro has to stand outside
// every namespace, which is why the type is written with its full name.
Q_DECLARE_METATYPE(qv::records::RecordRefShape)

namespace
{

// Takes the flags by position, in the order text key, sub-parent, parent, so a row's expected
// split depends on that order.
RecordRefShape shape(bool textKey, bool subParent, bool parent)
{
    RecordRefShape s;
    s.textKey = textKey;
    s.subParent = subParent;
    s.parent = parent;
    return s;
}

// An absent part reads as "-".
QString part(const std::optional<QString>& value)
{
    // An empty part stays "", so the "RE12," row can tell a plan that is present but empty from
    // one that is absent.
    return value ? *value : QStringLiteral("-");
}

} // namespace

class tst_recordref : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
};

// Each row streams its values in the order the columns are added, and reads() fetches them by
// these names and types.
void tst_recordref::reads_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<RecordRefShape>("shape");
    QTest::addColumn<QString>("currentParent");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("subParent");
    QTest::addColumn<QString>("parent");
    // Whether the node key is written again as it was read.
    QTest::addColumn<bool>("whole");

    QTest::newRow("a plain number") << "AC12" << shape(false, false, false) << "C-1"
                                    << "12"
                                    << "-"
                                    << "-" << true;
    QTest::newRow("a report under its plan") << "RE12,7" << shape(false, true, false) << "C-1"
                                             << "12"
                                             << "7"
                                             << "-" << true;
    QTest::newRow("a client carrying its contract")
        << "CL5,C-1" << shape(false, false, true) << "C-1"
        << "5"
        << "-"
        << "C-1" << true;
    // The number ends at the first comma. With no sub-parent in the shape, all that follows is the
    // parent, commas included: 5 and "A,B".
    QTest::newRow("a parent holding commas after a number")
        << "CL5,A,B" << shape(false, false, true) << QString() << "5"
        << "-"
        << "A,B" << true;
    QTest::newRow("a vendor scored on a requirement of a proposal")
        << "SC7,3,P1" << shape(false, true, true) << "P1"
        << "7"
        << "3"
        << "P1" << true;
    // The commas alone can't show where a text key ends. The rest, "PO,9,C,1", ends in the current
    // parent "C,1", which leaves "PO,9" as the key.
    QTest::newRow("a typed text key and the current parent, both with commas")
        << "EQPO,9,C,1" << shape(true, false, true) << "C,1"
        << "PO,9"
        << "-"
        << "C,1" << true;
    // The current parent "C" doesn't match the end here, so the expected split is at the last
    // comma.
    QTest::newRow("a typed text key of another parent")
        << "EQPO,9,X" << shape(true, false, true) << "C"
        << "PO,9"
        << "-"
        << "X" << true;
    QTest::newRow("a parent's own key is read whole")
        << "COA,B" << shape(true, false, false) << QString() << "A,B"
        << "-"
        << "-" << true;
    // The shape has no place for the 7, so it is dropped and the key written back differs from the
    // node.
    QTest::newRow("a number's page names nothing after it")
        << "AC12,7" << shape(false, false, false) << QString() << "12"
        << "-"
        << "-" << false;
    QTest::newRow("an empty plan") << "RE12," << shape(false, true, false) << QString() << "12"
                                   << ""
                                   << "-" << true;
}

void tst_recordref::reads()
{
    QFETCH(QString, node);
    QFETCH(RecordRefShape, shape);
    QFETCH(QString, currentParent);
    QFETCH(QString, key);
    QFETCH(QString, subParent);
    QFETCH(QString, parent);
    QFETCH(bool, whole);

    const RecordRef ref = ReadNodeKey(node, shape, currentParent);
    QCOMPARE(ref.code, node.left(2));
    QCOMPARE(ref.key, key);
    QCOMPARE(part(ref.subParent), subParent);
    QCOMPARE(part(ref.parent), parent);
    // Compares the outcome with a flag, not the two strings, so that a row can also expect the
    // round trip to lose something.
    QCOMPARE(NodeKey(ref) == node, whole);
}

QTEST_APPLESS_MAIN(tst_recordref)
#include "tst_recordref.moc"
