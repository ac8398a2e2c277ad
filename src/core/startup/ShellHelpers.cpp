#include "ShellHelpers.h"
#include "HelpWindow.h"

#include "core/ErrorHandler.h"
#include "platform/ComponentLibrary.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace qv
{

namespace
{

UrlOpener g_opener;
SoundPlayer g_player;

bool openUrl(const QUrl& url)
{
    if (g_opener)
        return g_opener(url);
    return QDesktopServices::openUrl(url);
}

// Files the desktop would run rather than show.
bool looksRunnable(const QFileInfo& info)
{
    static const QStringList suffixes = {
        QStringLiteral("desktop"),  QStringLiteral("sh"),  QStringLiteral("bash"),
        QStringLiteral("csh"),      QStringLiteral("zsh"), QStringLiteral("py"),
        QStringLiteral("pl"),       QStringLiteral("rb"),  QStringLiteral("exe"),
        QStringLiteral("com"),      QStringLiteral("bat"), QStringLiteral("cmd"),
        QStringLiteral("msi"),      QStringLiteral("scr"), QStringLiteral("pif"),
        QStringLiteral("vbs"),      QStringLiteral("js"),  QStringLiteral("jar"),
        QStringLiteral("appimage"), QStringLiteral("run"), QStringLiteral("bin"),
        QStringLiteral("lnk"),      QStringLiteral("ps1"), QStringLiteral("deb"),
        QStringLiteral("rpm"),
    };
    return info.isExecutable() || suffixes.contains(info.suffix(), Qt::CaseInsensitive);
}

QUrl localDocument(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile() || looksRunnable(info))
        return {};
    return QUrl::fromLocalFile(info.absoluteFilePath());
}

// A file in a folder, its name compared without regard to case as the
// system's file names are.
QString findFile(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return {};
}

void playSound(const QString& path)
{
    // Looked for once: without the sound library the program stays silent.
    using Play = void (*)(const QString*);
    static const Play play = reinterpret_cast<Play>(
        ResolveComponent(QStringLiteral("qvsound"), "qv_play_sound", nullptr));
    if (play)
        play(&path);
}

} // namespace

void setUrlOpener(UrlOpener opener)
{
    g_opener = std::move(opener);
}

void setSoundPlayer(SoundPlayer player)
{
    g_player = std::move(player);
}

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

QString NumbersOnly(const QString& text)
{
    // The length was a 16-bit count: a longer text gave up with nothing.
    if (text.size() > 32767)
        return {};
    QString out;
    for (const QChar ch : text)
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            out += ch;
    return out;
}

QUrl ShellTarget(const QString& file)
{
    const QString f = file.trimmed();
    if (f.isEmpty())
        return {};
    if (f.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
        const QUrl url(f);
        return url.isValid() && f.size() > 7 ? url : QUrl();
    }
    const QUrl url(f, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url.isValid() && !url.host().isEmpty() ? url : QUrl();
    if (scheme == QLatin1String("file"))
        return localDocument(url.toLocalFile());
    // A bare address such as "www.example.com" is a web link for the shell.
    if (url.scheme().isEmpty() && f.startsWith(QLatin1String("www."), Qt::CaseInsensitive) &&
        !QFileInfo::exists(f))
        return QUrl(QStringLiteral("http://") + f, QUrl::StrictMode);
    return localDocument(f);
}

bool ShellExecuteFile(const QString&, const QVariant& file, const QVariant&, const QVariant&, int)
{
    try {
        const QUrl url = ShellTarget(file.toString());
        if (url.isEmpty())
            return false;
        return openUrl(url);
    } catch (...) {
        return false;
    }
}

bool OpenMailMessage(const QUrl& mailto)
{
    try {
        // Only the address: no host, query or fragment that could add
        // recipients, header fields or attachments.
        if (!mailto.isValid() || mailto.scheme() != QLatin1String("mailto") ||
            !mailto.host().isEmpty() || mailto.hasQuery() || mailto.hasFragment())
            return false;
        return openUrl(mailto);
    } catch (...) {
        return false;
    }
}

void PlaySoundFile(const QString& path)
{
    try {
        if (!FileExists(path))
            return;
        if (g_player)
            g_player(path);
        else
            playSound(path);
    } catch (...) {
        // A sound is a courtesy: one that cannot be played changes nothing
        // the user works on.
    }
}

void SetTopMost(QWidget* window, bool on)
{
    if (!window)
        return;
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    window->show();
}

QString HelpFilePath()
{
    const QString name = QStringLiteral("Quorvane.CHM");
    QString path = findFile(ProgramFolder(), name);
    if (path.isEmpty())
        path = findFile(ProgramPath(QStringLiteral("Add-Ons")), name);
    // The page the program comes with, where no help file of the
    // organisation's own is set up.
    if (path.isEmpty())
        path =
            findFile(ProgramPath(QStringLiteral("Libraries")), QStringLiteral("QuorvaneHelp.html"));
    return path;
}

void DisplayHelp(QWidget*)
{
    ErrorScope es(QStringLiteral("modProcedures-DisplayHelp"));
    try {
        es.at(10);
        const QString path = HelpFilePath();
        es.at(20);
        if (path.isEmpty()) {
            MsgBox(QStringLiteral("Program Help is not available."), vbOKOnly,
                   QStringLiteral("Quorvane"));
            return;
        }
        es.at(30);
        if (QFileInfo(path).suffix().compare(QLatin1String("html"), Qt::CaseInsensitive) == 0)
            ShowHelpPage(path);
        else
            openUrl(QUrl::fromLocalFile(path));
    } catch (...) {
        es.report();
    }
}

} // namespace qv
