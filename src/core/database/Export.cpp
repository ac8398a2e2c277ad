/*
 * Writes one table as lines of text in Windows-1252. Both public functions end in exportTable,
 * which pulls rows from an ExportReader and has it append each value straight to the AnsiWriter's
 * buffer, which goes into the WholeFile in large pieces. The order of the steps matters: an empty
 * table returns before a file is opened, and the buffer is flushed before the file is committed.
 * Failures are thrown inside exportTable, which turns them into a report and false.
 */
#include "Export.h"

#include "Database.h"
#include "ExportReader.h"
#include "core/ErrorHandler.h"
#include "platform/WholeFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringEncoder>
#include <optional>

namespace qv
{

namespace
{

// Writes text in the 8-bit code page through one buffer into an open file.
class AnsiWriter
{
public:
    explicit AnsiWriter(WholeFile& file) : file_(file), enc_("windows-1252")
    {
        // Room beyond the flush size: the row loop finishes a line before flushIfFull() looks, so
        // the buffer can pass 1 MiB by part of a line. No reallocation is needed while that stays
        // within 64 KiB.
        buffer_.reserve(kChunk + (64 << 10));
    }
    void write(const QString& text)
    {
        buffer_ += enc_.encode(text);
        flushIfFull();
    }
    QByteArray encode(const QString& text) { return enc_.encode(text); }
    // Lent to the row loop, which appends to it directly; whatever is added goes out with the next
    // flush.
    QByteArray& buffer() { return buffer_; }
    QStringEncoder& encoder() { return enc_; }
    void flushIfFull()
    {
        if (buffer_.size() >= kChunk)
            flush();
    }
    void flush()
    {
        if (buffer_.isEmpty())
            return;
        if (!file_.write(buffer_))
            Raise(kWriteFailureError, QStringLiteral("Quorvane"),
                  WriteFailureText(file_.path(), file_.errorString()));
        buffer_.resize(0); // keeps the allocation for the next chunk
    }

private:
    static constexpr qsizetype kChunk = 1 << 20;
    WholeFile& file_;
    QStringEncoder enc_;
    QByteArray buffer_;
};

bool exportTable(const QString& table, WholeFile* file, const QString& path,
                 const QString& delimiter, const QStringList* fields, ExportProgress* progress)
{
    ErrorScope es(QStringLiteral("modDatabase-ExportCommaSeperatedFile"));
    try {
        es.at(10);
        // Opened before the count, so that on the embedded engine a name with characters other
        // than letters, numbers and underscores raises before it is put into the text of the
        // count.
        std::unique_ptr<ExportReader> rows = ExportReader::open(table);
        const int rowCount =
            GetSingleValue(QStringLiteral("select count(*) from ") + table).toInt();
        es.at(20);
        if (progress) {
            progress->setValue(0);
            progress->setVisible(true);
        }
        es.at(30);
        // The first row is fetched here to tell an empty table, which counts as success and leaves
        // the file untouched. Hence the do-while below, which writes the row in hand before it
        // asks for another.
        if (!rows->next()) {
            if (progress)
                progress->setStatus(QStringLiteral("Table [") + table +
                                    QStringLiteral("] currently has no records."));
            return true;
        }
        es.at(40);
        if (progress)
            progress->setStatus(QStringLiteral("Exporting [") + table +
                                QStringLiteral("] records ... please wait"));
        es.at(50);
        // A file of its own is appended to whole or not at all: a failure
        // takes this table's block out again.
        std::optional<WholeFile> own;
        if (!file) {
            own.emplace(path, WholeFile::Append);
            if (!own->open())
                Raise(kWriteFailureError, QStringLiteral("Quorvane"),
                      WriteFailureText(path, own->errorString()));
            // From here on both cases write through `file`, but only `own` is committed below; a
            // file passed in is left to its caller.
            file = &*own;
        }
        AnsiWriter out(*file);
        const QChar delim = delimiter.isEmpty() ? QLatin1Char(',') : delimiter.at(0);
        // The delimiter is given as its decimal character code: a table Orders with a comma starts
        // with ///Orders///Quorvane///44.
        out.write(QStringLiteral("///") + table + QStringLiteral("///Quorvane///") +
                  QString::number(delim.unicode()) + QStringLiteral("\r\n"));
        es.at(60);
        const int n = rows->columnCount();
        std::vector<bool> exported(n, true);
        if (fields && !fields->isEmpty())
            for (int i = 0; i < n; ++i)
                exported[i] = fields->contains(rows->columnName(i), Qt::CaseSensitive);
        QString fieldLine = QStringLiteral("[F]");
        for (int i = 0; i < n; ++i) {
            if (!exported[i])
                continue;
            fieldLine += rows->columnName(i);
            if (i != n - 1)
                fieldLine += delim;
        }
        out.write(fieldLine + QStringLiteral("\r\n"));
        es.at(70);
        if (progress)
            progress->setMaximum(rowCount);
        es.at(80);
        QElapsedTimer sinceEvents;
        sinceEvents.start();
        // An ASCII delimiter is the same single byte in the code page; another one is encoded once
        // here rather than for each field.
        const char delimByte = delim.unicode() < 0x80 ? char(delim.unicode()) : '\0';
        const QByteArray delimBytes =
            delimByte ? QByteArray(1, delimByte) : out.encode(QString(delim));
        int row = 0;
        do {
            ++row;
            QByteArray& line = out.buffer();
            for (int i = 0; i < n; ++i) {
                if (!exported[i])
                    continue;
                rows->appendValue(i, delim, out.encoder(), line);
                // A letter the code page lacks would come back from the
                // import as another one: the export fails instead.
                if (out.encoder().hasError())
                    Raise(errApplication, QStringLiteral("Quorvane"),
                          QStringLiteral("Column %3 in row %1 of table [%2] holds characters that "
                                         "the export file's code page (Windows-1252) cannot "
                                         "hold.")
                              .arg(QString::number(row), table, rows->columnName(i)));
                if (i != n - 1)
                    line += delimBytes;
            }
            line += "\r\n";
            out.flushIfFull();
            // The bar and the waiting events are served a few times a
            // second, not per row, so that large tables go at disk speed.
            if (sinceEvents.elapsed() >= 100) {
                // The count was a query of its own, so the rows read may outnumber it; the bar is
                // then held at its maximum.
                if (progress)
                    progress->setValue(qMin(row, rowCount));
                QCoreApplication::processEvents();
                sinceEvents.restart();
            }
        } while (rows->next());
        // The last rows, less than a full chunk, are still in the buffer and must reach the file
        // before commit().
        out.flush();
        if (own && !own->commit())
            Raise(kWriteFailureError, QStringLiteral("Quorvane"),
                  WriteFailureText(path, own->errorString()));
        if (progress)
            progress->setValue(row);
        return true;
    } catch (...) {
        es.report();
        return false;
    }
}

} // namespace

bool ExportCommaSeperatedFile(const QString& table, const QString& path, const QString& delimiter,
                              const QStringList* fields, ExportProgress* progress)
{
    return exportTable(table, nullptr, path, delimiter, fields, progress);
}

bool ExportCommaSeperatedFile(const QString& table, WholeFile& file, const QString& delimiter,
                              const QStringList* fields, ExportProgress* progress)
{
    return exportTable(table, &file, file.path(), delimiter, fields, progress);
}

} // namespace qv
