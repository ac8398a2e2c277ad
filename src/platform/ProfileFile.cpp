#include "ProfileFile.h"

#include "Ansi.h"
#include "WholeFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <memory>
#include <mutex>
#include <sys/stat.h>

namespace qv
{

namespace
{

// "[Name]" -> "Name"; an empty optional text when the line is not a section.
bool sectionName(const QString& line, QString* name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const int close = t.indexOf(QLatin1Char(']'));
    *name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    return true;
}

bool keyLine(const QString& line, QString* key, QString* value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return false;
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed();
    *value = line.mid(eq + 1).trimmed();
    return true;
}

bool same(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// What identifies one version of a file on disk: a file replaced by a rename
// has another inode, one changed in place another size or change time.
struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modified = 0;
    qint64 changed = 0;
    bool operator==(const Stamp&) const = default;
};

bool stampOf(const QString& path, Stamp* stamp)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    *stamp = {st.st_dev, st.st_ino, st.st_size,
              qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
              qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
    return true;
}

QString lookupKey(const QString& section, const QString& key)
{
    return section.trimmed().toCaseFolded() + QChar(0) + key.trimmed().toCaseFolded();
}

// One parsed version of a file: its lines as stored (for rewriting) and the
// value of every key of every section, the first of equal names winning.
struct Parsed {
    QStringList lines;
    QHash<QString, QString> values;

    explicit Parsed(QStringList l) : lines(std::move(l))
    {
        QString section;
        bool inSection = false;
        for (const QString& line : lines) {
            QString name;
            if (sectionName(line, &name)) {
                section = name;
                inSection = true;
                continue;
            }
            QString k, v;
            if (inSection && keyLine(line, &k, &v)) {
                const QString at = lookupKey(section, k);
                if (!values.contains(at))
                    values.insert(at, v);
            }
        }
    }
};

struct CacheEntry {
    Stamp stamp;
    std::shared_ptr<const Parsed> parsed;
};

std::mutex g_cacheMutex;
QHash<QString, CacheEntry> g_cache;
// The few files of a run (settings, database settings, dialog settings)
// stay; a run that touches more starts the cache over.
constexpr int kCacheFiles = 8;
// How long ago a file must have changed for its stamp to tell every later
// change (coarse file system clocks tick in up to two seconds).
constexpr qint64 kSettledMs = 3000;

QString cacheKey(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

void remember(const QString& path, const Stamp& stamp, std::shared_ptr<const Parsed> parsed)
{
    const QString key = cacheKey(path);
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    if (g_cache.size() >= kCacheFiles && !g_cache.contains(key))
        g_cache.clear();
    g_cache.insert(key, {stamp, std::move(parsed)});
}

void forget(const QString& path)
{
    const QString key = cacheKey(path);
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    g_cache.remove(key);
}

QStringList splitLines(const QByteArray& bytes)
{
    QString text = ansi::decode(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The parsed file, from the cache while the file on disk is the one parsed;
// nothing when it cannot be read.
std::shared_ptr<const Parsed> load(const QString& path)
{
    Stamp stamp;
    if (!stampOf(path, &stamp)) {
        forget(path);
        return nullptr;
    }
    {
        const QString key = cacheKey(path);
        std::lock_guard<std::mutex> lock(g_cacheMutex);
        const auto it = g_cache.constFind(key);
        if (it != g_cache.constEnd() && it->stamp == stamp)
            return it->parsed;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        forget(path);
        return nullptr;
    }
    auto parsed = std::make_shared<const Parsed>(splitLines(f.readAll()));
    // Kept under the version seen before reading: a change made meanwhile
    // has a later stamp, so the next use reads the file again. A file changed
    // just now is not kept: a further change within the resolution of the
    // file system's clock could leave the same stamp.
    if (QDateTime::currentMSecsSinceEpoch() - stamp.modified / 1000000 > kSettledMs)
        remember(path, stamp, parsed);
    return parsed;
}

} // namespace

ProfileFile::ProfileFile(QString path) : path_(std::move(path)) {}

bool ProfileFile::exists() const
{
    return QFile::exists(path_);
}

QString ProfileFile::read(const QString& section, const QString& key, bool* found,
                          int maxValueLength) const
{
    if (found)
        *found = false;
    const std::shared_ptr<const Parsed> file = load(path_);
    if (!file)
        return {};
    const auto it = file->values.constFind(lookupKey(section, key));
    if (it == file->values.constEnd())
        return {};
    QString v = *it;
    // Windows drops one pair of enclosing quotes.
    if (v.size() >= 2 &&
        ((v.startsWith('"') && v.endsWith('"')) || (v.startsWith('\'') && v.endsWith('\''))))
        v = v.mid(1, v.size() - 2);
    if (found)
        *found = true;
    return v.left(maxValueLength);
}

bool ProfileFile::writeLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    WholeFile f(path_);
    if (!f.open() || !f.write(ansi::encode(text)) || !f.commit()) {
        error_ = f.errorString();
        return false;
    }
    // The next use reads the new file: kept now, a change by someone else
    // within the tick of the file system's clock could go unseen.
    forget(path_);
    return true;
}

bool ProfileFile::write(const QString& section, const QString& key, const QString& value)
{
    error_.clear();
    const std::shared_ptr<const Parsed> file = load(path_);
    if (!file && exists()) {
        error_ = QStringLiteral("The file cannot be read");
        return false;
    }
    QStringList lines = file ? file->lines : QStringList();
    const QString newLine = key.trimmed() + QLatin1Char('=') + value;
    int sectionStart = -1;
    int sectionEnd = -1; // index after the last non-blank line of the section
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (sectionName(lines[i], &name)) {
            if (sectionStart >= 0)
                break;
            if (same(name, section)) {
                sectionStart = i;
                sectionEnd = i + 1;
            }
            continue;
        }
        if (sectionStart < 0)
            continue;
        QString k, v;
        if (keyLine(lines[i], &k, &v) && same(k, key)) {
            lines[i] = newLine;
            return writeLines(lines);
        }
        if (!lines[i].trimmed().isEmpty())
            sectionEnd = i + 1;
    }
    if (sectionStart < 0) {
        lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << newLine;
    } else {
        lines.insert(sectionEnd, newLine);
    }
    return writeLines(lines);
}

bool ProfileFile::remove(const QString& section, const QString& key)
{
    error_.clear();
    const std::shared_ptr<const Parsed> file = load(path_);
    if (!file)
        return true;
    QStringList lines = file->lines;
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (sectionName(lines[i], &name)) {
            inSection = same(name, section);
            continue;
        }
        QString k, v;
        if (inSection && keyLine(lines[i], &k, &v) && same(k, key)) {
            lines.removeAt(i);
            return writeLines(lines);
        }
    }
    return true;
}

} // namespace qv
