#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QStringList>
#include <QWidget>

// Stand-ins for the windows the options restyle: each records the calls it
// receives in one shared log, so a test sees their order.
namespace optionsfakes
{

inline QStringList& callLog()
{
    static QStringList log;
    return log;
}

// A main window that answers InitializeForm as the real one does.
class FakeMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    FakeMainWindow()
    {
        auto* label = new QLabel(QStringLiteral("main"), this);
        label->setObjectName(QStringLiteral("lblMain"));
    }
public slots:
    void InitializeForm(bool optionForm)
    {
        callLog() << QStringLiteral("frmMDI.InitializeForm(%1)").arg(optionForm ? "true" : "false");
    }
};

// A record window's side-panel tree.
class FakeTree : public QWidget
{
    Q_OBJECT
public:
    FakeTree(QWidget* parent, QString owner) : QWidget(parent), owner_(std::move(owner))
    {
        setObjectName(QStringLiteral("trvMinor"));
    }
public slots:
    void SetFont() { callLog() << owner_ + QStringLiteral(".trvMinor.SetFont"); }
    void SetColor() { callLog() << owner_ + QStringLiteral(".trvMinor.SetColor"); }

private:
    QString owner_;
};

// A record window: a page tool bar, a side-panel tree and a label.
class FakeRecordWindow : public QWidget
{
    Q_OBJECT
public:
    explicit FakeRecordWindow(const QString& name)
    {
        setObjectName(name);
        new FakeTree(this, name);
        label = new QLabel(QStringLiteral("Caption"), this);
        label->setObjectName(QStringLiteral("lblCaption"));
    }
    QLabel* label = nullptr;
public slots:
    void BuildToolbar() { callLog() << objectName() + QStringLiteral(".BuildToolbar"); }
};

// Any other window: a label only (and, to prove it is never asked, a
// BuildToolbar of its own).
class FakePlainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit FakePlainWindow(const QString& name)
    {
        setObjectName(name);
        label = new QLabel(QStringLiteral("Caption"), this);
        label->setObjectName(QStringLiteral("lblCaption"));
    }
    QLabel* label = nullptr;
public slots:
    void BuildToolbar() { callLog() << objectName() + QStringLiteral(".BuildToolbar"); }
};

} // namespace optionsfakes
