/*
 * Turns flat user rows into a tree listed parent before child, and finds the keys below a node.
 * Builder holds the nodes in a hash by key, and add, detach and move keep a node's `parent` and
 * its parent's `children` in agreement. BuildUserTree feeds it the rows in order, then calls
 * placeOrphans and last result, so no placeholder is left when the nodes are written out.
 */
#include "UserTree.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace qv::admin
{

namespace
{

const QString kPlaceholder = QStringLiteral("Unknown Supervisor");

class Builder
{
public:
    Builder() { add(kUsersRootKey, QStringLiteral("Users"), 3, QString()); }

    void user(const UserTreeRow& row)
    {
        const QString id = row.userId.trimmed();
        if (id.isEmpty())
            return;
        const QString supervisor = row.supervisorId.trimmed();
        const QString parent = supervisor.isEmpty() ? kUsersRootKey : supervisor;
        const int icon = supervisor.isEmpty() ? 2 : 1;
        const QString caption = UserCaption(id, row.firstName, row.lastName);
        if (parent != kUsersRootKey && !nodes_.contains(parent)) {
            add(parent, kPlaceholder, 2, kUsersRootKey);
            placeholders_ << parent;
        }
        if (!nodes_.contains(id)) {
            add(id, caption, icon, parent);
            return;
        }
        // The user was held by a placeholder because a subordinate came first.
        if (placeholders_.contains(id) && parent != kUsersRootKey && parent != id &&
            !isBelow(parent, id)) {
            // Reached only when the move closes no cycle. With A under B and then B under A, B is
            // first a placeholder holding A; isBelow(A, B) is true, so B stays below the root. A
            // user who is its own supervisor stays there too.
            move(id, parent);
            nodes_[id].icon = 1;
        }
        // A second row with the same id changes only the caption; the node keeps its place.
        nodes_[id].caption = caption;
        placeholders_.remove(id);
    }

    // Users whose supervisor is no user go below the root.
    void placeOrphans()
    {
        for (;;) {
            const auto it = std::find_if(order_.begin(), order_.end(), [this](const QString& k) {
                return placeholders_.contains(k);
            });
            if (it == order_.end())
                return;
            const QString placeholder = *it;
            // Loops over a copy, since move takes each child out of the placeholder's own list.
            for (const QString& child : QStringList(nodes_[placeholder].children)) {
                move(child, kUsersRootKey);
                nodes_[child].icon = 2;
            }
            detach(placeholder);
            nodes_.remove(placeholder);
            placeholders_.remove(placeholder);
            order_.removeAll(placeholder);
        }
    }

    std::vector<UserTreeNode> result()
    {
        UserTreeNode& root = nodes_[kUsersRootKey];
        if (order_.size() == 1)
            add(kNoUsersKey, QStringLiteral("No Users"), 2, kUsersRootKey);
        // Stable, so captions equal but for case keep the order in which they were added to the
        // root.
        std::stable_sort(
            root.children.begin(), root.children.end(), [this](const QString& a, const QString& b) {
                return nodes_[a].caption.compare(nodes_[b].caption, Qt::CaseInsensitive) < 0;
            });
        std::vector<UserTreeNode> out;
        walk(kUsersRootKey, out);
        return out;
    }

private:
    void add(const QString& key, const QString& caption, int icon, const QString& parent)
    {
        nodes_.insert(key, {key, caption, icon, parent, {}});
        order_ << key;
        if (!parent.isEmpty())
            nodes_[parent].children << key;
    }
    void detach(const QString& key)
    {
        const QString parent = nodes_[key].parent;
        if (!parent.isEmpty())
            nodes_[parent].children.removeAll(key);
    }
    void move(const QString& key, const QString& parent)
    {
        // Must come before `parent` changes, since detach finds the list to clean through the old
        // parent.
        detach(key);
        nodes_[key].parent = parent;
        nodes_[parent].children << key;
    }
    // Whether `key` lies below `ancestor`.
    bool isBelow(const QString& key, const QString& ancestor) const
    {
        // Ends at the root, whose parent is empty; user() refuses moves that would make this chain
        // circular.
        for (QString p = nodes_.value(key).parent; !p.isEmpty(); p = nodes_.value(p).parent)
            if (p == ancestor)
                return true;
        return false;
    }
    void walk(const QString& key, std::vector<UserTreeNode>& out) const
    {
        out.push_back(nodes_.value(key));
        for (const QString& child : nodes_.value(key).children)
            walk(child, out);
    }

    QHash<QString, UserTreeNode> nodes_;
    // Keys in the order added, root first; the hash has no order of its own.
    QStringList order_;
    QSet<QString> placeholders_; // supervisors not read (yet)
};

} // namespace

QString UserCaption(const QString& userId, const QString& firstName, const QString& lastName)
{
    // Blank names count as missing, but the names used are shown untrimmed.
    const bool first = !firstName.trimmed().isEmpty();
    const bool last = !lastName.trimmed().isEmpty();
    if (first && last)
        return lastName + QStringLiteral(", ") + firstName;
    if (last)
        return lastName;
    if (first)
        return firstName;
    return QStringLiteral("New Record (") + userId.trimmed() + QLatin1Char(')');
}

std::vector<UserTreeNode> BuildUserTree(const std::vector<UserTreeRow>& rows)
{
    Builder b;
    for (const UserTreeRow& row : rows)
        b.user(row);
    b.placeOrphans();
    return b.result();
}

QStringList Descendants(const std::vector<UserTreeNode>& tree, const QString& key)
{
    // Each node found by its key once: a supervisor of thousands is walked
    // in one pass.
    QHash<QString, std::vector<const UserTreeNode*>> byKey;
    for (const UserTreeNode& n : tree)
        byKey[n.key].push_back(&n);
    QStringList out;
    QStringList pending{key};
    // `pending` grows while it is read, hence the index. With B and C under A and D under B, A
    // gives B, C, D; the key itself is not included.
    for (qsizetype next = 0; next < pending.size(); ++next)
        for (const UserTreeNode* n : byKey.value(pending.at(next))) {
            out << n->children;
            pending << n->children;
        }
    return out;
}

} // namespace qv::admin
