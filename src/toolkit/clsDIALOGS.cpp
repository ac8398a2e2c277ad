/*
 * Runs the program's common dialogs through the message service and keeps their settings and
 * results in one object. The constructor loads the last folders, files and filter numbers from the
 * settings file, and the destructor writes them back while persistence is on. A file dialog builds
 * its request from the stored title, folder and filter, then turns the answer into a result and
 * new remembered values. The open, save, colour and font methods call the service inside step(),
 * which traps failures; the print, page setup and folder methods let them pass to the caller.
 */
#include "clsDIALOGS.h"

#include "ProgramPrinter.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "platform/Colors.h"
#include "platform/MessageService.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"

#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cmath>
#include <limits>

namespace qv
{

namespace
{

const QString kSection = QStringLiteral("DIALOGS");
const QString kSource = QStringLiteral("clsDIALOGS");
const QChar kNul(0);

// Text values are read through a buffer of 250 characters.
constexpr int kTextBuffer = 249;

// Each of the six texts gets its own NUL and one more closes the list, which is the form
// filterPairs() takes apart again.
QString defaultFilter()
{
    QString f;
    for (const char* part :
         {"All Files (*.*)", "*.*", "Dat Files (*.DAT)", "*.DAT", "Text Files (*.TXT)", "*.TXT"})
        f += QString::fromLatin1(part) + kNul;
    return f + kNul;
}

// The program's folder, without a closing separator.
QString programFolder()
{
    QString f = QDir::cleanPath(ProgramFolder());
    // The size check keeps a bare "/" whole, so the root folder does not turn into an empty text.
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    return f;
}

// Every NUL becomes a blank; leading and trailing blanks go.
QString cleanPath(const QString& text)
{
    QString t = text;
    // The NULs must go first: trimmed() strips white space only, so a NUL at the end would shield
    // the blanks before it.
    t.replace(kNul, QLatin1Char(' '));
    return t.trimmed();
}

QString folderOf(const QString& path)
{
    // The slash stays with the folder: "/a/b.dat" gives "/a/". A bare name gives an empty text.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString nameOf(const QString& path)
{
    // Without a slash lastIndexOf() answers -1, so mid(0) returns the whole text.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString withSeparator(const QString& folder)
{
    // An empty folder comes back as "/".
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString upToNul(const QString& text)
{
    const int nul = text.indexOf(kNul);
    return nul < 0 ? text : text.left(nul);
}

// Reads a whole number as the profile functions do: leading digits, 0 for
// text that is not a number, 1 when the key is missing or empty.
std::int32_t readNumber(const ProfileFile& file, const QString& key)
{
    bool found = false;
    const QString v = file.read(kSection, key, &found, kTextBuffer).trimmed();
    if (!found || v.isEmpty())
        return 1;
    // "12abc" reads as 12 and "abc" as 0. Digits too large for an int also read as 0, because
    // toInt() then fails.
    static const QRegularExpression leading(QStringLiteral("^[-+]?\\d+"));
    const auto m = leading.match(v);
    return m.hasMatch() ? m.captured().toInt() : 0;
}

QString readText(const ProfileFile& file, const QString& key, const QString& fallback)
{
    bool found = false;
    const QString v = file.read(kSection, key, &found, kTextBuffer);
    // An empty value counts as missing, so a folder saved as empty comes back as the program's
    // folder on the next run.
    return (!found || v.isEmpty()) ? fallback : v;
}

QString standardMessage(std::int32_t number)
{
    switch (number) {
    case errOverflow:
        return QStringLiteral("Overflow");
    case errOutOfMemory:
        return QStringLiteral("Out of memory");
    case errSubscript:
        return QStringLiteral("Subscript out of range");
    case errTypeMismatch:
        return QStringLiteral("Type mismatch");
    case errApplication:
        return QStringLiteral("Invalid procedure call or argument");
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

// Halves go to the even number, as the system's rounding does.
std::int32_t roundHalfEven(double v)
{
    const double r = std::round(v);
    // 8.5 is a half: 4.25 rounds to 4 and doubles to 8. 9.5 gives 4.75, then 5, then 10. Other
    // values keep the plain rounding above.
    if (std::abs(v - std::trunc(v)) == 0.5)
        return std::int32_t(2.0 * std::round(v / 2.0));
    return std::int32_t(r);
}

std::int16_t toInt16(double thousandths)
{
    const double v = std::round(thousandths);
    // The range is checked before the cast because converting a double that does not fit is
    // undefined in C++. In thousandths of an inch the largest value that passes is 32767, or
    // 32.767 inches.
    if (v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max())
        Raise(errOverflow, kSource, QStringLiteral("Overflow"));
    return std::int16_t(v);
}

// One entry of the filter list: the text the user sees and the file patterns that belong to it.
struct FilterPair {
    QString description;
    QStringList patterns;
};

// Takes the stored filter apart two texts at a time. "Data", NUL, "*.DAT;*.TXT", NUL, NUL gives
// one pair with two patterns; the empty pair after it ends the list. A last text without a partner
// is left out.
QList<FilterPair> filterPairs(const QString& stored)
{
    QList<FilterPair> pairs;
    const QStringList parts = stored.split(kNul);
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty())
            break;
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << p.trimmed();
        pairs.append({parts[i], patterns});
    }
    return pairs;
}

bool matchesPattern(const QString& name, const QString& pattern)
{
    // "*.*" means every file, also one without an extension.
    if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*"))
        return true;
    // The expression is anchored, so the whole name has to match, and case is ignored: "run.dat"
    // fits "*.DAT".
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(name).hasMatch();
}

} // namespace

clsDIALOGS::clsDIALOGS(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("Dialogs"));
    selectedPaths_.fill(QString());
    // The settings are read below whatever a caller later chooses; the flag decides only whether
    // the destructor writes them.
    usePersistence_ = true;
    showErrorMessages_ = true;
    dialogError_ = 0;
    dialogErrorText_ = QStringLiteral("N/A");
    maxFileNameBuffer_ = 250;
    owner_ = nullptr;
    // The path has to be set before readSettings(), which opens the file it names.
    path_ = settingsPath();
    readSettings();
    filter_ = defaultFilter();
    color_ = 0x00C0C0C0;
    // The colour dialog's custom colours, offered again for the rest of the run.
    const QColor custom[] = {Qt::black,  Qt::white, Qt::red,     Qt::green,
                             Qt::yellow, Qt::blue,  Qt::magenta, Qt::cyan};
    // The eight named colours fill the first places and white fills the rest, however many places
    // Qt offers.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, i < 8 ? custom[i] : QColor(Qt::white));
}

clsDIALOGS::~clsDIALOGS()
{
    if (usePersistence_)
        writeSettings();
}

QString clsDIALOGS::settingsPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder + QStringLiteral("/quorvane.ini");
}

void clsDIALOGS::readSettings()
{
    const ProfileFile file(path_);
    const QString home = programFolder();
    // Folders fall back to the program's folder, file names to an empty text and filter numbers to
    // 1.
    initialDir_ = readText(file, QStringLiteral("InitialDir"), home);
    lastOpenFolder_ = readText(file, QStringLiteral("LastOpenDir"), home);
    lastOpenFilter_ = readNumber(file, QStringLiteral("LastOpenFilter"));
    lastOpenFile_ = readText(file, QStringLiteral("LastOpenFile"), QString());
    lastSaveFolder_ = readText(file, QStringLiteral("LastSaveDir"), home);
    lastSaveFilter_ = readNumber(file, QStringLiteral("LastSaveFilter"));
    lastSaveFile_ = readText(file, QStringLiteral("LastSaveFile"), QString());
}

void clsDIALOGS::writeSettings() const
{
    // A failure to write is not reported: the values are simply not kept.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    ProfileFile file(path_);
    // Each text is cut at its first NUL. After a multiple selection lastOpenFile_ holds a list
    // such as "a.dat", NUL, "b.dat", NUL, NUL, and only "a.dat" reaches the file.
    file.write(kSection, QStringLiteral("InitialDir"), upToNul(initialDir_));
    file.write(kSection, QStringLiteral("LastOpenDir"), upToNul(lastOpenFolder_));
    file.write(kSection, QStringLiteral("LastOpenFilter"), QString::number(lastOpenFilter_));
    file.write(kSection, QStringLiteral("LastOpenFile"), upToNul(lastOpenFile_));
    file.write(kSection, QStringLiteral("LastSaveDir"), upToNul(lastSaveFolder_));
    file.write(kSection, QStringLiteral("LastSaveFilter"), QString::number(lastSaveFilter_));
    file.write(kSection, QStringLiteral("LastSaveFile"), upToNul(lastSaveFile_));
}

void clsDIALOGS::setStrFilter(const QString& filter)
{
    QString f = filter;
    // "Text|*.TXT" becomes "Text", NUL, "*.TXT", NUL, NUL. A filter that already ends in two NULs
    // gets no more, so both accepted forms end up alike.
    f.replace(QLatin1Char('|'), kNul);
    if (!f.endsWith(QString(2, kNul)))
        f += QString(2, kNul);
    filter_ = f;
}

QString clsDIALOGS::dialogErrorText(std::int32_t code)
{
    switch (code) {
    case 0:
        return QStringLiteral("General Codes Failure");
    case 1:
        return QStringLiteral("Structure Size Error");
    case 2:
        return QStringLiteral("Initialization Failure");
    case 3:
        return QStringLiteral("No Template");
    case 4:
        return QStringLiteral("No Instance Handle");
    case 5:
        return QStringLiteral("Load String Failure");
    case 6:
        return QStringLiteral("Find Resource Failure");
    case 7:
        return QStringLiteral("Load Resource Failure");
    case 8:
        return QStringLiteral("Lock Resource Failure");
    case 9:
        return QStringLiteral("Memory Allocation Failure");
    case 10:
        return QStringLiteral("Memory Lock Failure");
    case 11:
        return QStringLiteral("No Hook");
    case 12:
        return QStringLiteral("Register Message Failure");
    case 0xFFFF:
        return QStringLiteral("Dialog Failure");
    case 0x3000:
        return QStringLiteral("File Name Codes Error");
    case 0x3001:
        return QStringLiteral("Subclassing Failure");
    case 0x3002:
        return QStringLiteral("Invalid File Name");
    case 0x3003:
        return QStringLiteral("File Name/Title Buffer Too Small");
    default:
        return QStringLiteral("Unknown Error");
    }
}

// Code 0 is what the dialog methods record when nothing was chosen. It replaces the stored code
// and text but shows no box.
void clsDIALOGS::recordDialogError(std::int32_t code)
{
    dialogError_ = code;
    dialogErrorText_ = dialogErrorText(code);
    if (showErrorMessages_ && code != 0)
        MsgBox(dialogErrorText_, vbCritical | vbOKOnly, QStringLiteral("DIALOG ERROR"));
}

// The body runs again from its start on Retry, so it must bear being repeated. Ignore answers true
// although the body broke off, so callers have to cope with results that are still at their
// starting values.
bool clsDIALOGS::step(const QString& title, const std::function<void()>& body)
{
    for (;;) {
        try {
            body();
            return true;
        } catch (...) {
            // The error has to be fetched inside the handler, while the exception is still the
            // current one.
            const Error e = currentError();
            if (!showErrorMessages_)
                return false;
            // The box joins the error number, the standard text for that number and the dialog
            // error text recorded last.
            const QString text = QStringLiteral("Error #: ") + QString::number(e.number()) +
                                 QStringLiteral("\r\n") + standardMessage(e.number()) +
                                 QStringLiteral("\r\n") + dialogErrorText_;
            switch (MsgBox(text, vbAbortRetryIgnore | vbCritical, title)) {
            case vbRetry:
                // This continues the outer loop, not the switch, and so runs the body once more.
                continue;
            case vbIgnore:
                return true;
            default:
                return false;
            }
        }
    }
}

// Turns the stored pairs into Qt's form: "Dat Files (*.DAT)" with "*.DAT" becomes "Dat Files
// (*.DAT *.dat)", and entries are joined by ";;".
QString clsDIALOGS::qtFilter() const
{
    QStringList entries;
    for (const FilterPair& pair : filterPairs(filter_)) {
        QStringList patterns;
        for (const QString& p : pair.patterns) {
            // Taken literally, "*.*" would hide names without a dot, so Qt is given "*".
            const QString q = p == QLatin1String("*.*") ? QStringLiteral("*") : p;
            patterns << q;
            // Names on this system compare with case: offer both spellings.
            if (q.toLower() != q)
                patterns << q.toLower();
        }
        QString description = pair.description;
        static const QRegularExpression trailing(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
        // Qt reads the patterns from the brackets, so the description's own closing bracket goes
        // before the real list is added.
        description.remove(trailing);
        entries << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

int clsDIALOGS::filterIndexFor(const QString& path, int previous) const
{
    // The dialog does not tell which filter the user left selected: keep the
    // one in force when it fits the chosen file, else take the first that
    // does.
    const QList<FilterPair> pairs = filterPairs(filter_);
    const QString name = nameOf(path);
    // Filter numbers start at 1, hence the index - 1 below. A remembered number outside the
    // present list fits nothing.
    auto fits = [&](int index) {
        if (index < 1 || index > pairs.size())
            return false;
        for (const QString& p : pairs[index - 1].patterns)
            if (matchesPattern(name, p))
                return true;
        return false;
    };
    // With the default filter and "a.txt", a previous 1 stays, since "*.*" fits every name; a
    // previous 2 (*.DAT) does not fit and the search below answers 1.
    if (fits(previous))
        return previous;
    for (int i = 1; i <= pairs.size(); ++i)
        if (fits(i))
            return i;
    return previous;
}

QString clsDIALOGS::strGetOpenFileName(const QString& /*lpstrInitialDir*/)
{
    const QString errorTitle = QStringLiteral("GET_OPEN_FILE_NAME_ERROR");
    QString result;
    // Only the multiple-selection branches below raise this count; with single selection it stays
    // 0 even when a file was chosen.
    numFilesSelected_ = 0;
    QString answer;
    FileDialogRequest request;
    request.title = title_.isEmpty() ? QStringLiteral("Select File(s) To Open") : title_;
    // The folder set by a caller, or left by the dialog before, goes ahead of the remembered one.
    request.folder = initialDir_.isEmpty() ? lastOpenFolder_ : initialDir_;
    request.filter = qtFilter();
    request.save = false;
    // On Abort, or on a failure with messages off, the method leaves with an empty result and the
    // remembered values untouched.
    if (!step(errorTitle, [&] { answer = Messages().fileDialog(request); }))
        return result;

    // With multiple selection the service answers one path a line.
    const QStringList paths =
        multiSelect_ ? answer.split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList{answer};
    // Besides a cancelled dialog, this also catches Ignore after a failure, where the answer was
    // never filled.
    if (answer.trimmed().isEmpty()) {
        recordDialogError(0);
    } else if (!multiSelect_) {
        result = cleanPath(answer);
        lastOpenFolder_ = folderOf(result);
        lastOpenFile_ = result;
        lastOpenFilter_ = filterIndexFor(result, lastOpenFilter_);
    } else if (paths.size() == 1) {
        // One file out of a multiple selection answers its full path, as single selection does,
        // but lastOpenFile_ gets the bare name. selectedPaths_ is not filled here.
        numFilesSelected_ = 1;
        result = cleanPath(paths.first());
        lastOpenFile_ = nameOf(result);
        lastOpenFolder_ = folderOf(result);
        lastOpenFilter_ = filterIndexFor(result, lastOpenFilter_);
    } else {
        numFilesSelected_ = std::int32_t(paths.size());
        // The first path's folder is put before every name below, so the whole selection has to
        // come from one folder.
        const QString folder = withSeparator(folderOf(cleanPath(paths.first())));
        QString names;
        for (const QString& p : paths)
            names += nameOf(cleanPath(p)) + kNul;
        names += kNul;
        result = names;
        lastOpenFolder_ = folder;
        lastOpenFile_ = names;
        const bool goOn = step(errorTitle, [&] {
            for (int i = 0; i < paths.size(); ++i) {
                // The array holds 256 paths, so the 257th file raises the error after the first
                // 256 are stored. Ignore goes on with those.
                if (i >= kMaxSelectedPaths)
                    Raise(errSubscript, kSource, QStringLiteral("Subscript out of range"));
                // Entries past the new count are not cleared and keep paths of an earlier, longer
                // selection; lngNumFilesSelected() tells how many belong to this one.
                selectedPaths_[size_t(i)] = folder + nameOf(cleanPath(paths[i]));
            }
        });
        // The list of names is already in the result, so Abort still returns it, but the filter
        // number and the initial folder stay as they were.
        if (!goOn)
            return result;
        lastOpenFilter_ = filterIndexFor(paths.first(), lastOpenFilter_);
    }
    // This runs after a cancelled dialog too, so a folder set by the caller lasts for one call.
    // The save dialog reads the same field and starts here unless it is set again.
    initialDir_ = lastOpenFolder_;
    return result;
}

QString clsDIALOGS::strGetSaveFileName(const QString& /*lpstrInitialDir*/)
{
    QString result;
    QString answer;
    FileDialogRequest request;
    request.title = title_.isEmpty() ? QStringLiteral("Save File") : title_;
    request.folder = initialDir_.isEmpty() ? lastSaveFolder_ : initialDir_;
    request.filter = qtFilter();
    request.save = true;
    if (!step(QStringLiteral("GET_SAVE_FILE_NAME_ERROR"),
              [&] { answer = Messages().fileDialog(request); }))
        return result;
    if (answer.trimmed().isEmpty()) {
        recordDialogError(0);
    } else {
        // Unlike the open dialog there is one path at most, and lastSaveFile_ keeps it in full.
        result = cleanPath(answer);
        lastSaveFolder_ = folderOf(result);
        lastSaveFile_ = result;
        lastSaveFilter_ = filterIndexFor(result, lastSaveFilter_);
    }
    // As in the open method, the folder goes back to the remembered one even when nothing was
    // chosen.
    initialDir_ = lastSaveFolder_;
    return result;
}

QString clsDIALOGS::fstrReturnSingleFileName(int intFile) const
{
    if (intFile < 0 || intFile >= kMaxSelectedPaths)
        Raise(errSubscript, kSource, QStringLiteral("Subscript out of range"));
    return selectedPaths_[size_t(intFile)];
}

std::int64_t clsDIALOGS::lngChooseColor(std::uint32_t lplngNewColor)
{
    // The 64-bit result leaves room for -1 beside every 32-bit colour value. It also stays -1 when
    // a failure is ignored.
    std::int64_t result = -1;
    step(QStringLiteral("CHOOSE COLOR ERROR"), [&] {
        const auto chosen = Messages().colorDialog(toQColor(lplngNewColor), QString());
        if (!chosen) {
            // The return leaves only the lambda; step() still answers true and color_ keeps its
            // old value.
            recordDialogError(0);
            return;
        }
        color_ = fromQColor(*chosen);
        result = color_;
    });
    return result;
}

bool clsDIALOGS::blnChooseFont()
{
    bool result = false;
    step(QStringLiteral("CHOOSE_FONT_ERROR"), [&] {
        // The dialog starts from a plain font, never from the last choice.
        const auto chosen = Messages().fontDialog(QFont(), QString());
        if (!chosen) {
            recordDialogError(0);
            return;
        }
        result = true;
        // A font sized in pixels reports -1 points, which gives -10 here, so the check below puts
        // 10 points in its place.
        int tenths = int(std::lround(chosen->pointSizeF() * 10.0));
        if (tenths < 10)
            tenths = 100;
        // A size of 10.5 points is 105 tenths and is stored as 10, while 11.5 is stored as 12.
        fontSize_ = roundHalfEven(tenths / 10.0);
        fontFaceName_ = cleanPath(chosen->family());
        fontColor_ = 0;
        fontBold_ = chosen->bold();
        fontItalic_ = chosen->italic();
        // The bits add up: bold italic gives 0x300, italic alone 0x600 and a plain font 0x400.
        fontType_ = (fontBold_ ? 0x100 : 0x400) | (fontItalic_ ? 0x200 : 0);
        fontStyle_.clear();
        if (fontBold_)
            fontStyle_ = QStringLiteral("Bold");
        if (fontItalic_)
            fontStyle_ = QStringLiteral("Italic");
    });
    return result;
}

bool clsDIALOGS::blnPrintDialog()
{
    // The dialog works on the program's shared printer itself, so no settings are copied back
    // here.
    if (Messages().printDialog(&ProgramPrinter(), QStringLiteral("Print")))
        return true;
    recordDialogError(0);
    return false;
}

bool clsDIALOGS::blnPageSetup()
{
    QPrinter& printer = ProgramPrinter();
    // The page size goes first because Qt checks margins against the page in force. The stored
    // 8500 by 11000 becomes 8.5 by 11 inches.
    printer.setPageSize(
        QPageSize(QSizeF(paperWidth_ / 1000.0, paperHeight_ / 1000.0), QPageSize::Inch));
    // margins_ runs left, right, top, bottom, but QMarginsF takes left, top, right, bottom; hence
    // the indexes 0, 2, 1, 3.
    printer.setPageMargins(QMarginsF(margins_[0] / 1000.0, margins_[2] / 1000.0,
                                     margins_[1] / 1000.0, margins_[3] / 1000.0),
                           QPageLayout::Inch);
    if (!Messages().pageSetupDialog(&printer)) {
        recordDialogError(0);
        return false;
    }
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF m = layout.margins(QPageLayout::Inch);
    // Half an inch is stored as 500. An overflow leaves at once, with the margins before it
    // already replaced and the paper size still the old one.
    margins_[0] = toInt16(m.left() * 1000.0);
    margins_[1] = toInt16(m.right() * 1000.0);
    margins_[2] = toInt16(m.top() * 1000.0);
    margins_[3] = toInt16(m.bottom() * 1000.0);
    // The full rectangle is the whole sheet; the paint rectangle would leave out the margins.
    const QSizeF paper = layout.fullRect(QPageLayout::Inch).size();
    paperWidth_ = std::int32_t(std::lround(paper.width() * 1000.0));
    paperHeight_ = std::int32_t(std::lround(paper.height() * 1000.0));
    return true;
}

QString clsDIALOGS::fstrBrowseForFolder(QWidget* /*lphWnd*/)
{
    return upToNul(Messages().folderDialog(QStringLiteral("Select Folder"), QString()));
}

clsDIALOGS* DialogsObject()
{
    return qobject_cast<clsDIALOGS*>(Dialogs);
}

clsDIALOGS* CreateDialogs()
{
    // Further calls get the existing object, so its settings survive them.
    if (clsDIALOGS* existing = DialogsObject())
        return existing;
    // It has no parent, so whoever releases it must delete it; that is also what saves the
    // settings.
    auto* dialogs = new clsDIALOGS();
    Dialogs = dialogs;
    // Deleted by any other hand, it leaves no dangling global behind.
    QObject::connect(dialogs, &QObject::destroyed, [dialogs] {
        // Only the address is compared, since the object's own destructor has already run. A newer
        // instance in the global is left alone.
        if (Dialogs == dialogs)
            Dialogs = nullptr;
    });
    return dialogs;
}

} // namespace qv
