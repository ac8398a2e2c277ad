#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QWidget;

namespace qv
{

// The one object behind the program's common dialogs: open (one or several
// files), save, colour, font, print, page setup and the folder browser. It
// remembers the folders, files and file-type filters last used in the open
// and save dialogs across runs, in the dialog folders file. Every setting a
// caller makes stays in force for the next caller, so callers set what they
// need right before each dialog.
class clsDIALOGS : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxSelectedPaths = 256;

    explicit clsDIALOGS(QObject* parent = nullptr);
    // Writes the dialog folders file when persistence is on.
    ~clsDIALOGS() override;

    // The dialog folders file: "quorvane.ini" in the user's configuration
    // folder, section "DIALOGS".
    static QString settingsPath();

    // Owner window of the dialogs (nullptr: the desktop).
    QWidget* lngHWnd() const { return owner_; }
    void setLngHWnd(QWidget* owner) { owner_ = owner; }
    bool blnShowErrorMessages() const { return showErrorMessages_; }
    void setBlnShowErrorMessages(bool on) { showErrorMessages_ = on; }
    bool blnUsePersistence() const { return usePersistence_; }
    void setBlnUsePersistence(bool on) { usePersistence_ = on; }
    std::int32_t lngDialogError() const { return dialogError_; }
    QString strDialogError() const { return dialogErrorText_; }

    QString strInitialDir() const { return initialDir_; }
    void setStrInitialDir(const QString& vNewValue) { initialDir_ = vNewValue; }
    // Description and pattern pairs, either "|"-separated or already in the
    // NUL-separated form.
    void setStrFilter(const QString& filter);
    // The filter in its stored, NUL-separated form.
    QString storedFilter() const { return filter_; }
    std::int32_t lngMaxFileNameBuffer() const { return maxFileNameBuffer_; }
    void setLngMaxFileNameBuffer(std::int32_t size) { maxFileNameBuffer_ = size; }
    QString strTitle() const { return title_; }
    void setStrTitle(const QString& title) { title_ = title; }
    void setStrDefaultExt(const QString& ext) { defaultExt_ = ext; }
    bool blnCreatePrompt() const { return createPrompt_; }
    void setBlnCreatePrompt(bool on) { createPrompt_ = on; }
    bool blnAllowMultipleFileSelect() const { return multiSelect_; }
    void setBlnAllowMultipleFileSelect(bool on) { multiSelect_ = on; }
    std::int32_t lngNumFilesSelected() const { return numFilesSelected_; }

    QString strLastOpenFolder() const { return lastOpenFolder_; }
    QString strLastOpenFile() const { return lastOpenFile_; }
    std::int32_t lngLastOpenFilter() const { return lastOpenFilter_; }
    QString strLastSaveFolder() const { return lastSaveFolder_; }
    QString strLastSaveFile() const { return lastSaveFile_; }
    std::int32_t lngLastSaveFilter() const { return lastSaveFilter_; }

    // Colours as stored colour values (0x00BBGGRR).
    std::uint32_t lngColor() const { return color_; }
    void setLngColor(std::uint32_t color) { color_ = color; }

    std::int32_t lngFontSize() const { return fontSize_; }
    QString strFontFaceName() const { return fontFaceName_; }
    std::uint32_t lngFontColor() const { return fontColor_; }
    QString strFontStyle() const { return fontStyle_; }
    bool blnIsFontBold() const { return fontBold_; }
    bool blnIsFontItalic() const { return fontItalic_; }
    std::int32_t lngFontType() const { return fontType_; }

    // Margins and paper size in thousandths of an inch.
    std::int16_t intLeftMargin() const { return margins_[0]; }
    std::int16_t intRightMargin() const { return margins_[1]; }
    std::int16_t intTopMargin() const { return margins_[2]; }
    std::int16_t intBottomMargin() const { return margins_[3]; }
    void setIntLeftMargin(std::int16_t v) { margins_[0] = v; }
    void setIntRightMargin(std::int16_t v) { margins_[1] = v; }
    void setIntTopMargin(std::int16_t v) { margins_[2] = v; }
    void setIntBottomMargin(std::int16_t v) { margins_[3] = v; }
    std::int16_t intMinMarginLeft() const { return minMargins_[0]; }
    std::int16_t intMinMarginRight() const { return minMargins_[1]; }
    std::int16_t intMinMarginTop() const { return minMargins_[2]; }
    std::int16_t intMinMarginBottom() const { return minMargins_[3]; }
    void setIntMinMarginLeft(std::int16_t v) { minMargins_[0] = v; }
    void setIntMinMarginRight(std::int16_t v) { minMargins_[1] = v; }
    void setIntMinMarginTop(std::int16_t v) { minMargins_[2] = v; }
    void setIntMinMarginBottom(std::int16_t v) { minMargins_[3] = v; }
    std::int32_t lngPaperWidth() const { return paperWidth_; }
    std::int32_t lngPaperHeight() const { return paperHeight_; }

    // The chosen path; with multiple selection of two or more files the
    // names, each followed by a NUL, and one more NUL. Empty when nothing was
    // chosen. The argument is accepted and not read.
    QString strGetOpenFileName(const QString& lpstrInitialDir = QString());
    QString strGetSaveFileName(const QString& lpstrInitialDir = QString());
    // Entry 0 to 255 of the paths of the last multiple selection; another
    // index throws qv::Error (subscript out of range).
    QString fstrReturnSingleFileName(int intFile) const;
    // The chosen colour, or -1 when nothing was chosen.
    std::int64_t lngChooseColor(std::uint32_t lplngNewColor);
    bool blnChooseFont();
    bool blnPrintDialog();
    // Throws qv::Error (overflow) when a margin returned does not fit.
    bool blnPageSetup();
    QString fstrBrowseForFolder(QWidget* lphWnd);

    // The text of an extended dialog error code.
    static QString dialogErrorText(std::int32_t code);

private:
    void readSettings();
    void writeSettings() const;
    void recordDialogError(std::int32_t code);
    // Runs one step of a dialog method; a failure shows the trapped-error
    // box when error messages are on. Answers false when the method is to
    // end (Abort, or no messages), true to go on (the step done, or Ignore).
    bool step(const QString& title, const std::function<void()>& body);
    QString qtFilter() const;
    int filterIndexFor(const QString& path, int previous) const;

    QString path_;
    QPointer<QWidget> owner_;
    bool showErrorMessages_ = true;
    bool usePersistence_ = true;
    std::int32_t dialogError_ = 0;
    QString dialogErrorText_;
    QString initialDir_;
    QString filter_;
    std::int32_t maxFileNameBuffer_ = 250;
    QString title_;
    QString defaultExt_;
    bool createPrompt_ = false;
    bool multiSelect_ = false;
    std::int32_t numFilesSelected_ = 0;
    QString lastOpenFolder_;
    QString lastOpenFile_;
    std::int32_t lastOpenFilter_ = 1;
    QString lastSaveFolder_;
    QString lastSaveFile_;
    std::int32_t lastSaveFilter_ = 1;
    std::uint32_t color_ = 0;
    std::int32_t fontSize_ = 10;
    QString fontFaceName_;
    std::uint32_t fontColor_ = 0;
    QString fontStyle_;
    bool fontBold_ = false;
    bool fontItalic_ = false;
    std::int32_t fontType_ = 0x400;
    std::array<std::int16_t, 4> margins_{500, 500, 500, 500};
    std::array<std::int16_t, 4> minMargins_{250, 250, 250, 250};
    std::int32_t paperWidth_ = 8500;
    std::int32_t paperHeight_ = 11000;
    std::array<QString, kMaxSelectedPaths> selectedPaths_;
};

// The program's one instance (the global `Dialogs`): created after the main
// window has loaded, released while it unloads, which writes the dialog
// folders file.
clsDIALOGS* CreateDialogs();
clsDIALOGS* DialogsObject();

} // namespace qv
