#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace qv::admin
{

// A user as the tree reads it.
struct UserTreeRow {
    QString userId;
    QString firstName;
    QString lastName;
    QString supervisorId; // empty text and Null alike: no supervisor
};

// One node of the user tree. Icons: 1 a user with a supervisor, 2 a user
// without one (and "No Users"), 3 the root.
struct UserTreeNode {
    QString key;
    QString caption;
    int icon = 2;
    QString parent;       // empty for the root
    QStringList children; // keys, in the order shown
};

inline const QString kUsersRootKey = QStringLiteral("H");
inline const QString kNoUsersKey = QStringLiteral("nousers");

// The caption of a user's node: "last, first", one of the names, or
// "New Record (id)" without either.
QString UserCaption(const QString& userId, const QString& firstName, const QString& lastName);

// The user tree built from the rows in the order given: each user below its
// supervisor; users without one, or whose supervisor is no user, below the
// root "Users". A supervisor read after its subordinates is first held by a
// placeholder that it then takes over; a cycle of supervisors is cut where
// it closes. Rows without an id have no node. Only the root's children are
// sorted by caption. The root comes first; "No Users" when there are none.
std::vector<UserTreeNode> BuildUserTree(const std::vector<UserTreeRow>& rows);

// The keys of a node's descendants, depth first.
QStringList Descendants(const std::vector<UserTreeNode>& tree, const QString& key);

} // namespace qv::admin
