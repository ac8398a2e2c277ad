#pragma once

#include <QString>
#include <QWidget>

namespace qv
{
class RecordSet;
class RowListView;
class SSScroll;
class ctlAMDCButton2;
} // namespace qv

namespace qv::records
{

// The interface through which a record window drives the one page it shows:
// a record page, or the list page of a category (ListControl true), which
// offers only part of it. The window receives the page's three events in one
// handler, by name.
class PageControl : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
    ~PageControl() override;

    // The record key as text (read and write).
    virtual QString KeyText() const { return QString(); }
    virtual void setKeyText(const QString& /*key*/) {}
    // The caption of the record's node in the record trees.
    virtual QString TreeText() const { return QString(); }
    virtual void SetControlFocus() {}
    virtual void SetControls(SSScroll* scroll, ctlAMDCButton2* buttons) = 0;
    virtual void Clear() = 0;
    // The row into the inputs, each input by its column's name.
    virtual void SetForm(RecordSet& /*rs*/) {}
    // The inputs into the row; false when a required input is empty.
    virtual bool SetRS(RecordSet& /*rs*/) { return true; }
    // After SetRS answered false: the page has told the user why itself.
    virtual bool RefusalSaid() const { return false; }
    // The inputs now hold what the stored row holds (it was just written):
    // a later SetRS into that row gives only the inputs changed from here,
    // as it does after SetForm, so what another user stored meanwhile in a
    // column this page left alone is kept.
    virtual void MarkStored() {}
    // The row the page was written into is stored, its parent's key in it:
    // what the page keeps of the row beyond its inputs.
    virtual void RowStored(RecordSet& /*rs*/) {}
    // The next SetRS gives every input: the row it fills is not the one the
    // page read (another row is written over with this page).
    virtual void ForgetStored() {}
    virtual bool Enabled() const { return isEnabled(); }
    virtual void setEnabledFlag(bool on) { setEnabled(on); }
    virtual void Refresh() { update(); }
    // 1 the look-up lists, 2 the other table lists, any other value both.
    virtual void RefreshComboLists(int /*iType*/) {}
    virtual void SetFont() = 0;
    virtual void SetColor() = 0;
    virtual bool ListControl() const { return false; }
    virtual int FrameNumber() const = 0;
    // Pages with more than one frame: 0 or less the first, above 0 the second.
    virtual void FrameVisible(int /*value*/) {}
    // The list of the list page; nothing on a record page.
    virtual RowListView* ListViewControl() const { return nullptr; }

signals:
    void SetDefault(bool EnableDefault);
    void Change(const QString& sType);
    void ErrorOcurred(int ErrorNumber, const QString& ErrorSource, const QString& ErrorDesc,
                      const QString& ErrorSrc);
};

} // namespace qv::records
