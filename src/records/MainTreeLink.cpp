#include "MainTreeLink.h"

#include "core/Globals.h"
#include "navigation/KeyedTree.h"
#include "navigation/clsTreeview.h"

#include <QMainWindow>
#include <QMetaObject>

namespace qv::records
{

QObject* MainTree()
{
    if (!MainWindow)
        return nullptr;
    // The main window may publish its tree object as a property; otherwise
    // the object is one of its children.
    if (auto* published = MainWindow->property("cTree").value<QObject*>())
        return published;
    return MainWindow->findChild<clsTreeview*>();
}

void MainTreeAddNode(const QString& key, const QString& relation, const QString& text)
{
    if (QObject* tree = MainTree())
        QMetaObject::invokeMethod(tree, "AddNode", Qt::DirectConnection, Q_ARG(QString, key),
                                  Q_ARG(QString, relation), Q_ARG(QString, text));
}

void MainTreeRemoveNode(const QString& key)
{
    if (QObject* tree = MainTree())
        QMetaObject::invokeMethod(tree, "RemoveNode", Qt::DirectConnection, Q_ARG(QString, key));
}

} // namespace qv::records
