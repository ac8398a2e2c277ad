#include "LeftPane.h"

#include <QEvent>

namespace qv
{

LeftPane::LeftPane(QWidget* parent) : QDockWidget(QStringLiteral("Contract Treeview"), parent)
{
    setObjectName(QStringLiteral("tabLeft"));
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setAllowedAreas(Qt::LeftDockWidgetArea);
    QFont titleFont(QStringLiteral("Tahoma"), 8);
    titleFont.setBold(true);
    setFont(titleFont);
    picTreeview_ = new QWidget(this);
    picTreeview_->setObjectName(QStringLiteral("picTreeview"));
    picTreeview_->installEventFilter(this);
    setWidget(picTreeview_);
}

void LeftPane::setTree(QWidget* tree)
{
    if (tree_ == tree)
        return;
    delete tree_.data();
    tree_ = tree;
    if (tree_) {
        tree_->setParent(picTreeview_);
        if (tree_->objectName().isEmpty())
            tree_->setObjectName(QStringLiteral("trvContract"));
        tree_->move(2, 0);
        tree_->show();
        picTreeview_Resize();
    }
}

void LeftPane::setOpen(bool open)
{
    if (open && isFloating())
        setFloating(false);
}

void LeftPane::setVisible(bool visible)
{
    const bool wasHidden = isHidden();
    QDockWidget::setVisible(visible);
    if (wasHidden && !isHidden())
        emit paneShown();
    else if (!wasHidden && isHidden())
        emit paneHidden();
}

bool LeftPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picTreeview_ && event->type() == QEvent::Resize)
        picTreeview_Resize();
    return QDockWidget::eventFilter(watched, event);
}

void LeftPane::picTreeview_Resize()
{
    // The tree sits 2 pixels in from the left, keeps its top and leaves a
    // margin on the right and at the bottom.
    if (!tree_)
        return;
    tree_->setGeometry(2, tree_->y(), picTreeview_->width() - 4, picTreeview_->height() - 2);
}

} // namespace qv
