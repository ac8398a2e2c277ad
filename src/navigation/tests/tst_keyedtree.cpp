#include "core/ErrorHandler.h"
#include "navigation/KeyedTree.h"

#include <QTest>

using namespace qv;

namespace
{

QStringList order(const KeyedTree& tree, const QString& parent)
{
    QStringList keys;
    QTreeWidgetItem* p = tree.Item(parent);
    const int n = p ? p->childCount() : tree.topLevelItemCount();
    for (int i = 0; i < n; ++i)
        keys << KeyedTree::Key(p ? p->child(i) : tree.topLevelItem(i));
    return keys;
}

int failureOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace

class TestKeyedTree : public QObject
{
    Q_OBJECT
private slots:
    void relationships()
    {
        KeyedTree tree;
        tree.Add({}, KeyedTree::tvwLast, "A", "a");
        tree.Add("A", KeyedTree::tvwChild, "A2", "a2");
        tree.Add("A2", KeyedTree::tvwPrevious, "A1", "a1");
        tree.Add("A2", KeyedTree::tvwNext, "A3", "a3");
        tree.Add("A2", KeyedTree::tvwFirst, "A0", "a0");
        tree.Add("A2", KeyedTree::tvwLast, "A9", "a9");
        tree.Add({}, KeyedTree::tvwFirst, "Z", "z");
        QCOMPARE(order(tree, "A"), (QStringList{"A0", "A1", "A2", "A3", "A9"}));
        QCOMPARE(order(tree, {}), (QStringList{"Z", "A"}));
        QCOMPARE(tree.Count(), 7);
    }

    void failures()
    {
        KeyedTree tree;
        tree.Add({}, KeyedTree::tvwLast, "A", "a");
        QCOMPARE(failureOf([&] { tree.Add({}, KeyedTree::tvwLast, "A", "again"); }),
                 int(KeyedTree::errKeyNotUnique));
        QCOMPARE(failureOf([&] { tree.Add("nowhere", KeyedTree::tvwChild, "B", "b"); }),
                 int(KeyedTree::errElementNotFound));
        QCOMPARE(failureOf([&] { tree.Remove("nowhere"); }), int(KeyedTree::errElementNotFound));
        QCOMPARE(tree.Count(), 1);
    }

    // However a node leaves the tree, its key goes with it.
    void indexFollowsRemovals()
    {
        KeyedTree tree;
        tree.Add({}, KeyedTree::tvwLast, "A", "a");
        tree.Add("A", KeyedTree::tvwChild, "B", "b");
        tree.Add("B", KeyedTree::tvwChild, "C", "c");
        tree.Add({}, KeyedTree::tvwLast, "D", "d");
        delete tree.Item("B");
        QVERIFY(!tree.Exists("B"));
        QVERIFY(!tree.Exists("C"));
        tree.Add("A", KeyedTree::tvwChild, "C", "c again");
        delete tree.Item("D");
        QVERIFY(!tree.Exists("D"));
        tree.RemoveChildren(tree.Item("A"));
        QVERIFY(!tree.Exists("C"));
        QCOMPARE(tree.Count(), 1);
        tree.Clear();
        QCOMPARE(tree.Count(), 0);
        tree.Add({}, KeyedTree::tvwLast, "A", "a");
        QCOMPARE(tree.Count(), 1);
    }

    void adoptingMany()
    {
        KeyedTree tree;
        tree.Add({}, KeyedTree::tvwLast, "P", "p");
        tree.Add({}, KeyedTree::tvwLast, "X", "x");
        tree.AdoptChildren(tree.Item("P"),
                           {tree.MakeNode("X", "x new", 0), tree.MakeNode("Y", "y", 3),
                            tree.MakeNode("Y", "y again", 3)});
        // A key in the tree already keeps its node, which takes the caption.
        QCOMPARE(order(tree, "P"), QStringList{"Y"});
        QCOMPARE(tree.Item("X")->text(0), QStringLiteral("x new"));
        QCOMPARE(tree.Item("Y")->text(0), QStringLiteral("y again"));
        QCOMPARE(KeyedTree::Image(tree.Item("Y")), 3);
    }

    void picturesAndBold()
    {
        KeyedTree tree;
        QPixmap red(8, 8);
        red.fill(Qt::red);
        tree.setImageList({QIcon(), QIcon(red)});
        QTreeWidgetItem* node = tree.Add({}, KeyedTree::tvwLast, "A", "a", 2);
        QVERIFY(!node->icon(0).isNull());
        tree.SetImage(node, 5);
        QVERIFY(node->icon(0).isNull());
        QCOMPARE(KeyedTree::Image(node), 5);
        QVERIFY(!KeyedTree::Bold(node));
        KeyedTree::SetBold(node, true);
        QVERIFY(KeyedTree::Bold(node));
        // Bold keeps the tree's own font family.
        QCOMPARE(node->font(0).resolveMask(), uint(QFont::WeightResolved));
    }

    void madeOnDemand()
    {
        KeyedTree tree;
        tree.Add({}, KeyedTree::tvwLast, "A", "a");
        tree.setResolver([&tree](const QString& key) {
            if (key == "A1")
                tree.AdoptChildren(tree.Item("A"), {tree.MakeNode("A1", "made", 0)});
        });
        QVERIFY(!tree.Exists("B"));
        QCOMPARE(tree.Count(), 1);
        QVERIFY(tree.Exists("A1"));
        QCOMPARE(tree.Count(), 2);
    }
};

QTEST_MAIN(TestKeyedTree)
#include "tst_keyedtree.moc"
