#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

class QWidget;

namespace qv
{

// True when the file can be read (an empty file too).
bool FileExists(const QString& path);

// The digits of a text, in order; every other character is dropped.
QString NumbersOnly(const QString& text);

// Opens what the callers mean to open with the desktop's default program: a
// "mailto:" address, an http or https link, or an existing local document.
// Anything else, a program or script above all, is refused. The operation,
// parameters, folder and show command of the callers are accepted and, as
// the desktop does not take them, not used. Answers whether it was handed on.
bool ShellExecuteFile(const QString& operation, const QVariant& file,
                      const QVariant& parameters = 0, const QVariant& folder = 0,
                      int showCommand = 1);

// Opens a new message in the desktop's mail program: `mailto` is a
// "mailto:" address, perhaps with no address at all (the user fills it in).
// Anything else is refused. Answers whether it was handed on.
bool OpenMailMessage(const QUrl& mailto);

// The check that ShellExecuteFile applies: the address it would open, or an
// empty address when the target is refused.
QUrl ShellTarget(const QString& file);

// Plays a wave file in the background; a new sound stops the one playing.
// Nothing happens when the file is missing or cannot be played.
void PlaySoundFile(const QString& path);

// Keeps a window above all others (on) or returns it to the normal band, and
// shows it.
void SetTopMost(QWidget* window, bool on);

// Opens the program's help file ("Quorvane.CHM" in the program folder, else
// in "Add-Ons") with the desktop's handler; without one, the program's own
// page ("Libraries/QuorvaneHelp.html" in the program folder) in a help window;
// says "Program Help is not available." when there is neither.
void DisplayHelp(QWidget* owner = nullptr);
// The help file DisplayHelp would open; empty when there is none.
QString HelpFilePath();

// What hands an address to the desktop and what plays a sound; tests
// replace them to observe the calls (nullptr restores the real ones).
using UrlOpener = std::function<bool(const QUrl&)>;
void setUrlOpener(UrlOpener opener);
using SoundPlayer = std::function<void(const QString&)>;
void setSoundPlayer(SoundPlayer player);

} // namespace qv
