#pragma once

#include "core/loader/WindowCalls.h"

#include <QString>

namespace qv::records
{

// The main window's navigation tree, or nothing while the main window or its
// tree is not there.
MainTreeNodes* MainTree();

// Keep the main navigation tree current after a save and a delete; nothing
// happens without a main tree.
void MainTreeAddNode(const QString& key, const QString& relation, const QString& text);
void MainTreeRemoveNode(const QString& key);

} // namespace qv::records
