#include "Export.h"

#include "Database.h"
#include "Sql.h"
#include "core/ErrorHandler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>

namespace qv {

namespace {

// Writes text in the 8-bit code page through one buffer.
class AnsiWriter {
public:
    explicit AnsiWriter(const QString& path) : file_(path), enc_("windows-1252") {}
    bool open() { return file_.open(QIODevice::WriteOnly | QIODevice::Append); }
    void write(const QString& text)
    {
        buffer_ += enc_.encode(text);
        if (buffer_.size() >= (1 << 20))
            flush();
    }
    void flush()
    {
        if (buffer_.isEmpty())
            return;
        if (file_.write(buffer_) != buffer_.size())
            Raise(errDeviceIO, QStringLiteral("Quorvane"),
                  QStringLiteral("The export file could not be written: %1").arg(file_.errorString()));
        buffer_.clear();
    }
    ~AnsiWriter()
    {
        // Whatever was written before a failure stays in the file.
        if (!buffer_.isEmpty())
            file_.write(buffer_);
    }
    QString errorString() const { return file_.errorString(); }

private:
    QFile file_;
    QStringEncoder enc_;
    QByteArray buffer_;
};

} // namespace

bool ExportCommaSeperatedFile(const QString& table, const QString& path, const QString& delimiter,
                              const QStringList* fields, ExportProgress* progress)
{
    ErrorScope es(QStringLiteral("modDatabase-ExportCommaSeperatedFile"));
    try {
        es.at(10);
        RecordSetPtr rs = OpenTable(table);
        const QString countText =
            GetSingleValue(QStringLiteral("select count(*) from ") + table);
        const int rowCount = countText.toInt();
        es.at(20);
        if (progress) {
            progress->setValue(0);
            progress->setVisible(true);
        }
        es.at(30);
        if (rs->eof()) {
            if (progress)
                progress->setStatus(QStringLiteral("Table [") + table +
                                    QStringLiteral("] currently has no records."));
            rs->close();
            return true;
        }
        es.at(40);
        if (progress)
            progress->setStatus(QStringLiteral("Exporting [") + table +
                                QStringLiteral("] records ... please wait"));
        es.at(50);
        AnsiWriter out(path);
        if (!out.open())
            Raise(errBadFileName, QStringLiteral("Quorvane"),
                  QStringLiteral("The export file could not be opened: %1").arg(out.errorString()));
        const QChar delim = delimiter.isEmpty() ? QLatin1Char(',') : delimiter.at(0);
        out.write(QStringLiteral("///") + table + QStringLiteral("///Quorvane///") +
                  QString::number(delim.unicode()) + QStringLiteral("\r\n"));
        es.at(60);
        const int n = rs->fieldCount();
        std::vector<bool> exported(n, true);
        if (fields && !fields->isEmpty())
            for (int i = 0; i < n; ++i)
                exported[i] = fields->contains(rs->fieldName(i), Qt::CaseSensitive);
        QString line = QStringLiteral("[F]");
        for (int i = 0; i < n; ++i) {
            if (!exported[i])
                continue;
            line += rs->fieldName(i);
            if (i != n - 1)
                line += delim;
        }
        out.write(line + QStringLiteral("\r\n"));
        es.at(70);
        if (progress)
            progress->setMaximum(rowCount);
        es.at(80);
        QElapsedTimer sinceEvents;
        sinceEvents.start();
        int row = 0;
        while (!rs->eof()) {
            ++row;
            line.clear();
            for (int i = 0; i < n; ++i) {
                if (!exported[i])
                    continue;
                QString v = GetFieldValue(rs->value(i), false, true);
                v.replace(delim, QLatin1Char(' '));
                line += v;
                if (i != n - 1)
                    line += delim;
            }
            line += QStringLiteral("\r\n");
            out.write(line);
            // The bar and the waiting events are served a few times a
            // second, not per row, so that large tables go at disk speed.
            if (sinceEvents.elapsed() >= 100) {
                if (progress)
                    progress->setValue(qMin(row, rowCount));
                QCoreApplication::processEvents();
                sinceEvents.restart();
            }
            rs->moveNext();
        }
        out.flush();
        if (progress)
            progress->setValue(qMin(row, qMax(rowCount, row)));
        return true;
    } catch (...) {
        es.report();
        return false;
    }
}

} // namespace qv
