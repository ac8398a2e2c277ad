/*
 * Turns failures of several kinds into one form, a number with a source and a description, then
 * tells the user, logs the failure and hands the caller a small answer code. A catch block calls
 * ErrorScope::report, which gets the failure from currentError and passes it to HandleError; that
 * picks the words through messageFor, shows the box and calls WriteErrorLog. A choice of Abort
 * ends the program through EndProgram. A re-entry flag, shared by all callers, keeps a failure
 * raised during this work from opening a second round of it.
 */
#include "ErrorHandler.h"

#include "database/Reconnect.h"
#include "platform/Ansi.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"

#include <QDateTime>
#include <QLocale>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace qv
{

namespace
{

// True while HandleError is showing its box and writing the log; a nested call then returns 0 at
// once, without box or log entry.
bool g_reentry = false;
// Runs ahead of the process exit in EndProgram; empty unless setEndProgramAction has been called.
std::function<void(int)> g_endAction;

// Failures of the database itself, as opposed to the program's own (a
// missing connection is the database's; another missing object is not).
bool isDatabaseFailure(std::int32_t number, const QString& source)
{
    // The source decides only for errObjectRequired; the other four numbers count whatever their
    // source is.
    return number == errDatabase || number == errDatabaseBusy || number == errDatabaseFull ||
           number == errConnectionLost ||
           (number == errObjectRequired && source == QLatin1String("Database"));
}

// The buttons value carries no icon; HandleError adds vbExclamation when it shows the box.
struct BoxText {
    QString text;
    int buttons;
};

// Only the default branch uses source, description and routine. For a number listed here the fixed
// sentence replaces the description. Only 61 and 62 offer Abort, Retry and Ignore, so a new entry
// that should let the user end the program needs those buttons too.
BoxText messageFor(std::int32_t number, const QString& source, const QString& description,
                   const QString& routine)
{
    switch (number) {
    case 6:
        return {"Overflow has occurred. Please close this application and try again. ", vbOKOnly};
    case 7:
        return {"Out-Of-Memory! Please close other applications and try again. ", vbOKOnly};
    case 9:
        return {"Subscript error with Array. Please close this application and try again. ",
                vbOKOnly};
    case 11:
        return {"Division by zero! ", vbOKOnly};
    case 13:
        return {"Type Mismatch occurred! Make sure you entered the proper character type? ",
                vbOKOnly};
    case 52:
    case 64:
        return {"That filename is illegal. ", vbOKOnly};
    case 54:
        return {"Can't open your file for that type of access. ", vbOKOnly};
    case 55:
        return {"This file is already open. ", vbOKOnly};
    case 57:
        return {"Internal disk error. ", vbOKOnly};
    case 61:
        return {"Disk is full. Continue? ", vbAbortRetryIgnore};
    case 62:
        return {"This file has a nonstandard end-of-file marker, or an attempt was made to read "
                "beyond the end-of-file marker. ",
                vbAbortRetryIgnore};
    case 68:
        return {"That device appears unavailable. ", vbOKOnly};
    case 71:
        return {"Insert a disk in the drive and close the door. ", vbOKOnly};
    case 76:
        return {"That path doesn't exist. ", vbOKOnly};
    case errDatabaseBusy:
        return {"The database is busy with another user's change and did not become free in "
                "time. Nothing was changed. Please try again in a moment. ",
                vbOKOnly};
    case errDatabaseFull:
        return {"The disk that holds the database is full, so the change could not be stored. "
                "Nothing was saved; what you typed is still on screen. Please free some disk "
                "space, then save again.",
                vbOKOnly};
    default:
        return {QStringLiteral("ErrNo: ") + QString::number(number) +
                    QStringLiteral("  ErrSource: ") + source + QLatin1Char('\r') +
                    QStringLiteral(" ErrDesc: ") + description +
                    QStringLiteral("\r\r LastRoutineName: ") + routine,
                vbOKOnly};
    }
}

// Never cuts: text already at or over the width comes back unchanged, so a long value pushes the
// following columns to the right.
QString padTo(QString s, int width)
{
    if (s.size() < width)
        s += QString(width - s.size(), QLatin1Char(' '));
    return s;
}

QString errorNumberText(std::int32_t number)
{
    // Widened first because the lowest 32-bit value has no positive counterpart in 32 bits. The
    // sign goes before the padding: 13 gives 000013 and -5 gives -000005.
    const qint64 n = number;
    const QString digits = QString::number(n < 0 ? -n : n).rightJustified(6, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace

// The text for what_ is taken from the member description_, since the parameter has been moved
// from by then. Members are initialized in order of declaration, so description_ must stay
// declared before what_.
Error::Error(std::int32_t number, QString source, QString description)
    : number_(number), source_(std::move(source)), description_(std::move(description)),
      what_(description_.toUtf8())
{
}

void Raise(std::int32_t number, const QString& source, const QString& description)
{
    throw Error(number, source, description);
}

// Returns the error without throwing it, for callers that report or store it; RaiseTypeMismatch is
// the throwing form.
Error TypeMismatch(const QString& source)
{
    return Error(errTypeMismatch, source, QStringLiteral("Type mismatch"));
}

void RaiseTypeMismatch(const QString& source)
{
    throw TypeMismatch(source);
}

// Call this only while an exception is being handled: the bare throw rethrows the current one to
// sort it by type, and with none active it ends the program through std::terminate.
Error currentError()
{
    try {
        // The specific handlers must stay ahead of std::exception, which would otherwise catch
        // bad_alloc, overflow_error and out_of_range and give them all errApplication.
        throw;
    } catch (const Error& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return Error(errOutOfMemory, QStringLiteral("Quorvane"), QStringLiteral("Out of memory"));
    } catch (const std::overflow_error& e) {
        return Error(errOverflow, QStringLiteral("Quorvane"), QString::fromUtf8(e.what()));
    } catch (const std::out_of_range& e) {
        return Error(errSubscript, QStringLiteral("Quorvane"), QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        return Error(errApplication, QStringLiteral("Quorvane"), QString::fromUtf8(e.what()));
    } catch (...) {
        return Error(errApplication, QStringLiteral("Quorvane"), QStringLiteral("Unknown failure"));
    }
}

// Valid only inside a catch block, because it depends on currentError. The other two overloads can
// be called anywhere.
int ErrorScope::report()
{
    const Error e = currentError();
    return report(e.number(), e.source(), e.description());
}

int ErrorScope::report(std::int32_t number, const QString& source, const QString& description)
{
    // routine_ is passed by reference, so when it is empty HandleError fills it with the source
    // and the scope keeps that value.
    return HandleError(number, source, description, routine_, line_);
}

int ErrorScope::report(const Error& error)
{
    return report(error.number(), error.source(), error.description());
}

QString ErrorLogPath()
{
    return ProgramPath(QStringLiteral("quorvane.err"));
}

// Answers 0 for OK or Retry, 1 for Cancel or Ignore, and 3 when no known button came back or the
// box failed. It also returns 0 when it stays silent, so 0 does not prove that the user saw a box.
std::int16_t HandleError(std::int32_t number, const QString& source, const QString& description,
                         QString& routine, int line)
{
    if (g_reentry)
        return 0;
    // A lost connection always takes this silent path; other database failures do so only while
    // DatabaseFailuresQuiet holds. The log entry gets button 0, as no box was shown.
    if (number == errConnectionLost ||
        (DatabaseFailuresQuiet() && isDatabaseFailure(number, source))) {
        // The user was told in words already; the log keeps the failure.
        if (routine.isEmpty())
            routine = source;
        WriteErrorLog(number, description + QStringLiteral(" Line:") + QString::number(line),
                      routine, 0);
        return 0;
    }
    g_reentry = true;
    std::int16_t answer = 3;
    bool abort = false;
    try {
        const QString title = (number >= 1 && number <= 70) ? QStringLiteral("I/O Error")
                                                            : QStringLiteral("Quorvane");
        BoxText box = messageFor(number, source, description, routine);
        // A full disk is told in words alone; the log keeps the details.
        const bool worded = number == errDatabaseFull;
        if (!worded)
            box.text += QStringLiteral(" Line:") + QString::number(line);
        const int button = Messages().msgBox(box.text, box.buttons | vbExclamation, title);
        if (routine.isEmpty())
            routine = source;
        // The log normally repeats the box text. For a full database disk that text has no
        // details, so the description and line are logged instead.
        WriteErrorLog(number,
                      worded ? description + QStringLiteral(" Line:") + QString::number(line)
                             : box.text,
                      routine, std::int16_t(button));
        switch (button) {
        case vbOK:
        case vbRetry:
            answer = 0;
            break;
        case vbCancel:
        case vbIgnore:
            answer = 1;
            break;
        case vbAbort:
            abort = true;
            break;
        default:
            answer = 3;
        }
    } catch (...) {
        // The box itself failed: no button was chosen, and the caller goes on.
        answer = 3;
    }
    // Cleared after the catch-all, so it is reset whether or not the box or log threw. It must
    // also come before the abort step, since the end action may throw and would leave later
    // failures silenced.
    g_reentry = false;
    if (abort) {
        Messages().msgBox(QStringLiteral("Unrecoverable Error"), vbOKOnly,
                          QStringLiteral("Quorvane"));
        EndProgram(1);
    }
    return answer;
}

void WriteErrorLog(std::int32_t number, const QString& message, const QString& routine,
                   std::int16_t button)
{
    // The C locale keeps the log's digits and AM/PM marks the same whatever the user's regional
    // settings.
    const QLocale c = QLocale::c();
    const QDateTime now = QDateTime::currentDateTime();
    const QString time = c.toString(now.time(), QStringLiteral("hh:mm:ss AP"));
    const QString date = c.toString(now.date(), QStringLiteral("MM/dd/yy"));
    // The time takes 11 characters padded to 13, the date brings it to 21, and padding to 23 puts
    // the routine's bracket in the same column in each entry.
    QString entry =
        padTo(padTo(time, 13) + date, 23) + QLatin1Char('[') + routine + QStringLiteral("]\r\n");
    const QString head = QLatin1Char('#') + errorNumberText(number);
    const QString tail =
        message + QStringLiteral(" User:") + QString::number(button) + QStringLiteral("\r\n");
    // Message text starts at column 9. A head such as #000013 has 7 characters and is padded to
    // fit; #-2147467259 has 12, so it gets its own line and the message follows on the next,
    // indented by 9.
    if (head.size() > 9)
        entry += head + QStringLiteral("\r\n") + QString(9, QLatin1Char(' ')) + tail;
    else
        entry += padTo(head, 9) + tail;
    entry += QString(59, QLatin1Char('.')) + QStringLiteral("\r\n");
    // A log that cannot be written for a full disk says nothing the user is
    // not told in words about the failure itself.
    if (!ansi::appendToFile(ErrorLogPath(), entry) && number != errDatabaseFull)
        Messages().msgBox(QStringLiteral("Error log I/O error!"), vbCritical | vbOKOnly,
                          QStringLiteral("DISK ERROR:"));
}

void setEndProgramAction(std::function<void(int)> action)
{
    g_endAction = std::move(action);
}

// Does not return: either the action throws or the process ends. std::_Exit runs no destructors
// and no atexit handlers, so whatever must be saved or closed has to be done before this call or
// in the action.
void EndProgram(int exitCode)
{
    if (g_endAction)
        g_endAction(exitCode); // tests throw from here
    std::_Exit(exitCode);
}

} // namespace qv
