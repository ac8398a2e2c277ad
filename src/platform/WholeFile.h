#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

class QIODevice;

namespace qv
{

// Writes one file whole or not at all. Every write, the final flush and the
// device's error state are checked before the file is put in place; on any
// failure the file on disk keeps the bytes it had (or stays missing), and
// errorString() tells why.
//
// Replace writes a temporary file in the target's folder and renames it over
// the target. Append adds to the end of the file and, when anything fails,
// cuts the file back to the length it had when opened.
class WholeFile
{
public:
    enum Mode { Replace, Append };

    explicit WholeFile(QString path, Mode mode = Replace);
    ~WholeFile(); // an uncommitted file is cancelled
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    bool open();
    // Answers false once any write has failed; later writes are ignored.
    bool write(const QByteArray& bytes);
    // The open device, for streams and painters. What goes through it is
    // checked by commit() like write().
    QIODevice* device();
    // Puts the file in place; answers false (and leaves the old file) when
    // anything failed on the way.
    bool commit();
    void cancel();

    const QString& path() const { return path_; }
    bool failed() const { return !error_.isEmpty(); }
    // Why the file could not be written (empty while nothing failed).
    const QString& errorString() const { return error_; }

private:
    void fail(const QString& reason);

    class Device;
    QString path_;
    Mode mode_;
    std::unique_ptr<Device> device_;
    qint64 startSize_ = 0;
    bool existed_ = false;
    bool done_ = false;
    QString error_;
};

// A file that a library writes by its name (PDF, TIFF, workbook, database
// copy): the library writes a temporary name in the target's folder, and
// commit() moves it over the target only when the library reported success
// and the file is not empty. The temporary file never outlives the object.
class StagedFile
{
public:
    explicit StagedFile(QString path);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // The name the library is to write; empty (with errorString()) when no
    // temporary name can be made in the folder.
    const QString& tempPath() const { return temp_; }
    // `libraryOk` is what the library answered; `libraryError` is its reason
    // when it failed.
    bool commit(bool libraryOk = true, const QString& libraryError = QString());

    const QString& path() const { return path_; }
    const QString& errorString() const { return error_; }

private:
    QString path_;
    QString temp_;
    QString error_;
};

// One-call forms; `reason` receives why the file could not be written.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* reason = nullptr);
bool AppendWholeFile(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

// The error number under which a file that could not be written is
// reported: the error box's general form, which shows the description (the
// sentence below), not a fixed text that would hide the file's name.
constexpr std::int32_t kWriteFailureError = 75;

// The sentence that tells the user which file could not be written and why.
QString WriteFailureText(const QString& path, const QString& reason);
// Shows that sentence in a box (critical icon, OK, titled "DISK ERROR:").
void ReportWriteFailure(const QString& path, const QString& reason);

// Test seam: makes writes to files whose path ends with `pathEnding` (any
// letter case; empty for every file) fail once `afterBytes` bytes went
// through, as a full disk does; a staged file fails at its commit. Cleared
// by clearWriteFault().
void injectWriteFault(const QString& pathEnding, qint64 afterBytes = 0,
                      const QString& reason = QStringLiteral("No space left on device"));
void clearWriteFault();

} // namespace qv
