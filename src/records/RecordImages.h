#pragma once

#include <QIcon>
#include <QList>
#include <QStringList>

namespace qv::records
{

// The 16-pixel pictures of a record window's tool bar and record tree: image
// n (from 1) is a coloured tile with the n-th letter on it.
QList<QIcon> MakeRecordImages(const QStringList& letters);

} // namespace qv::records
