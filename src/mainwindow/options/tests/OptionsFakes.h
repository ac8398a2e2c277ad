#pragma once

#include "core/loader/WindowCalls.h"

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
class FakeMainWindow : public QMainWindow, public qv::MainWindowSettings
{
    Q_OBJECT
public:
    FakeMainWindow()
    {
        auto* label = new QLabel(QStringLiteral("main"), this);
        label->setObjectName(QStringLiteral("lblMain"));
    }
    void InitializeForm(bool optionForm) override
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
    void SetFont() { callLog() << owner_ + QStringLiteral(".trvMinor.SetFont"); }
    void SetColor() { callLog() << owner_ + QStringLiteral(".trvMinor.SetColor"); }

private:
    QString owner_;
};

// A record window: a page tool bar, a side-panel tree and a label.
class FakeRecordWindow : public QWidget, public qv::RestyledRecordWindow
{
    Q_OBJECT
public:
    explicit FakeRecordWindow(const QString& name)
    {
        setObjectName(name);
        tree_ = new FakeTree(this, name);
        label = new QLabel(QStringLiteral("Caption"), this);
        label->setObjectName(QStringLiteral("lblCaption"));
    }
    QLabel* label = nullptr;
    void BuildToolbar() override { callLog() << objectName() + QStringLiteral(".BuildToolbar"); }
    void RestyleTree() override
    {
        tree_->SetFont();
        tree_->SetColor();
    }

private:
    FakeTree* tree_ = nullptr;
};

// Any other window: a label only (and, to prove that only the record
// windows are asked, a tool bar of its own).
class FakePlainWindow : public QWidget, public qv::RestyledRecordWindow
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
    void BuildToolbar() override { callLog() << objectName() + QStringLiteral(".BuildToolbar"); }
    void RestyleTree() override { callLog() << objectName() + QStringLiteral(".trvMinor"); }
};

} // namespace optionsfakes
