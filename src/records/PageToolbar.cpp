/*
 * Builds the drop-down buttons from the frame type descriptions and turns clicks on them into two
 * signals that carry the frame type and, for the menu, the entry number. rebuild() fills both the
 * list that owns the order and the map by frame type; the lookups and enable calls after it go
 * through that map. A rebuild makes new buttons, so enabled states set earlier are lost and must
 * be set again.
 */
#include "PageToolbar.h"
#include "core/style/ToolbarNames.h"

#include "WindowDescription.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace qv::records
{

PageToolbar::PageToolbar(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("tbrHeader"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    NameToolbarExtension(this);
}

void PageToolbar::rebuild(const std::vector<FrameTypeSpec>& frameTypes, bool captions,
                          const QList<QIcon>& images)
{
    clear();
    // Clearing the bar takes off its actions; the buttons are deleted here, and both containers
    // emptied so that no lookup returns a deleted one.
    qDeleteAll(buttons_);
    buttons_.clear();
    byFrameType_.clear();
    // Captions under the images while they are shown, images alone otherwise.
    setToolButtonStyle(captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    static const char* const entries[][2] = {{"ADD", "&Add New"},
                                             {"MODIFY", "&Save Current"},
                                             {"DELETE", "&Delete Current"},
                                             {"CLEAR", "&Clear Screen"}};
    for (const FrameTypeSpec& spec : frameTypes) {
        if (spec.frameType < 1 || !spec.toolbarButton)
            continue;
        const int index = spec.frameType;
        auto* b = new QToolButton(this);
        // Names count the buttons made, not frame types: types 1 and 3 give "tbrHeader(1)" and
        // "tbrHeader(2)".
        b->setObjectName(QStringLiteral("tbrHeader(%1)").arg(buttons_.size() + 1));
        b->setText(captions ? spec.caption : QString());
        b->setToolTip(spec.toolTip);
        b->setAccessibleName(spec.caption);
        b->setAutoRaise(true);
        b->setToolButtonStyle(toolButtonStyle());
        // Images count from 1. Without one of its own, frame type 3 takes images.at(2); if the
        // list is shorter, the button has no icon.
        const int image = spec.image > 0 ? spec.image : index;
        if (image - 1 < images.size())
            b->setIcon(images.at(image - 1));
        b->setPopupMode(QToolButton::MenuButtonPopup);
        auto* menu = new QMenu(b);
        for (int e = 0; e < 4; ++e) {
            QAction* a = menu->addAction(QString::fromLatin1(entries[e][1]));
            a->setData(QString::fromLatin1(entries[e][0]));
            // Entries are sent from 1, so row 0, "ADD", arrives as AddNew.
            connect(a, &QAction::triggered, this,
                    [this, index, e] { emit ButtonMenuClick(index, e + 1); });
        }
        b->setMenu(menu);
        connect(b, &QToolButton::clicked, this, [this, index] { emit ButtonClick(index); });
        addWidget(b);
        buttons_ << b;
        byFrameType_.insert(index, b);
        // Must follow setMenu() and the insert, since the entry is found through both.
        if (!spec.addEntry)
            setEntryEnabled(index, AddNew, false);
    }
}

QToolButton* PageToolbar::button(int index) const
{
    return byFrameType_.value(index);
}

void PageToolbar::setButtonEnabled(int index, bool on)
{
    if (QToolButton* b = button(index))
        b->setEnabled(on);
}

bool PageToolbar::isButtonEnabled(int index) const
{
    const QToolButton* b = button(index);
    return b && b->isEnabled();
}

QAction* PageToolbar::entry(int buttonIndex, int entryIndex) const
{
    const QToolButton* b = button(buttonIndex);
    if (!b || !b->menu())
        return nullptr;
    const QList<QAction*> actions = b->menu()->actions();
    // value() answers null for a number outside 1 to 4, so callers need no range check.
    return actions.value(entryIndex - 1);
}

void PageToolbar::setEntryEnabled(int buttonIndex, int entryIndex, bool on)
{
    if (QAction* a = entry(buttonIndex, entryIndex))
        a->setEnabled(on);
}

bool PageToolbar::isEntryEnabled(int buttonIndex, int entryIndex) const
{
    const QAction* a = entry(buttonIndex, entryIndex);
    return a && a->isEnabled();
}

} // namespace qv::records
