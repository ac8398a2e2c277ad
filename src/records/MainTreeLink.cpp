#include "MainTreeLink.h"

#include "core/Globals.h"
#include "navigation/clsTreeview.h"

#include <QMainWindow>

namespace qv::records
{

MainTreeNodes* MainTree()
{
    if (MainTreeNodes* tree = RegisteredMainTree())
        return tree;
    // A main window not wired through the program (a test's) may still hold
    // the tree as one of its children.
    return MainWindow ? MainWindow->findChild<clsTreeview*>() : nullptr;
}

void MainTreeAddNode(const QString& key, const QString& relation, const QString& text)
{
    if (MainTreeNodes* tree = MainTree())
        tree->AddNode(key, relation, text);
}

void MainTreeRemoveNode(const QString& key)
{
    if (MainTreeNodes* tree = MainTree())
        tree->RemoveNode(key);
}

} // namespace qv::records
