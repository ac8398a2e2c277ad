#include "ProfileFile.h"

#include "Ansi.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace qv {

namespace {

QStringList readLines(const QString& path, bool* ok)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    QString text = ansi::decode(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool writeLines(const QString& path, const QStringList& lines)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    f.write(ansi::encode(text));
    return f.commit();
}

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

} // namespace

ProfileFile::ProfileFile(QString path) : path_(std::move(path)) {}

bool ProfileFile::exists() const { return QFile::exists(path_); }

bool ProfileFile::deleteFile() { return !exists() || QFile::remove(path_); }

QString ProfileFile::read(const QString& section, const QString& key, bool* found,
                          int maxValueLength) const
{
    if (found)
        *found = false;
    bool ok = false;
    const QStringList lines = readLines(path_, &ok);
    if (!ok)
        return {};
    bool inSection = false;
    for (const QString& line : lines) {
        QString name;
        if (sectionName(line, &name)) {
            inSection = same(name, section);
            continue;
        }
        QString k, v;
        if (inSection && keyLine(line, &k, &v) && same(k, key)) {
            // Windows drops one pair of enclosing quotes.
            if (v.size() >= 2 && ((v.startsWith('"') && v.endsWith('"')) ||
                                  (v.startsWith('\'') && v.endsWith('\''))))
                v = v.mid(1, v.size() - 2);
            if (found)
                *found = true;
            return v.left(maxValueLength);
        }
    }
    return {};
}

bool ProfileFile::write(const QString& section, const QString& key, const QString& value)
{
    bool ok = false;
    QStringList lines = readLines(path_, &ok);
    if (!ok && exists())
        return false;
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
            return writeLines(path_, lines);
        }
        if (!lines[i].trimmed().isEmpty())
            sectionEnd = i + 1;
    }
    if (sectionStart < 0) {
        lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << newLine;
    } else {
        lines.insert(sectionEnd, newLine);
    }
    return writeLines(path_, lines);
}

bool ProfileFile::remove(const QString& section, const QString& key)
{
    bool ok = false;
    QStringList lines = readLines(path_, &ok);
    if (!ok)
        return true;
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
            return writeLines(path_, lines);
        }
    }
    return true;
}

} // namespace qv
