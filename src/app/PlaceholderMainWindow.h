#pragma once

#include "core/loader/WindowLoader.h"

#include <QMainWindow>

class QMdiArea;

// A bare frame that stands in for the main window until the real one is
// installed in main.cpp: it hosts the windows opened by name and, when it
// closes, closes the connection.
class PlaceholderMainWindow : public QMainWindow, public qv::MdiHost {
    Q_OBJECT
public:
    PlaceholderMainWindow();
    ~PlaceholderMainWindow() override;

    void addChildWindow(QWidget* window) override;
    void activateChildWindow(QWidget* window) override;
    void refreshTabs() override {}
    void setStatusText(const QString& text) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiArea* area_ = nullptr;
};
