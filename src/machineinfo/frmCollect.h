#pragma once

#include "machineinfo/MarluteExport.h"

#include <QColor>
#include <QDialog>
#include <QMap>
#include <QPointer>

class QComboBox;
class QLabel;
class QListWidget;
class QTabWidget;
class QTimer;

namespace marlute
{

// A rectangle of the window: a group background (cross-hatched, bordered)
// or a bar whose width its owner sets. Widths are in twips, kept in single
// precision as the owner computes them.
class MARLUTE_EXPORT Shape : public QWidget
{
    Q_OBJECT

public:
    enum Style { GroupBackground, HatchedBar, SolidBar, HatchFrame };
    Shape(Style style, const QColor& color, QWidget* parent);

    float twipsWidth() const { return twipsWidth_; }
    void setTwipsWidth(float twips);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style style_;
    QColor color_;
    float twipsWidth_ = 0;
};

// The computer information window: four tabs of value labels, the drive list
// and the bars. It computes nothing itself: its owner writes every figure and
// answers its two events.
class MARLUTE_EXPORT frmCollect : public QDialog
{
    Q_OBJECT

public:
    explicit frmCollect(QWidget* parent = nullptr);
    ~frmCollect() override;

    // The window's loading: designed texts and widths, the refresh interval
    // list with "0" chosen (the timer idle), the first tab, the caption with
    // the library's version. Runs again when a closed window is reused.
    void Load();
    // False once the user closed the window, until it is loaded again.
    bool isLoaded() const { return loaded_; }

    QLabel* lblCPU(int index) const { return lblCPU_.value(index); }
    QLabel* lblInfo(int index) const { return lblInfo_.value(index); }
    QLabel* lblHeader(int index) const { return lblHeader_.value(index); }
    QWidget* fraback(int index) const { return fraback_.value(index); }
    Shape* shDisk(int index) const { return shDisk_.value(index); }
    Shape* shMem(int index) const { return shMem_.value(index); }
    QListWidget* lstDrive() const { return lstDrive_; }
    QComboBox* cboTimer() const { return cboTimer_; }
    QTimer* Timer1() const { return Timer1_; }
    QTabWidget* SSTab1() const { return SSTab1_; }

    // The label fonts: record 0 for the header labels, 1 for the value labels.
    // Nothing in the library calls the two operations below: the labels keep
    // their designed fonts unless a caller asks.
    struct LabelFont {
        QString name;
        qint16 size = 0;
        QColor color;
        bool bold = false;
        bool italic = false;
    };
    LabelFont& labelFont(int record) { return labelFonts_[record == 0 ? 0 : 1]; }
    // Both records: "MS Sans Serif", 8 points, black, neither bold nor italic.
    void SetFontDefaults();
    // Record 0 onto every header label, record 1 onto every value label.
    void ChangeFontSettings();

    // Adds a drive to the list: what it shows and the root it stands for.
    void addDrive(const QString& text, const QString& root);
    // The root kept with the list entry at `row` ("" for none).
    QString driveRoot(int row) const;

signals:
    void RefreshMemory(marlute::frmCollect* fCollect);
    void RefreshDriveStats(marlute::frmCollect* fCollect, const QString& sDrive);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void build();
    void centreFrames();
    void cboTimer_Change(const QString& text);
    void lstDrive_DblClick();
    void Timer1_Timer();
    void unload();

    QTabWidget* SSTab1_ = nullptr;
    QMap<int, QWidget*> fraback_;
    QMap<int, QLabel*> lblCPU_;
    QMap<int, QLabel*> lblInfo_;
    QMap<int, QLabel*> lblHeader_;
    QMap<int, Shape*> shDisk_;
    QMap<int, Shape*> shMem_;
    QMap<QWidget*, QRect> designed_; // designed geometry of the bars
    QListWidget* lstDrive_ = nullptr;
    QComboBox* cboTimer_ = nullptr;
    QTimer* Timer1_ = nullptr;
    LabelFont labelFonts_[2];
    bool loaded_ = false;
};

} // namespace marlute
