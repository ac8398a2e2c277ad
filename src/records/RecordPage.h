#pragma once

#include "PageControl.h"
#include "PageDescription.h"
#include "core/loader/WindowCalls.h"

#include <QList>
#include <QVariant>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;

namespace qv
{
class LookupCombo;
}

namespace qv::records
{

// The page engine: one implementation of the page interface for every page
// of every record window, built from the page's description. It binds each
// input to the row's column of that input's name, converts each kind both
// ways, marks empty required text boxes red, refills its combo lists keeping
// their keys, styles itself, keeps the focused input in view and raises
// Change with its page code for every edit.
class RecordPage : public PageControl, public ClauseTaker
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledFlag)

public:
    RecordPage(const PageDescription& description, QWidget* parent = nullptr);
    ~RecordPage() override;

    const PageDescription& description() const { return description_; }

    // The page interface.
    QString KeyText() const override;
    void setKeyText(const QString& key) override;
    QString TreeText() const override;
    void SetControlFocus() override;
    void SetControls(SSScroll* scroll, ctlAMDCButton2* buttons) override;
    void Clear() override;
    void SetForm(RecordSet& rs) override;
    bool SetRS(RecordSet& rs) override;
    bool RefusalSaid() const override { return refusalSaid_; }
    void MarkStored() override;
    void RowStored(RecordSet& rs) override;
    void ForgetStored() override { storedValues_.clear(); }
    bool Enabled() const override { return enabled_; }
    void setEnabledFlag(bool on) override;
    void Refresh() override;
    void RefreshComboLists(int iType) override;
    void SetFont() override;
    void SetColor() override;
    int FrameNumber() const override { return description_.frameNumber; }
    void FrameVisible(int value) override;

    // The parts of the page, by kind and index.
    QWidget* input(InputKind kind, int index) const;
    QWidget* input(const InputRef& ref) const { return input(ref.kind, ref.index); }
    // The text an input shows (a combo: its shown text).
    QString inputText(const InputRef& ref) const;
    void setInputText(const InputRef& ref, const QString& text);
    LookupCombo* combo(int index) const;
    QGroupBox* frame(int index) const;
    int visibleFrame() const;
    QLabel* labelOf(QWidget* input) const;
    // Inputs in binding order.
    const QList<QWidget*>& boundInputs() const { return bound_; }
    SSScroll* scrollContainer() const { return scroll_; }
    ctlAMDCButton2* buttonBar() const { return buttons_; }

    // A required text box marked as missing.
    static bool isMarkedRequired(const QWidget* input);
    // Marks an input red as the cause of a refused save, or white again.
    void markInput(const InputRef& ref, bool atFault);
    // False, having said so and put the focus there, when a shown date input
    // holds text that is no date: a save would store no date in its place.
    bool checkDates();
    bool checkNumbers(const QString& table, bool onlyChanged);
    // True while the page fills, empties or refills its inputs itself.
    bool filling() const { return refilling_ || filling_; }

public slots:
    // The clause picker's choice: the chosen standard clause's number; "-1"
    // or an empty text changes nothing.
    void SetClauseItem(const QString& item) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* makeInput(const InputSpec& spec, QWidget* frame);
    void placeLabel(const InputSpec& spec, QWidget* input, QWidget* frame, int number);
    static void fitLabel(QLabel* label);
    void fitLabels();
    void connectChange(QWidget* input, const InputSpec& spec);
    void orderTabs();
    void raiseChange();
    void inputChanged(const InputRef& ref);
    void focusIn(QWidget* input);
    void focusOut(QWidget* input);
    // The value an input gives its column.
    QVariant fieldValueOf(const QWidget* input, const InputSpec& spec) const;
    void setFieldFromInput(RecordSet& rs, int position, bool onlyChanged, bool& accepted);
    void setInputFromField(RecordSet& rs, QWidget* input, const InputSpec& spec);
    void refillCombo(const ComboFill& fill);
    std::vector<ComboFill> comboFills() const;
    const InputSpec* specOf(const QWidget* input) const;

    PageDescription description_;
    QList<QGroupBox*> frames_;
    QList<QWidget*> bound_;
    std::vector<InputSpec> boundSpecs_;
    // Both belong to the window, which outlives its page.
    SSScroll* scroll_ = nullptr;
    ctlAMDCButton2* buttons_ = nullptr;
    bool enabled_ = true;
    bool refilling_ = false;
    bool refusalSaid_ = false;
    bool filling_ = false; // SetForm and Clear at work
    // What each bound input gave its column when the row was read into the
    // page or last written from it; empty for a page with no stored row.
    // None for an input that does not give back what was read (a time of
    // day dropped, a number rounded): the next save writes it as a change.
    std::vector<std::optional<QVariant>> storedValues_;
};

} // namespace qv::records
