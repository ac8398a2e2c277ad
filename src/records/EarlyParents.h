#pragma once

#include "core/database/EarlyRead.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace qv
{
class KeyedNode;
}

namespace qv::records
{

// The nodes of a long list of parents, made while they are read; those not
// taken into a tree go with the list.
class ParentNodes
{
public:
    ParentNodes() = default;
    ParentNodes(ParentNodes&& other) noexcept;
    ParentNodes& operator=(ParentNodes&& other) noexcept;
    ~ParentNodes();

    // Room for `count` nodes, so that a long list is not moved as it grows.
    void reserve(std::size_t count);
    void add(KeyedNode* node);
    // The nodes, now the caller's.
    std::vector<KeyedNode*> release();
    // The nodes made so far; may be asked from another thread while they
    // are made.
    std::size_t progress() const { return made_.load(std::memory_order_relaxed); }

private:
    std::vector<KeyedNode*> nodes_;
    std::atomic<std::size_t> made_{0};
};

// A record window's parents read in the background while the window is
// still being built (see EarlyRead): the number and the caption of each row,
// as the window's own read on the embedded engine gives their texts, made
// into a node by `make`, which must touch nothing else of the window.
// `done` is called in the reading thread when the read has ended.
using EarlyParents = EarlyResult<ParentNodes>;
std::unique_ptr<EarlyParents>
StartEarlyParents(const QString& sql,
                  std::function<KeyedNode*(const QString& number, const QString& caption)> make,
                  std::function<void()> done = {});

} // namespace qv::records
