#pragma once

#include <QRect>
#include <QWidget>

class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace qv::notes
{

// One pop-up note as the user sees it: a painted caption bar with a menu
// and a close button, a subject line, a body, and a date strip with a size
// grip. It moves and sizes the window that holds it and prints itself; what
// a save, delete, new note or close means is left to that window, through
// the signals.
class ctlNote : public QWidget
{
    Q_OBJECT

public:
    // The pop-up menu's entries by their places (the gaps are separators).
    enum MenuItem {
        NewNote = 0,
        SaveItem = 2,
        DeleteItem = 3,
        Cut = 5,
        Copy = 6,
        Paste = 7,
        Color = 9,
        PrintItem = 11,
        CloseItem = 12
    };

    explicit ctlNote(QWidget* parent = nullptr);

    int BackGroundColor() const { return colour_; }
    void setBackGroundColor(int colour);
    QString Subject() const;
    void setSubject(const QString& text);
    QString Body() const;
    void setBody(const QString& text);
    QString Caption() const { return caption_; }
    void setCaption(const QString& text);
    QString DateTime() const { return dateTime_; }
    void setDateTime(const QString& text);
    bool IsUnSaved() const { return unsaved_; }
    void setIsUnSaved(bool on) { unsaved_ = on; }

    // The five colours of a note, by number (0 Blue .. 4 White).
    static QColor NoteColor(int colour);

    // The parts, for the host window and tests.
    QLineEdit* rtbHeader() const { return rtbHeader_; }
    QPlainTextEdit* rtbMain() const { return rtbMain_; }
    QMenu* mnuPop() const { return mnuPop_; }
    QAction* menuItem(int index) const;
    QAction* colorItem(int colour) const;
    QRect captionRect() const { return caption_r_; }
    QRect menuButtonRect() const { return menu_r_; }
    QRect closeButtonRect() const { return close_r_; }
    QRect gripRect() const { return grip_r_; }
    bool subjectFocused() const { return subjectFocused_; }
    // The date strip's text as painted now.
    QString dateText() const;

    // What a point hits, first hit first: 1 caption bar, 2 size grip, 3 close
    // button, 4 menu button, 0 nothing.
    int HitTest(const QPoint& p) const;

    // Shows the box of a save that failed (the error being handled).
    static void ReportSaveFailure();

public slots:
    void SaveNote();
    void DeleteNote();
    void PrintNote();
    void CloseNote();
    void ClipboardCommand(int index);
    void ShowMenu();

signals:
    void CloseForm(bool& IsUnSaved);
    void NewNoteRequested();
    // The handler clears `saved` when nothing was stored.
    void Save(QString& sSubject, QString& sBody, bool& saved);
    void Delete();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();

    QLineEdit* rtbHeader_ = nullptr;
    QPlainTextEdit* rtbMain_ = nullptr;
    QMenu* mnuPop_ = nullptr;
    QList<QAction*> items_;
    QList<QAction*> colours_;
    int colour_ = 3;
    QString caption_ = QStringLiteral("Note");
    QString dateTime_;
    bool unsaved_ = false;
    bool subjectFocused_ = true;
    QRect caption_r_, menu_r_, close_r_, date_r_, grip_r_;
    // Moving or sizing the window with the mouse.
    int dragging_ = 0; // 1 moving, 2 sizing
    QPoint dragStart_;
    QRect windowStart_;
};

} // namespace qv::notes
