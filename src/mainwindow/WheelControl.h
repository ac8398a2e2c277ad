#pragma once

#include <QString>

class QObject;
class QWidget;

namespace qv
{

// Creates the wheel events control "Trundlex.MouseWheel" on the main window
// from its library, with the main window's saved properties, so that it
// starts watching the window. Throws qv::Error (429) when the control
// cannot be created.
QObject* CreateWheelControl(QWidget* host);

// The library's base name ("trundlex"); tests point it elsewhere.
void SetWheelLibraryName(const QString& baseName);

} // namespace qv
