#pragma once

#include <QString>
#include <array>
#include <cstdint>

class QMainWindow;
class QObject;

namespace qv
{

// One font record of the three that style text inputs, labels and lists.
struct FontSetting {
    QString FontName;
    bool FontBold = false;
    bool FontItalic = false;
    std::int16_t FontSize = 0;
    std::uint32_t FontColor = 0;
    QString Name; // "TEXTBOXES", "LABELS" or "LISTVIEW"
};

enum FontUse { FontTextBoxes = 0, FontLabels = 1, FontLists = 2 };

// The state of the running program that every window reads. At process start
// texts are empty, numbers 0, flags off and references empty.
inline QString CurrentUserID;
inline std::int32_t SecurityLevel = 0;
inline QString ConnectString;
inline std::int32_t DBType = 0;
inline QMainWindow* MainWindow = nullptr;
inline QObject* Dialogs = nullptr;
inline bool AuditEnabled = false;
inline bool SavePrompt = false;
inline bool NoDatabase = false;
inline bool NoSubclass = false;
inline std::int16_t LastErrorAnswer = 0;
inline std::int16_t RequestedFontType = 0;
inline std::array<FontSetting, 3> FontSettings;

inline std::int32_t ScreenWidth = 0;
inline std::int32_t ScreenHeight = 0;
inline std::int32_t ScreenLeft = 0;
inline std::int32_t ScreenTop = 0;

inline bool SaveWindowPosition = false;
inline bool ToolbarCaption = false;
inline bool ToolBarVisible = false;
inline bool ToolTipVisible = false;
inline bool ShowAllCombo = false;
inline bool ShowTreeview = false;

inline std::uint32_t FormColor = 0;
inline std::uint32_t MDIColor = 0;
inline std::uint32_t InputColor = 0;
inline std::uint32_t FocusForeColor = 0;
inline std::uint32_t FocusBackColor = 0;

// The built-in defaults of the database configuration, used when
// DATABASE.INI does not name others.
inline const QString kDefaultConnectString = QStringLiteral("DSN=Quorvane;uid=dba;pwd=kvb;");
inline constexpr std::int32_t kDefaultDBType = 1;

// Puts every global back to its process-start value (tests).
void ResetGlobals();

} // namespace qv
