// The user tree as a pure function of the rows, shown as text:
// caption(icon)[children].

#include "admin/UserTree.h"

#include <QTest>

using namespace qv::admin;

namespace
{

// Finds the key by a linear scan and renders its children by recursion, so the text depends on the
// child links and not on where nodes stand in the vector. A child key without a node shows as "?",
// so a dangling link fails the comparison. The recursion has no guard and ends only if the links
// hold no cycle.
QString render(const std::vector<UserTreeNode>& tree, const QString& key)
{
    for (const UserTreeNode& n : tree) {
        if (n.key != key)
            continue;
        QString s = n.caption + QStringLiteral("(%1)").arg(n.icon);
        if (!n.children.isEmpty()) {
            QStringList parts;
            for (const QString& c : n.children)
                parts << render(tree, c);
            s += QLatin1Char('[') + parts.join(QLatin1Char(' ')) + QLatin1Char(']');
        }
        return s;
    }
    return QStringLiteral("?");
}

// "id:first:last:supervisor" per row, rows separated by ";".
std::vector<UserTreeRow> rows(const QString& text)
{
    std::vector<UserTreeRow> out;
    // Skipping empty parts turns "" into no rows at all, which the "no users" case needs.
    for (const QString& r : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = r.split(QLatin1Char(':'));
        // value() gives an empty string for a missing field. "bob:Bob:B:carl" becomes id bob,
        // first name Bob, last name B, supervisor carl.
        out.push_back({f.value(0), f.value(1), f.value(2), f.value(3)});
    }
    return out;
}

} // namespace

class tst_usertree : public QObject
{
    Q_OBJECT

private slots:
    void buildsTheTree_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("tree");
        QTest::newRow("no users") << ""
                                  << "Users(3)[No Users(2)]";
        QTest::newRow("supervisor read after its subordinates")
            << "bob:Bob:B:carl;carl:Carl:C:dan;dan:Dan:D:"
            << "Users(3)[D, Dan(2)[C, Carl(1)[B, Bob(1)]]]";
        QTest::newRow("supervisor that is no user") << "amy:Amy::ghost;kid:Kid::amy"
                                                    << "Users(3)[Amy(2)[Kid(1)]]";
        // The row for b comes first and keeps its supervisor a; the link from a back to b would
        // close the loop, so a goes under the root.
        QTest::newRow("a cycle of two") << "b:::a;a:::b"
                                        << "Users(3)[New Record (a)(2)[New Record (b)(1)]]";
        QTest::newRow("own supervisor") << "a:::a"
                                        << "Users(3)[New Record (a)(2)]";
        QTest::newRow("root sorted, deeper levels as read")
            << "zed::Zed:;boss::Boss:;y::Y:boss;x::X:boss;al:Al::"
            << "Users(3)[Al(2) Boss(2)[Y(1) X(1)] Zed(2)]";
        QTest::newRow("blank ids have no node; blank supervisor is none")
            << "  :A:B:;u:Ann:Lee:  "
            << "Users(3)[Lee, Ann(2)]";
        QTest::newRow("a user named like the placeholder") << "u:Unknown Supervisor::"
                                                           << "Users(3)[Unknown Supervisor(2)]";
    }
    void buildsTheTree()
    {
        QFETCH(QString, input);
        QFETCH(QString, tree);
        const std::vector<UserTreeNode> built = BuildUserTree(rows(input));
        // render() finds the root at any position, so its place at the front needs a check of its
        // own.
        QCOMPARE(built.front().key, kUsersRootKey);
        QCOMPARE(render(built, kUsersRootKey), tree);
    }

    void descendantsFollowTheTree()
    {
        // The chain is a, then b, then c, with b and c read before a; the result reaches past
        // direct children and leaves out a itself.
        const auto tree = BuildUserTree(rows("b:::a;c:::b;a:::;d:::"));
        QCOMPARE(Descendants(tree, "a"), (QStringList{"b", "c"}));
        QCOMPARE(Descendants(tree, "d"), QStringList{});
    }
};

QTEST_MAIN(tst_usertree)
#include "tst_usertree.moc"
