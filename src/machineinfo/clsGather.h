#pragma once

#include "machineinfo/Facts.h"
#include "machineinfo/MarluteExport.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace marlute
{

class frmCollect;

// The computer-information class: gathers the computer's facts from its facts
// source, writes them into its information window and shows that window
// modally. It keeps the texts of some facts for its read-only properties,
// each empty (False) until a member sets it.
//
// A host that loads the library at run time reaches the members by name; the
// order of the invokable methods, then of the properties, is fixed.
class MARLUTE_EXPORT clsGather : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString GatherDriveVolumeName READ GatherDriveVolumeName)
    Q_PROPERTY(QString GatherDriveSerialNo READ GatherDriveSerialNo)
    Q_PROPERTY(QString GatherWindowsVersion READ GatherWindowsVersion)
    Q_PROPERTY(QString GatherDriveSpace READ GatherDriveSpace)
    Q_PROPERTY(QString GatherDriveSpaceFree READ GatherDriveSpaceFree)
    Q_PROPERTY(QString GatherDriveUsed READ GatherDriveUsed)
    Q_PROPERTY(QString GatherFontSize READ GatherFontSize)
    Q_PROPERTY(QString GatherFontDPI READ GatherFontDPI)
    Q_PROPERTY(QString GatherScreenColors READ GatherScreenColors)
    Q_PROPERTY(QString GatherScreenResolution READ GatherScreenResolution)
    Q_PROPERTY(bool IsWaveSupported READ IsWaveSupported)
    Q_PROPERTY(QString GatherIE_Version READ GatherIE_Version)
    Q_PROPERTY(QString GatherTotalRAM READ GatherTotalRAM)
    Q_PROPERTY(QString CurrentAvailRAM READ CurrentAvailRAM)
    Q_PROPERTY(QString CurrentMEMLoad READ CurrentMEMLoad)
    Q_PROPERTY(QString GatherTotalVirtualMemory READ GatherTotalVirtualMemory)
    Q_PROPERTY(QString FullWinVersion READ FullWinVersion)
    Q_PROPERTY(QString UserName READ UserName)
    Q_PROPERTY(QString DLLVersion READ DLLVersion)

public:
    explicit clsGather(std::unique_ptr<FactsSource> source, QObject* parent = nullptr);
    // Unloads the window if it is still there.
    ~clsGather() override;

    // Touches the window; nothing visible.
    Q_INVOKABLE void ShowSystemSettings();
    // The gathering run: every fact into the window. A failure ends the run
    // with a message box; what was written stays.
    Q_INVOKABLE void CollectProcessor();
    // Makes and loads the window when needed, gathers, and shows the window
    // modally when `bShowScreen` is true (returns when the user closes it).
    Q_INVOKABLE void GatherAllInformation(bool bShowScreen);
    Q_INVOKABLE bool IsScreenFontSmall();
    Q_INVOKABLE void DetermineScreen();
    Q_INVOKABLE void DetermineWave();
    Q_INVOKABLE bool IsWin95();
    Q_INVOKABLE bool IsWin98();
    Q_INVOKABLE bool IsWinME();
    Q_INVOKABLE bool IsWinNT4();
    Q_INVOKABLE bool IsWin2000();
    Q_INVOKABLE QString GetWinVer();
    Q_INVOKABLE void GatherInternetExplorer();
    // Whole bytes; 0 when they cannot be read.
    Q_INVOKABLE qint64 GetDiskSpaceFree(const QString& sDrive);
    Q_INVOKABLE qint64 GetDiskSpaceUsed(const QString& sDrive);
    // The processor load in percent since this object's previous reading
    // (since start-up at the first); sizes the window's gauge.
    Q_INVOKABLE int GetCPULoad();

    QString GatherDriveVolumeName() const { return driveVolumeName_; }
    QString GatherDriveSerialNo() const { return driveSerialNo_; }
    QString GatherWindowsVersion() const { return windowsVersion_; }
    QString GatherDriveSpace() const { return driveSpace_; }
    QString GatherDriveSpaceFree() const { return driveSpaceFree_; }
    QString GatherDriveUsed() const { return driveUsed_; }
    QString GatherFontSize() const { return fontSize_; }
    QString GatherFontDPI() const { return fontDPI_; }
    QString GatherScreenColors() const { return screenColors_; }
    QString GatherScreenResolution() const { return screenResolution_; }
    bool IsWaveSupported() const { return waveSupported_; }
    QString GatherIE_Version() const { return ieVersion_; }
    QString GatherTotalRAM() const { return totalRAM_; }
    QString CurrentAvailRAM() const { return availRAM_; }
    QString CurrentMEMLoad() const { return memLoad_; }
    QString GatherTotalVirtualMemory() const { return totalVirtualMemory_; }
    QString FullWinVersion() const { return fullWinVersion_; }
    QString UserName() const;
    QString DLLVersion() const;

    // The window the object made, or nullptr.
    frmCollect* frmCollection() const;

private:
    void CreateCollectionWindow();
    void ShowProcessor();
    QString GatherDriveList();
    qint64 GetDiskSpaceTotal(const QString& sDrive);
    void ShowDriveSpace(const QString& sDrive, frmCollect* fCollect);
    void ShowDriveVolume(const QString& sDrive, frmCollect* fCollect);
    void ShowWindowsVersion();
    void ShowMemoryStatus(frmCollect* fCollect);
    void frmCollection_RefreshDriveStats(frmCollect* fCollect, const QString& sDrive);
    void frmCollection_RefreshMemory(frmCollect* fCollect);

    std::unique_ptr<FactsSource> source_;
    QPointer<frmCollect> frmCollection_;
    std::optional<ProcessorTimes> lastTimes_;

    QString fontSize_;
    QString fontDPI_;
    QString screenColors_;
    QString screenResolution_;
    bool waveSupported_ = false;
    QString windowsVersion_;
    QString ieVersion_;
    QString driveSpace_;
    QString driveSpaceFree_;
    QString driveUsed_;
    QString driveVolumeName_;
    QString driveSerialNo_;
    QString totalRAM_;
    QString availRAM_;
    QString memLoad_;
    QString fullWinVersion_;
    QString totalVirtualMemory_;
};

} // namespace marlute
