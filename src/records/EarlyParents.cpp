#include "EarlyParents.h"

#include "core/search/SearchCursor.h"
#include "navigation/KeyedTree.h"

#include <utility>

namespace qv::records
{

ParentNodes::ParentNodes(ParentNodes&& other) noexcept : nodes_(std::exchange(other.nodes_, {})) {}

ParentNodes& ParentNodes::operator=(ParentNodes&& other) noexcept
{
    if (this != &other) {
        for (KeyedNode* node : nodes_)
            KeyedTreeModel::DeleteNode(node);
        nodes_ = std::exchange(other.nodes_, {});
    }
    return *this;
}

ParentNodes::~ParentNodes()
{
    for (KeyedNode* node : nodes_)
        KeyedTreeModel::DeleteNode(node);
}

void ParentNodes::add(KeyedNode* node)
{
    nodes_.push_back(node);
}

std::vector<KeyedNode*> ParentNodes::release()
{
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
            const auto cursor = SearchCursor::openOn(connection, sql);
            if (!cursor || cursor->columnCount() < 2)
                return false;
            QString number, caption;
            while (cursor->next()) {
                cursor->textFormInto(0, number);
                cursor->textFormInto(1, caption);
                out.add(make(number, caption));
            }
            return !cursor->failed();
        },
        std::move(done));
}

} // namespace qv::records
