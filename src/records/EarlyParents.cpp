/*
 * Reads a parent list on the connection it is handed and turns each row into a tree node,
 * collected in a ParentNodes. That list owns its nodes until release() hands them over, and
 * deletes those it still has when it is destroyed or assigned to.
 */
#include "EarlyParents.h"

#include "core/search/SearchCursor.h"
#include "navigation/KeyedTree.h"

#include <utility>

namespace qv::records
{

// An atomic cannot be moved, so its count is exchanged by value. The source is left empty and its
// destructor frees nothing.
ParentNodes::ParentNodes(ParentNodes&& other) noexcept
    : nodes_(std::exchange(other.nodes_, {})), made_(other.made_.exchange(0))
{
}

ParentNodes& ParentNodes::operator=(ParentNodes&& other) noexcept
{
    if (this != &other) {
        for (KeyedNode* node : nodes_)
            KeyedTreeModel::DeleteNode(node);
        nodes_ = std::exchange(other.nodes_, {});
        made_.store(other.made_.exchange(0));
    }
    return *this;
}

ParentNodes::~ParentNodes()
{
    for (KeyedNode* node : nodes_)
        KeyedTreeModel::DeleteNode(node);
}

void ParentNodes::reserve(std::size_t count)
{
    nodes_.reserve(count);
}

void ParentNodes::add(KeyedNode* node)
{
    nodes_.push_back(node);
    // Relaxed order is enough for a progress count, but it does not make nodes_ readable from
    // another thread.
    made_.store(nodes_.size(), std::memory_order_relaxed);
}

std::vector<KeyedNode*> ParentNodes::release()
{
    made_.store(0);
    return std::exchange(nodes_, {});
}

std::unique_ptr<EarlyParents>
StartEarlyParents(const QString& sql,
                  std::function<KeyedNode*(const QString& number, const QString& caption)> make,
                  std::function<void()> done)
{
    return EarlyParents::start(
        sql,
        [sql, make = std::move(make)](sqlite3* connection, ParentNodes& out) {
            const KeyedTreeModel::NodesAhead ahead;
            const auto cursor = SearchCursor::openOn(connection, sql);
            if (!cursor || cursor->columnCount() < 2)
                return false;
            QString number, caption;
            bool first = true;
            while (cursor->next()) {
                // Reserved once, at the first row.
                if (std::exchange(first, false))
                    out.reserve(cursor->rowsToReserve());
                cursor->textFormInto(0, number);
                cursor->textFormInto(1, caption);
                out.add(make(number, caption));
            }
            // A read that broke off answers false although `out` already holds nodes; they stay
            // owned by it.
            return !cursor->failed();
        },
        std::move(done));
}

} // namespace qv::records
