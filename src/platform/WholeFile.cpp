/*
 * Carries out all-or-nothing file writing on top of Qt's file devices and POSIX calls. open()
 * builds a checked device, write() and outside streams send bytes through it, and commit() puts
 * the result in place or falls back to cancel(). The checked device remembers a short or failed
 * write, so commit() finds it even when the writer did not look. Where a library writes by name
 * instead, a staged temporary file is synced and renamed at the end. Both ways consult one
 * mutex-guarded fault setting, through which writes can be made to fail.
 */
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace qv
{

namespace
{

struct WriteFault {
    bool active = false;
    QString pathEnding;
    qint64 afterBytes = 0;
    QString reason;
};

std::mutex g_faultMutex;
WriteFault g_fault;

// The byte count after which writes to `path` fail, or -1.
qint64 faultLimit(const QString& path, QString* reason)
{
    std::lock_guard<std::mutex> lock(g_faultMutex);
    if (!g_fault.active || !path.endsWith(g_fault.pathEnding, Qt::CaseInsensitive))
        return -1;
    *reason = g_fault.reason;
    return g_fault.afterBytes;
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// A file device that counts what goes through it and, under an injected
// fault, fails like a full disk after the allowed number of bytes.
template <class Base> class CheckedFile : public Base
{
public:
    // The limit is taken once, here; a fault injected or cleared later does not reach a file
    // object that already exists.
    explicit CheckedFile(const QString& path) : Base(path) { limit_ = faultLimit(path, &reason_); }

    bool faulted() const { return faulted_; }
    const QString& faultReason() const { return reason_; }

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        if (faulted_)
            return -1;
        // With a limit of 3 and 10 bytes arriving first, 3 go through and the call still answers
        // -1, so a partly filled file results, as on a full disk.
        if (limit_ >= 0 && written_ + len > limit_) {
            const qint64 room = limit_ - written_;
            if (room > 0)
                written_ += Base::writeData(data, room);
            faulted_ = true;
            this->setErrorString(reason_);
            return -1;
        }
        // Cleared first, so that a nonzero value after a short write stems from this write and not
        // from an earlier call.
        errno = 0;
        const qint64 n = Base::writeData(data, len);
        if (n > 0)
            written_ += n;
        if (n < len) {
            // A file that takes only part of the data is full; the device
            // does not keep that as an error, and a stream does not check
            // the count, so the file must not be put in place.
            const int code = errno;
            faulted_ = true;
            reason_ = code != 0 ? systemError(code) : this->errorString();
            if (reason_.isEmpty())
                reason_ = QStringLiteral("Only part of the data could be written");
            this->setErrorString(reason_);
        }
        return n;
    }

private:
    qint64 limit_ = -1;
    qint64 written_ = 0;
    bool faulted_ = false;
    QString reason_;
};

} // namespace

// Holds the one open file: open() sets exactly one of the two pointers, by mode, and the accessors
// rely on that, taking `append` when `replace` is null.
class WholeFile::Device
{
public:
    std::unique_ptr<CheckedFile<QSaveFile>> replace;
    std::unique_ptr<CheckedFile<QFile>> append;
    QFileDevice* file() const
    {
        return replace ? static_cast<QFileDevice*>(replace.get()) : append.get();
    }
    bool faulted() const { return replace ? replace->faulted() : append->faulted(); }
    const QString& faultReason() const
    {
        return replace ? replace->faultReason() : append->faultReason();
    }
};

WholeFile::WholeFile(QString path, Mode mode) : path_(std::move(path)), mode_(mode) {}

WholeFile::~WholeFile()
{
    if (device_ && !done_)
        cancel();
}

bool WholeFile::open()
{
    device_ = std::make_unique<Device>();
    if (mode_ == Replace) {
        device_->replace = std::make_unique<CheckedFile<QSaveFile>>(path_);
        if (!device_->replace->open(QIODevice::WriteOnly)) {
            fail(device_->replace->errorString());
            done_ = true; // nothing to take back
            return false;
        }
        return true;
    }
    device_->append = std::make_unique<CheckedFile<QFile>>(path_);
    // Asked before opening, because opening for append creates a missing file and cancel() must
    // know whether to delete it or cut it back.
    existed_ = QFileInfo::exists(path_);
    if (!device_->append->open(QIODevice::WriteOnly | QIODevice::Append)) {
        fail(device_->append->errorString());
        done_ = true; // nothing to take back, and the file must not be cut
        return false;
    }
    startSize_ = device_->append->size();
    return true;
}

bool WholeFile::write(const QByteArray& bytes)
{
    if (failed() || !device_)
        return false;
    QFileDevice* f = device_->file();
    if (f->write(bytes) != bytes.size()) {
        fail(device_->faulted() ? device_->faultReason() : f->errorString());
        return false;
    }
    return true;
}

QIODevice* WholeFile::device()
{
    return device_ ? device_->file() : nullptr;
}

void WholeFile::fail(const QString& reason)
{
    // The first reason stays, as later errors tend to follow from it. An empty reason gets a text,
    // because failed() goes by error_ being non-empty.
    if (error_.isEmpty())
        error_ = reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
}

bool WholeFile::commit()
{
    if (!device_ || done_)
        return false;
    QFileDevice* f = device_->file();
    // Streams and painters write through device() without looking at the
    // answers, so the device's own state is checked as well as ours.
    if (!failed() && device_->faulted())
        fail(device_->faultReason());
    // Bytes may still sit in the device's buffer; flushing now brings out their errors while the
    // file can still be given up.
    if (!failed() && (!f->flush() || f->error() != QFileDevice::NoError))
        fail(f->errorString());
    if (!failed()) {
        if (mode_ == Replace) {
            if (!device_->replace->commit())
                fail(device_->replace->errorString());
        } else {
            // Syncing needs the open handle, so it comes before close(). EINVAL means that this
            // kind of file cannot be synced, which does not count as a failure.
            const int fd = f->handle();
            if (fd >= 0 && ::fsync(fd) != 0 && errno != EINVAL)
                fail(systemError(errno));
            if (!failed()) {
                f->close();
                if (f->error() != QFileDevice::NoError)
                    fail(f->errorString());
            }
        }
    }
    // done_ is still false here, otherwise cancel() would return without undoing anything.
    if (failed()) {
        cancel();
        return false;
    }
    done_ = true;
    return true;
}

void WholeFile::cancel()
{
    if (!device_ || done_)
        return;
    done_ = true;
    if (mode_ == Replace) {
        device_->replace->cancelWriting();
        device_->replace->commit(); // removes the temporary file
        return;
    }
    // What this use added goes again; a file that this use created goes
    // altogether.
    QFile* f = device_->append.get();
    // Closing flushes what is still buffered, so it has to come before the cut; the other way
    // round, those bytes could land after it.
    f->close();
    if (!existed_)
        QFile::remove(path_);
    else
        QFile::resize(path_, startSize_);
}

StagedFile::StagedFile(QString path) : path_(std::move(path))
{
    const QFileInfo info(path_);
    // The target's own folder keeps both names on one file system, which rename() requires. Qt
    // replaces the XXXXXX with a unique part.
    QTemporaryFile t(info.absoluteDir().filePath(QStringLiteral(".~") + info.fileName() +
                                                 QStringLiteral(".XXXXXX")));
    // The file must outlive this local object; ~StagedFile() removes it instead.
    t.setAutoRemove(false);
    if (!t.open()) {
        error_ = t.errorString();
        return;
    }
    temp_ = t.fileName();
    t.close();
    // The new file gets the old one's permissions, or the usual ones.
    QFile::setPermissions(temp_, info.exists() ? QFile::permissions(path_)
                                               : QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ReadGroup | QFile::ReadOther);
}

StagedFile::~StagedFile()
{
    if (!temp_.isEmpty())
        QFile::remove(temp_);
}

bool StagedFile::commit(bool libraryOk, const QString& libraryError)
{
    // An empty name means that the constructor failed, with its reason already in error_, or that
    // an earlier commit succeeded.
    if (temp_.isEmpty()) {
        if (error_.isEmpty())
            error_ = QStringLiteral("The file was already put in place");
        return false;
    }
    if (!libraryOk) {
        error_ =
            libraryError.isEmpty() ? QStringLiteral("The writer reported a failure") : libraryError;
        return false;
    }
    QString reason;
    // The library's bytes do not pass through CheckedFile, so any matching fault counts here,
    // whatever its byte limit.
    if (faultLimit(path_, &reason) >= 0) {
        error_ = reason;
        return false;
    }
    const QByteArray temp = QFile::encodeName(temp_);
    const int fd = ::open(temp.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error_ = systemError(errno);
        return false;
    }
    // The end position is the size; a failed seek gives -1 and is refused together with an empty
    // file.
    const off_t size = ::lseek(fd, 0, SEEK_END);
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    // Saved at once, since close() may change errno.
    const int syncError = errno;
    ::close(fd);
    if (size <= 0) {
        error_ = QStringLiteral("Nothing was written");
        return false;
    }
    if (!synced) {
        error_ = systemError(syncError);
        return false;
    }
    if (std::rename(temp.constData(), QFile::encodeName(path_).constData()) != 0) {
        error_ = systemError(errno);
        return false;
    }
    // Keeps the destructor from looking for the moved file and makes a second commit() fail.
    temp_.clear();
    return true;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* reason)
{
    WholeFile f(path);
    // The first step that fails ends the chain; if that is write(), the destructor of `f` does the
    // cancelling.
    const bool ok = f.open() && f.write(bytes) && f.commit();
    if (!ok && reason)
        *reason = f.errorString();
    return ok;
}

bool AppendWholeFile(const QString& path, const QByteArray& bytes, QString* reason)
{
    WholeFile f(path, WholeFile::Append);
    const bool ok = f.open() && f.write(bytes) && f.commit();
    if (!ok && reason)
        *reason = f.errorString();
    return ok;
}

QString WriteFailureText(const QString& path, const QString& reason)
{
    // Both values go into one arg() call, so a path that itself contains "%2" is not filled in a
    // second time.
    return QStringLiteral("The file \"%1\" could not be written: %2. The file was left as it was.")
        .arg(QDir::toNativeSeparators(path), reason);
}

void injectWriteFault(const QString& pathEnding, qint64 afterBytes, const QString& reason)
{
    std::lock_guard<std::mutex> lock(g_faultMutex);
    g_fault = {true, pathEnding, afterBytes, reason};
}

void clearWriteFault()
{
    std::lock_guard<std::mutex> lock(g_faultMutex);
    g_fault = {};
}

} // namespace qv
