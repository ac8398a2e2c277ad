#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

class QPushButton;

namespace qv
{

// The five command buttons of a record or reference window: Add, Save,
// Delete, Clear and Close. The bar knows nothing of records: it turns clicks
// into events, lets its window switch buttons on and off, and decides which
// of Add and Save Enter presses.
class ctlAMDCButton2 : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(bool Default READ Default WRITE setDefault)

public:
    enum Button { Add = 0, Save = 1, Delete = 2, Clear = 3, Close = 4, Count = 5 };

    // Design size of the bar and of its buttons, in twips.
    static constexpr int kDesignWidth = 6570;
    static constexpr int kDesignHeight = 645;

    explicit ctlAMDCButton2(QWidget* parent = nullptr);
    ~ctlAMDCButton2() override;

    // Background colour as a stored colour value (plain or system colour).
    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 color);

    // Switches a button on or off and moves the default role between Add and
    // Save; an index outside 0 to 4 is ignored.
    void SetEnabled(int index, bool on);
    void SetDefault(int index, bool value);
    void SetCancel(int index, bool value);

    bool isButtonEnabled(int index) const;
    bool isDefault(int index) const;
    bool isCancel(int index) const;
    // The button that Enter presses, or -1.
    int defaultButton() const;

    // Whether Enter pressed in the bar's window reaches the default button
    // (the window's "default control" role). A multi-line text input keeps
    // its Enter in any case.
    bool Default() const { return defaultRole_; }
    void setDefault(bool on) { defaultRole_ = on; }

    QPushButton* button(int index) const;

signals:
    void AddClick();
    void ModifyClick();
    void DeleteClick();
    void ClearClick();
    void CloseClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void raiseClick(int index);
    void layoutButtons();
    // The window the bar belongs to: an MDI child's widget or a top-level
    // window.
    QWidget* hostWindow() const;
    bool keyBelongsToBar(QObject* receiver) const;

    std::array<QPushButton*, Count> buttons_{};
    std::array<bool, Count> default_{};
    std::array<bool, Count> cancel_{};
    quint32 backColor_ = 0x8000000F;
    bool defaultRole_ = true;
};

} // namespace qv
