#pragma once

#include <QString>
#include <cstdint>
#include <exception>
#include <functional>

namespace qv
{

// Error numbers with a fixed meaning in the error box.
enum ErrNo : std::int32_t {
    errOverflow = 6,
    errOutOfMemory = 7,
    errSubscript = 9,
    errDivisionByZero = 11,
    errTypeMismatch = 13,
    errBadFileName = 52,
    errBadFileMode = 54,
    errFileAlreadyOpen = 55,
    errDeviceIO = 57,
    errDiskFull = 61,
    errInputPastEnd = 62,
    errBadFileName2 = 64,
    errDeviceUnavailable = 68,
    errDiskNotReady = 71,
    errPathNotFound = 76,
    errObjectRequired = 424,     // a needed object (connection, window) is missing
    errCannotCreateObject = 429, // a library or class cannot be created
    errApplication = 5,          // any other failure of our own code
    errDatabase = -2147467259,   // failures reported by the database driver
    errDatabaseBusy = 3218,      // another user's change held the data past the wait
    errDatabaseFull = 3183,      // the database's disk (or its size limit) is full
};

// A trapped run-time failure: what a procedure hands to HandleError.
class Error : public std::exception
{
public:
    Error(std::int32_t number, QString source, QString description);
    std::int32_t number() const { return number_; }
    const QString& source() const { return source_; }
    const QString& description() const { return description_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    std::int32_t number_;
    QString source_;
    QString description_;
    QByteArray what_;
};

// Raises a failure from inside a procedure body.
[[noreturn]] void Raise(std::int32_t number, const QString& source, const QString& description);

// A value that is not what it must be (a key or count that is no number):
// error 13, "Type mismatch", from `source`.
Error TypeMismatch(const QString& source = QStringLiteral("Quorvane"));
[[noreturn]] void RaiseTypeMismatch(const QString& source = QStringLiteral("Quorvane"));

// Carries the routine text and the number of the statement running now, so a
// report can say " Line:" and the failing statement. A procedure that
// reports through HandleError opens one, calls at() before each numbered
// statement, and in its catch calls report().
class ErrorScope
{
public:
    explicit ErrorScope(QString routine) : routine_(std::move(routine)) {}
    void at(int line) { line_ = line; }
    int line() const { return line_; }
    const QString& routine() const { return routine_; }

    // Reports the exception being handled now through HandleError and
    // answers its code. Call only from inside a catch block.
    int report();
    // Reports a known failure.
    int report(std::int32_t number, const QString& source, const QString& description);
    int report(const Error& error);

private:
    QString routine_;
    int line_ = 0;
};

// The box and the error-log entry of one trapped failure. Answers 0 (OK or
// Retry, or a report while another is being handled), 1 (Cancel or Ignore)
// or 3; Abort ends the program. An empty routine text is set to the source.
std::int16_t HandleError(std::int32_t number, const QString& source, const QString& description,
                         QString& routine, int line);

// Appends one entry to the error log.
void WriteErrorLog(std::int32_t number, const QString& message, const QString& routine,
                   std::int16_t button);

// The error log's path: the program's name with ".err" in the program folder.
QString ErrorLogPath();

// Runs one step of a procedure that goes on with its next step when one
// fails, without a word (small helpers, property accessors, most handlers).
template <typename Step> void SkipOnFailure(Step&& step) noexcept
{
    try {
        step();
    } catch (...) {
        // The caller chose to go on with its next step.
    }
}

// Ends the process at once: no window is asked to close. Tests replace the
// action to observe it.
[[noreturn]] void EndProgram(int exitCode = 1);
void setEndProgramAction(std::function<void(int)> action);

// The current exception as an error report (database, file and memory
// failures keep their numbers; anything else is an application error).
Error currentError();

} // namespace qv
