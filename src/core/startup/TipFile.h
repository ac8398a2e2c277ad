#pragma once

#include <QString>
#include <QStringList>

namespace qv
{

// The tips of a tip file's text, one a line.
QStringList SplitTips(const QString& text);

} // namespace qv
