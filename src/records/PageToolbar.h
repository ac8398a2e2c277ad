#pragma once

#include <QIcon>
#include <QList>
#include <QMap>
#include <QToolBar>

class QAction;
class QToolButton;

namespace qv::records
{

struct FrameTypeSpec;

// The page tool bar of a record window: one drop-down button per page that
// has one, addressed by the frame type of its page, each with the four entries "&Add New",
// "&Save Current", "&Delete Current" and "&Clear Screen".
class PageToolbar : public QToolBar
{
    Q_OBJECT

public:
    enum Entry { AddNew = 1, SaveCurrent = 2, DeleteCurrent = 3, ClearScreen = 4 };

    explicit PageToolbar(QWidget* parent = nullptr);

    // Removes every button and adds one per frame type from 1 on that has one.
    void rebuild(const std::vector<FrameTypeSpec>& frameTypes, bool captions,
                 const QList<QIcon>& images);
    int buttonCount() const { return int(buttons_.size()); }

    QToolButton* button(int index) const;
    void setButtonEnabled(int index, bool on);
    bool isButtonEnabled(int index) const;
    QAction* entry(int button, int entry) const;
    void setEntryEnabled(int button, int entry, bool on);
    bool isEntryEnabled(int button, int entry) const;

signals:
    void ButtonClick(int index);
    void ButtonMenuClick(int index, int entry);

private:
    QList<QToolButton*> buttons_;
    QMap<int, QToolButton*> byFrameType_;
};

} // namespace qv::records
