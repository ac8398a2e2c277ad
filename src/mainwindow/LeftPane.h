#pragma once

#include <QDockWidget>
#include <QPointer>

namespace qv
{

// The main window's left pane: one docked panel, "Contract Treeview",
// holding the navigation tree in the picture box `picTreeview`. It tells
// when it has been shown or hidden, which keeps the View menu and the
// ShowTreeview setting in step.
class LeftPane : public QDockWidget
{
    Q_OBJECT

public:
    explicit LeftPane(QWidget* parent = nullptr);

    QWidget* picTreeview() const { return picTreeview_; }
    QWidget* tree() const { return tree_; }
    // Puts a tree in the pane (the pane owns it); the one before is deleted.
    void setTree(QWidget* tree);
    // The second state that showing the pane from the menu sets first: the
    // pane is docked open rather than floating.
    void setOpen(bool open);

    void setVisible(bool visible) override;

signals:
    void paneShown();
    void paneHidden();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void picTreeview_Resize();

    QWidget* picTreeview_ = nullptr;
    QPointer<QWidget> tree_;
};

} // namespace qv
