/*
 * Creates the mouse wheel control through a function looked up by name in a library, then hands it
 * the stored properties. A missing library or class raises an error, so the caller never receives
 * a null pointer.
 */
#include "WheelControl.h"

#include "core/ErrorHandler.h"
#include "platform/ComponentLibrary.h"

#include <QMetaObject>
#include <QVariantMap>
#include <QWidget>

namespace qv
{

namespace
{

QString& libraryName()
{
    static QString name = QStringLiteral("trundlex");
    return name;
}

} // namespace

void SetWheelLibraryName(const QString& baseName)
{
    libraryName() = baseName;
}

QObject* CreateWheelControl(QWidget* host)
{
    using Create = QObject* (*)(const char*, QWidget*);
    QString error;
    auto create =
        reinterpret_cast<Create>(ResolveComponent(libraryName(), "TrundlexCreateObject", &error));
    // A library that does not resolve and one that returns no object both end as null; an empty
    // error text is reported as an unknown class.
    QObject* control = create ? create("Trundlex.MouseWheel", host) : nullptr;
    if (!control)
        Raise(errCannotCreateObject, QStringLiteral("frmMDI"),
              QStringLiteral("Can't create object Trundlex.MouseWheel: ") +
                  (error.isEmpty() ? QStringLiteral("unknown class") : error));
    // The main window's saved set: a wheel present, three lines a notch.
    const QVariantMap saved{{QStringLiteral("WheelPresent"), true},
                            {QStringLiteral("DefaultScrollLines"), 3},
                            {QStringLiteral("ScrollLines"), 0}};
    // Called by name because the control is known here only as a QObject.
    QMetaObject::invokeMethod(control, "ReadProperties", Q_ARG(QVariantMap, saved));
    return control;
}

} // namespace qv
