/*
 * Exercises a tree widget whose nodes are found by string keys, together with its node model, the
 * flat list of rows it draws and what it tells a screen reader. The first tests add, adopt and
 * remove nodes without showing the tree, and read back keys, positions and counts. Those that show
 * it wait until the window is exposed and then check keyboard, mouse, painting and accessibility.
 * Every test builds its own tree on the stack, so no state passes from one to the next.
 */
#include "PaintCount.h"
#include "core/ErrorHandler.h"
#include "navigation/KeyedTree.h"
#include "navigation/KeyedTreeRows.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace qv;

namespace
{

// Reads the direct children only. An empty key finds no node, so p is null and the top level is
// read; a mistyped parent key would do the same.
QStringList order(const KeyedTree& tree, const QString& parent)
{
    QStringList keys;
    KeyedNode* p = tree.Item(parent);
    const int n = p ? p->childCount() : tree.topLevelItemCount();
    for (int i = 0; i < n; ++i)
        keys << KeyedTree::Key(p ? p->child(i) : tree.topLevelItem(i));
    return keys;
}

// The buttons let go on the tree, as the program's navigation watches them.
class ReleaseCount : public QObject
{
public:
    // Mouse events of a scrolling view arrive at its viewport, so the filter is installed there
    // and not on the tree.
    explicit ReleaseCount(QWidget* viewport) { viewport->installEventFilter(this); }
    int count = 0;

protected:
    // Returns false, so the event goes on to the tree and watching changes nothing.
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::MouseButtonRelease;
        return false;
    }
};

// Two nodes, the first with two children: Alpha (Apple, Apricot), Beta.
void addAlphaAndBeta(KeyedTree& tree)
{
    // A node without a relative goes to the top level. This makes four nodes, of which two are
    // rows while Alpha is closed and four when it is open.
    tree.Add({}, KeyedTree::tvwLast, "A", "Alpha");
    tree.Add("A", KeyedTree::tvwChild, "A1", "Apple");
    tree.Add("A", KeyedTree::tvwChild, "A2", "Apricot");
    tree.Add({}, KeyedTree::tvwLast, "B", "Beta");
}

// Gives 0 when nothing is thrown. Exceptions of other types are not caught here, so they cannot
// pass for an expected number.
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
    // tvwChild puts a node under the named one, while the other relationships place it among that
    // node's siblings. Starting from A2, A1 goes before it, A3 after it, A0 to the front and A9 to
    // the end. Count() covers all levels: A, its five children and Z make 7.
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

    // A refused call must also leave the tree as it was, hence the count of 1 at the end.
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
        // Goes through the model and not through Remove() with a key. C is a child of B and goes
        // with it, so both keys must disappear.
        tree.nodeModel()->RemoveNode(tree.Item("B"));
        QVERIFY(!tree.Exists("B"));
        QVERIFY(!tree.Exists("C"));
        // Works only if the key C was really given up; a stale entry would make Add fail with
        // errKeyNotUnique.
        tree.Add("A", KeyedTree::tvwChild, "C", "c again");
        tree.nodeModel()->RemoveNode(tree.Item("D"));
        QVERIFY(!tree.Exists("D"));
        tree.RemoveChildren(tree.Item("A"));
        QVERIFY(!tree.Exists("C"));
        QCOMPARE(tree.Count(), 1);
        tree.Clear();
        QCOMPARE(tree.Count(), 0);
        // Clear() must empty the index too, or A could not be added again.
        tree.Add({}, KeyedTree::tvwLast, "A", "a");
        QCOMPARE(tree.Count(), 1);
    }

    // Covers both kinds of clash: X is already in the tree, outside P, and Y stands twice in the
    // adopted list. X stays at the top level with its new caption, and P gets a single Y with the
    // caption given last.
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

    // Picture numbers start at 1: with an empty icon first and a red one second, number 2 shows
    // the red one.
    void picturesAndBold()
    {
        KeyedTree tree;
        KeyedTreeModel* model = tree.nodeModel();
        QPixmap red(8, 8);
        red.fill(Qt::red);
        tree.setImageList({QIcon(), QIcon(red)});
        KeyedNode* node = tree.Add({}, KeyedTree::tvwLast, "A", "a", 2);
        const QModelIndex at = tree.indexFromItem(node);
        QVERIFY(!model->data(at, Qt::DecorationRole).value<QIcon>().isNull());
        // Beyond the two pictures there is no icon to draw, but the node keeps the number 5.
        tree.SetImage(node, 5);
        QVERIFY(model->data(at, Qt::DecorationRole).value<QIcon>().isNull());
        QCOMPARE(KeyedTree::Image(node), 5);
        QCOMPARE(model->data(at, KeyedTree::ImageRole).toInt(), 5);
        QVERIFY(!KeyedTree::Bold(node));
        KeyedTree::SetBold(node, true);
        QVERIFY(KeyedTree::Bold(node));
        // Bold keeps the tree's own font family.
        QCOMPARE(model->data(at, Qt::FontRole).value<QFont>().resolveMask(),
                 uint(QFont::WeightResolved));
    }

    // The model answers the view consistently through every change, a long
    // list comes in one insertion, and a node renamed is still found by its
    // key (the index is keyed by the node's own characters).
    void modelStaysConsistent()
    {
        KeyedTree tree;
        KeyedTreeModel* model = tree.nodeModel();
        // Attached before the first node, so it checks the model at each change from then on and
        // reports a contradiction as a test failure.
        QAbstractItemModelTester tester(model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        tree.Add({}, KeyedTree::tvwLast, "R", "root");
        tree.Add("R", KeyedTree::tvwChild, "C_1", "category");
        // Made after the first two nodes, so it counts only what the adoption signals.
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QList<KeyedNode*> many;
        for (int i = 0; i < 1000; ++i)
            many << tree.MakeNode(QStringLiteral("P%1").arg(i), QStringLiteral("Parent %1").arg(i),
                                  1);
        tree.AdoptChildren(tree.Item("C_1"), many);
        // One signal for a thousand nodes. A signal for each would make the view do its work a
        // thousand times.
        QCOMPARE(inserted.count(), 1);
        KeyedNode* category = tree.Item("C_1");
        QCOMPARE(category->childCount(), 1000);
        QCOMPARE(model->rowCount(tree.indexFromItem(category)), 1000);
        KeyedNode* p500 = tree.Item("P500");
        QCOMPARE(p500->row(), 500);
        QCOMPARE(tree.indexFromItem(p500).parent(), tree.indexFromItem(category));
        QCOMPARE(model->data(tree.indexFromItem(p500)).toString(), QStringLiteral("Parent 500"));
        QCOMPARE(model->data(tree.indexFromItem(p500), KeyedTree::KeyRole).toString(),
                 QStringLiteral("P500"));

        // The longer caption may need other storage, and since the index reads the key from the
        // node's own characters, the lookup must still lead to the same node.
        p500->setText(0, QStringLiteral("A much longer caption than before, O'Brien"));
        QCOMPARE(tree.Item("P500"), p500);
        QCOMPARE(tree.Item("P500")->text(0),
                 QStringLiteral("A much longer caption than before, O'Brien"));
        tree.Remove("P10");
        // With P10 gone the later nodes move up by one: P11 from 11 to 10 and P999 from 999 to
        // 998. Putting P10 back before P11 restores both places.
        QCOMPARE(tree.Item("P11")->row(), 10);
        QCOMPARE(tree.Item("P999")->row(), 998);
        // R and C_1, and the 999 parents left of 1000.
        QCOMPARE(tree.Count(), 2 + 999);
        tree.Add("P11", KeyedTree::tvwPrevious, "P10", "back");
        QCOMPARE(tree.Item("P10")->row(), 10);
        QCOMPARE(tree.Item("P11")->row(), 11);
        tree.RemoveChildren(category);
        QCOMPARE(model->rowCount(tree.indexFromItem(category)), 0);
        QVERIFY(!tree.Exists("P500"));
        QCOMPARE(tree.Count(), 2);
    }

    // Keys are found after many nodes come and go, whatever their
    // characters; a caption beyond one byte a character reads back whole.
    void keysSurviveRemovals()
    {
        KeyedTree tree;
        tree.Add({}, KeyedTree::tvwLast, "R", "root");
        QList<KeyedNode*> many;
        for (int i = 0; i < 5000; ++i)
            many << tree.MakeNode(QStringLiteral("K%1").arg(i), QStringLiteral("caption %1").arg(i),
                                  0);
        tree.AdoptChildren(tree.Item("R"), many);
        // Removes the even numbers, which leaves 2500 children and gaps all through the index.
        for (int i = 0; i < 5000; i += 2)
            tree.Remove(QStringLiteral("K%1").arg(i));
        QCOMPARE(tree.Count(), 1 + 2500);
        for (int i = 0; i < 5000; ++i) {
            KeyedNode* node = tree.Item(QStringLiteral("K%1").arg(i));
            // Odd numbers must be found and even ones not, so this catches both a lost key and one
            // left behind.
            QCOMPARE(node != nullptr, i % 2 == 1);
            if (node)
                QCOMPARE(node->text(0), QStringLiteral("caption %1").arg(i));
        }
        // The first letter after K, U+0141, does not fit in one byte, so key and caption need the
        // wider form.
        const QString wide = QStringLiteral("K\u0141\u00f3d\u017a");
        KeyedNode* node =
            tree.Add("R", KeyedTree::tvwChild, wide, QStringLiteral("\u0141\u00f3d\u017a"));
        QCOMPARE(tree.Item(wide), node);
        QCOMPARE(node->key(), wide);
        // Differs from the stored key in one letter only, U+00C1 for U+0141, and must not be taken
        // for it.
        QVERIFY(!tree.Item(QStringLiteral("K\u00c1\u00f3d\u017a")));
        // The caption goes from wide to plain while the key stays wide; the two must not depend on
        // each other.
        node->setText(0, QStringLiteral("O'Brien"));
        QCOMPARE(tree.Item(wide)->text(0), QStringLiteral("O'Brien"));
        QCOMPARE(tree.nodeModel()->data(tree.indexFromItem(node)).toString(),
                 QStringLiteral("O'Brien"));
    }

    // Keys made of two parts, captions short, empty, beyond one byte a
    // character and beyond the size of a shared block, then changed.
    void captionsOfEveryKind_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("changed");
        // The three letters at the end show that the text comes back whole, since a caption cut
        // short would lose them.
        const QString longText = QString(40000, QLatin1Char('x')) + QStringLiteral("end");
        const QString longWide = QString(40000, QChar(0x0141)) + QStringLiteral("end");
        QTest::newRow("short") << "17"
                               << "Vendor 17 Ltd"
                               << "O'Brien";
        QTest::newRow("empty") << "18"
                               << ""
                               << "now named";
        QTest::newRow("wide") << "19"
                              << "Łódź"
                              << "plain again";
        QTest::newRow("long") << "20" << longText << "short";
        // Here the key is wide as well, and the change goes from a long wide caption to a long
        // plain one.
        QTest::newRow("long wide") << "21Ł" << longWide << longText;
    }

    void captionsOfEveryKind()
    {
        QFETCH(QString, number);
        QFETCH(QString, caption);
        QFETCH(QString, changed);
        KeyedTree tree;
        tree.Add({}, KeyedTree::tvwLast, "R", "root");
        const QString key = QStringLiteral("VE") + number;
        // The key is handed over in two parts, "VE" and the number, and must then act as one: it
        // is found, read and compared as "VE17".
        tree.AdoptChildList(tree.Item("R"), {KeyedTreeModel::MakeNode(u"VE", number, caption, 2)});
        KeyedNode* node = tree.Item(key);
        QVERIFY(node);
        QCOMPARE(node->key(), key);
        QCOMPARE(node->text(0), caption);
        QVERIFY(node->hasKey(key));
        node->setText(0, changed);
        QCOMPARE(tree.Item(key), node);
        QCOMPARE(node->text(0), changed);
        // Going back covers the opposite change of size: in the "long" row the caption goes from
        // 40003 characters to 5 and again to 40003.
        node->setText(0, caption);
        QCOMPARE(node->text(0), caption);
        // The picture number must come through both changes of caption.
        QCOMPARE(KeyedTree::Image(node), 2);
        tree.Remove(key);
        QVERIFY(!tree.Item(key));
    }

    // A long list emptied and filled again, as a window's parent list is
    // when it shows its inactive records too.
    void longListFilledAgain()
    {
        KeyedTree tree;
        tree.Add({}, KeyedTree::tvwLast, "R", "root");
        // The rounds have 30000, 35000 and 40000 nodes, so each fills the tree beyond the size it
        // had before.
        for (int round = 0; round < 3; ++round) {
            const int count = 30000 + round * 5000;
            std::vector<KeyedNode*> nodes;
            for (int i = 0; i < count; ++i)
                nodes.push_back(KeyedTreeModel::MakeNode(
                    u"VE", QString::number(i),
                    QStringLiteral("Vendor %1 round %2").arg(i).arg(round), 1));
            KeyedNode* root = tree.Item("R");
            // The new nodes already exist and bear the same keys as the old ones. The old must
            // leave the tree first, as adoption keeps a node whose key is already there.
            tree.RemoveChildren(root);
            tree.AdoptChildList(root, std::move(nodes));
            QCOMPARE(root->childCount(), count);
            QCOMPARE(tree.Count(), 1 + count);
            // Looks at every 997th node, which spreads the checks over the list without a lookup
            // for all. The round in the caption tells a new node from one left over.
            for (int i = 0; i < count; i += 997) {
                KeyedNode* node = tree.Item(QStringLiteral("VE%1").arg(i));
                QVERIFY(node);
                QCOMPARE(node->row(), i);
                QCOMPARE(node->text(0), QStringLiteral("Vendor %1 round %2").arg(i).arg(round));
            }
        }
    }

    // A node whose children are made later shows that it can be opened, and
    // opening it tells the window, which makes them.
    void pendingChildrenOnOpen()
    {
        KeyedTree tree;
        QAbstractItemModelTester tester(tree.nodeModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // MakeNode gives a node that is not yet in the tree, so its flags are set before the model
        // shows it to anyone.
        KeyedNode* parent = tree.MakeNode("VE1", "Acme", 1);
        parent->setPending(true);
        parent->setShowsIndicator(true);
        // A null parent adopts at the top level.
        tree.AdoptChildren(nullptr, {parent});
        const QModelIndex at = tree.indexFromItem(parent);
        // The two answers differ on purpose: hasChildren() makes the view offer to open the node,
        // while rowCount() stays at 0 until the children are made.
        QVERIFY(tree.nodeModel()->hasChildren(at));
        QCOMPARE(tree.nodeModel()->rowCount(at), 0);
        QCOMPARE(tree.nodeModel()->data(at, KeyedTree::PendingRole).toBool(), true);
        connect(&tree, &KeyedTree::itemExpanded, &tree, [&tree](KeyedNode* node) {
            if (!node->pending())
                return;
            // Cleared before the children are made, so that opening the node again returns at the
            // test above and does not make them a second time.
            node->setPending(false);
            node->setShowsIndicator(false);
            tree.AdoptChildren(node, {tree.MakeNode("CO_1", "Vendor Contacts", 2)});
        });
        tree.expandItem(parent);
        QVERIFY(parent->isExpanded());
        // The children were made inside expandItem(), so they are there as soon as it returns, and
        // the node stays open.
        QCOMPARE(parent->childCount(), 1);
        QCOMPARE(tree.Item("CO_1")->parent(), parent);
        QVERIFY(!parent->pending());
    }

    // Nodes are walked parents first, as the tree shows them.
    void iteratesInTreeOrder()
    {
        KeyedTree tree;
        tree.Add({}, KeyedTree::tvwLast, "A", "a");
        tree.Add("A", KeyedTree::tvwChild, "A1", "a1");
        tree.Add("A1", KeyedTree::tvwChild, "A11", "a11");
        tree.Add("A", KeyedTree::tvwChild, "A2", "a2");
        tree.Add({}, KeyedTree::tvwLast, "B", "b");
        QStringList keys;
        // The iterator turns null after the last node. Nothing has been opened here, so closed
        // nodes are walked too, and A11 comes before A2 because a node's children precede its next
        // sibling.
        for (KeyedNodeIterator it(&tree); *it; ++it)
            keys << KeyedTree::Key(*it);
        QCOMPARE(keys, (QStringList{"A", "A1", "A11", "A2", "B"}));
    }

    // The view shows the rows of the open nodes, which the keyboard, the
    // mouse and a screen reader reach as a tree's.
    void rowsOfOpenNodes()
    {
        KeyedTree tree;
        tree.resize(200, 300);
        addAlphaAndBeta(tree);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        const KeyedTreeRows* rows = tree.shownRows();
        // Children of closed nodes are no rows, so only Alpha and Beta count.
        QCOMPARE(rows->rowCount(), 2);
        tree.setFocus();
        tree.setCurrentItem(tree.Item("A"));
        // Right on a closed node opens it and stays there; the second Right, on the open node,
        // steps to its first child.
        QTest::keyClick(&tree, Qt::Key_Right);
        QVERIFY(tree.Item("A")->isExpanded());
        QCOMPARE(rows->rowCount(), 4);
        QTest::keyClick(&tree, Qt::Key_Right);
        QCOMPARE(tree.currentItem(), tree.Item("A1"));
        QTest::keyClick(&tree, Qt::Key_Down);
        QCOMPARE(tree.currentItem(), tree.Item("A2"));
        // Left on a node without children goes up to its parent and closes nothing.
        QTest::keyClick(&tree, Qt::Key_Left);
        QCOMPARE(tree.currentItem(), tree.Item("A"));
        QTest::keyClick(&tree, Qt::Key_End);
        QCOMPARE(tree.currentItem(), tree.Item("B"));
        // Typed letters search the captions of the rows: "ap" alone would fit Apple too, and the
        // third letter settles on Apricot.
        QTest::keyClicks(&tree, "apr");
        QCOMPARE(tree.currentItem(), tree.Item("A2"));
        // A double-click closes a node; the row chosen inside gives way to it.
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {},
                           tree.visualItemRect(tree.Item("A")).center());
        QVERIFY(!tree.Item("A")->isExpanded());
        QCOMPARE(rows->rowCount(), 2);
        QCOMPARE(tree.currentItem(), tree.Item("A"));

        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&tree);
        QVERIFY(access);
        QCOMPARE(access->role(), QAccessible::Tree);
        // A reader gets the rows as one flat list under the tree, not nested, so the number of
        // children follows what is open.
        QCOMPARE(access->childCount(), 2);
        QAccessibleInterface* alpha = access->child(0);
        QCOMPARE(alpha->role(), QAccessible::TreeItem);
        QCOMPARE(alpha->text(QAccessible::Name), QStringLiteral("Alpha"));
        QVERIFY(alpha->state().expandable && alpha->state().collapsed);
        QVERIFY(!access->child(1)->state().expandable);
        // Toggling through the reader's interface must open the node itself, and the list of rows
        // grows from two to four with it.
        alpha->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(tree.Item("A")->isExpanded());
        QCOMPARE(access->childCount(), 4);
        QVERIFY(access->child(0)->state().expanded);
        // Child numbers are row numbers: Alpha 0, Apple 1, Apricot 2, Beta 3.
        QCOMPARE(access->child(2)->text(QAccessible::Name), QStringLiteral("Apricot"));
        QSignalSpy clicked(&tree, &KeyedTree::itemClicked);
        const ReleaseCount released(tree.viewport());
        access->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Waits for the click to arrive, as it need not have been delivered when doAction()
        // returns.
        QTRY_COMPARE(clicked.count(), 1);
        QCOMPARE(tree.currentItem(), tree.Item("B"));
        // Pressed as a click is: what watches the tree's clicks sees it.
        QCOMPARE(released.count, 1);
    }

    // Nodes that come or go after the tree is on screen are drawn where
    // they stand, and the scroll bar reaches the last of them; each change
    // costs one paint.
    void nodesThatComeOrGoAreDrawnAndReached_data()
    {
        // The number picks the branch taken in the test. Changes 0, 2, 3 and 7 are made with Alpha
        // closed or start from there, the others with it open.
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("rows");
        QTest::newRow("a node opened") << 0 << 4;
        QTest::newRow("a node closed") << 1 << 2;
        QTest::newRow("a node added") << 2 << 3;
        QTest::newRow("a node taken") << 3 << 1;
        QTest::newRow("a child added") << 4 << 5;
        QTest::newRow("a child taken") << 5 << 3;
        QTest::newRow("children adopted") << 6 << 5;
        // The forty new nodes join the rows already shown.
        QTest::newRow("many nodes added") << 7 << 44;
        QTest::newRow("all taken") << 8 << 0;
    }

    void nodesThatComeOrGoAreDrawnAndReached()
    {
        QFETCH(int, change);
        QFETCH(int, rows);
        KeyedTree tree;
        tree.resize(200, 300);
        addAlphaAndBeta(tree);
        // Opened before the tree is shown, so that this change is not counted among the paints.
        if (change == 1 || change >= 4)
            tree.expandItem(tree.Item("A"));
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        // Lets the paints of first showing the window pass before the counter is installed.
        QTest::qWait(50);
        const test::PaintCount count(tree.viewport());
        // Each branch makes its change while the tree is on screen. The last one, for 7, makes
        // forty separate additions, which together may still cost only one paint.
        if (change == 0)
            tree.expandItem(tree.Item("A"));
        else if (change == 1)
            tree.Item("A")->setExpanded(false);
        else if (change == 2)
            tree.Add({}, KeyedTree::tvwLast, "C", "Gamma");
        else if (change == 3)
            tree.Remove("B");
        else if (change == 4)
            tree.Add("A", KeyedTree::tvwChild, "A3", "Avocado");
        else if (change == 5)
            tree.Remove("A1");
        else if (change == 6)
            tree.AdoptChildren(tree.Item("A"), {KeyedTreeModel::MakeNode(u"A4", u"Apple pie", 0)});
        else if (change == 8)
            tree.Clear();
        else
            for (int i = 0; i < 40; ++i)
                tree.Add({}, KeyedTree::tvwLast, QStringLiteral("X%1").arg(i),
                         QStringLiteral("Item %1").arg(i));
        // The rows must be right at once, before any event is handled; the painting follows later.
        QCOMPARE(tree.shownRows()->rowCount(), rows);
        QTRY_VERIFY(count.paints > 0);
        // Once the first paint is seen, waits on for a second one that should not come.
        QTest::qWait(100);
        // Compared before the tree is drawn afresh below, which paints it again.
        QCOMPARE(count.paints, 1);
        // The screen shows what the tree drawn afresh shows.
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(tree.winId()).toImage();
        // Both pictures are brought to the same format without transparency, so that only visible
        // colours are compared.
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
                 tree.grab().toImage().convertToFormat(QImage::Format_RGB32));
        // The last row can be scrolled to.
        if (rows == 0)
            return;
        // With no rows there is nothing to scroll to, which is why the test has returned by now.
        QScrollBar* bar = tree.verticalScrollBar();
        bar->setValue(bar->maximum());
        // The scroll bar counts in rows, so its value is the row at the top. The last row lies
        // rows - 1 - value rows below that, and two pixels more land inside it: with 4 rows and no
        // scrolling, at 3 row heights plus 2.
        const int y = (rows - 1 - bar->value()) * tree.rowHeight() + 2;
        QVERIFY(y < tree.viewport()->height());
        QCOMPARE(tree.indexAt(QPoint(5, y)).row(), rows - 1);
    }

    // Rows added inside an open node (a category counted on, step by step)
    // leave the items a reader holds for the rows above them as they were,
    // still read by their captions; the rows moved down are made again.
    void rowsAddedBelowKeepTheItemsAbove()
    {
        KeyedTree tree;
        tree.resize(200, 300);
        tree.Add({}, KeyedTree::tvwLast, "A", "Alpha");
        tree.Add("A", KeyedTree::tvwChild, "A1", "Apple");
        tree.Add({}, KeyedTree::tvwLast, "B", "Beta");
        // Gives the rows Alpha, Apple and Beta. The item held below is Apple in row 1, and the
        // additions go in between it and Beta.
        tree.expandItem(tree.Item("A"));
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&tree);
        QAccessibleInterface* apple = access->child(1);
        QCOMPARE(apple->text(QAccessible::Name), QStringLiteral("Apple"));
        // The id can be asked after the item is gone, when the pointer may no longer be used.
        const QAccessible::Id held = QAccessible::uniqueId(apple);
        QCOMPARE(access->child(2)->text(QAccessible::Name), QStringLiteral("Beta"));
        // Adds A2 to A4 one at a time, which moves Beta from row 2 to row 5 and leaves Apple in
        // row 1.
        for (int i = 2; i < 5; ++i)
            tree.Add("A", KeyedTree::tvwChild, QStringLiteral("A%1").arg(i),
                     QStringLiteral("Apricot %1").arg(i));
        // The same object under the same id, and not an equal one made anew: a reader resting on
        // Apple keeps its place.
        QCOMPARE(QAccessible::accessibleInterface(held), apple);
        QVERIFY(apple->isValid());
        QCOMPARE(apple->text(QAccessible::Name), QStringLiteral("Apple"));
        QCOMPARE(access->child(1), apple);
        QCOMPARE(access->child(2)->text(QAccessible::Name), QStringLiteral("Apricot 2"));
        QCOMPARE(access->child(5)->text(QAccessible::Name), QStringLiteral("Beta"));
        // Rows taken above it move it: its item goes.
        tree.Remove("A1");
        // Asks by id only, as apple may point to a deleted item from here on.
        QCOMPARE(QAccessible::accessibleInterface(held), nullptr);
        QCOMPARE(access->child(1)->text(QAccessible::Name), QStringLiteral("Apricot 2"));
    }

    // A reader that asks a tree with a long open node for its children (as
    // the platform's bridge asks for every child at once) gets the rows on
    // screen, each knowing its place among them, and those scrolled to next.
    void aReaderGetsTheRowsOnScreen()
    {
        // So many rows that an item for each would be costly, which makes any walk over the whole
        // list felt.
        constexpr int kCount = 200000;
        KeyedTree tree;
        tree.resize(200, 300);
        tree.Add({}, KeyedTree::tvwLast, "R", "root");
        std::vector<KeyedNode*> nodes;
        for (int i = 0; i < kCount; ++i)
            nodes.push_back(KeyedTreeModel::MakeNode(u"VE", QString::number(i),
                                                     QStringLiteral("Vendor %1").arg(i), 1));
        tree.AdoptChildList(tree.Item("R"), std::move(nodes));
        tree.expandItem(tree.Item("R"));
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        // All rows exist for the view, the root and its children; only the reader's list is cut
        // down to the screen.
        QCOMPARE(tree.shownRows()->rowCount(), kCount + 1);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&tree);
        // Takes the tree row expected at the top of the screen. The reader's numbers start there,
        // so its child i is row first + i.
        const auto check = [&](int first) {
            const int count = access->childCount();
            // One more than the full rows is allowed, for a row cut off at the lower edge.
            QVERIFY2(count >= tree.rowsOnScreen() && count <= tree.rowsOnScreen() + 1,
                     qPrintable(QString::number(count)));
            for (int i = 0; i < count; ++i) {
                QAccessibleInterface* item = access->child(i);
                QVERIFY(item);
                // The number must lead to the item and the item back to the same number.
                QCOMPARE(access->indexOfChild(item), i);
                const int row = first + i;
                // The root takes row 0, so the vendors are one behind: row 5 shows "Vendor 4".
                QCOMPARE(item->text(QAccessible::Name),
                         row == 0 ? QStringLiteral("root")
                                  : QStringLiteral("Vendor %1").arg(row - 1));
                QVERIFY(!item->state().invisible);
            }
            // Asking past the last row on screen gives null, even though the tree has more rows
            // below.
            QCOMPARE(access->child(count), nullptr);
        };
        check(0);
        // A failed check inside the lambda returns only from the lambda, so the test has to stop
        // itself.
        if (QTest::currentTestFailed())
            return;
        QAccessibleInterface* top = access->child(0);
        tree.scrollToItem(tree.Item(QStringLiteral("VE%1").arg(kCount - 1)));
        const int first = tree.indexAt(QPoint(0, 0)).row();
        // The last row is number 200000, and the screen holds far fewer than 50 rows, so the top
        // row must be close to the end.
        QVERIFY(first > kCount - 50);
        check(first);
        // The root has scrolled off the screen, so its item no longer has a place among the
        // children.
        QCOMPARE(access->indexOfChild(top), -1);
    }

    // A key that is not in the tree is first offered to the resolver, which may add the node, and
    // only then judged missing.
    void madeOnDemand()
    {
        KeyedTree tree;
        tree.Add({}, KeyedTree::tvwLast, "A", "a");
        // Adds a node for A1 alone and leaves the tree untouched for other keys, so asking for B
        // must answer no and leave the count at 1.
        tree.setResolver([&tree](const QString& key) {
            if (key == "A1")
                tree.AdoptChildren(tree.Item("A"), {tree.MakeNode("A1", "made", 0)});
        });
        QVERIFY(!tree.Exists("B"));
        QCOMPARE(tree.Count(), 1);
        // The question itself makes the node: the resolver adopts A1 under A, Exists() then finds
        // it, and the count rises to 2.
        QVERIFY(tree.Exists("A1"));
        QCOMPARE(tree.Count(), 2);
    }
};

QTEST_MAIN(TestKeyedTree)
#include "tst_keyedtree.moc"
