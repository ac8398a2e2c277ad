#pragma once

#include <QSqlError>
#include <QString>
#include <cstdint>
#include <functional>

namespace qv
{

class Dialect;

// A connection to a database server can be lost while the program runs: the
// server restarts, or an administrator ends the program's session. The
// statement that meets the loss reopens the connection (its connection
// string, login and settings as Connect gave them) and the user is told once,
// in words. A read is run again on the new connection; a change is never
// made again on its own: its window keeps what was typed, to be saved again.
// When the server cannot be reached the user is told so, and the program
// goes on without the database until it can. The embedded file is never lost
// this way.

// A failure that comes of a lost connection, of which the user has been
// told in words already: the error handler logs it without a box.
constexpr std::int32_t errConnectionLost = 3151;

// The failures that follow from a lost connection within the same action
// need no box of their own either: once the user has been told, until the
// program is idle again (the user's next action), a database failure is
// written to the error log only.
void QuietDatabaseFailuresUntilIdle();
bool DatabaseFailuresQuiet();

// The login Connect opened the connection with, kept to reopen it, and
// forgotten by Disconnect.
void RememberLogin(const QString& user, const QString& password);
void ForgetLogin();

// Whether a failure on the program's connection means the connection to the
// server is gone: the driver calls it a connection failure, its state is of
// SQLSTATE class 08 or 57P01..57P03 (the server shut down or ended the
// session), or the connection, asked after the failure, says it is dead. The
// one place that decides it.
bool IsConnectionLost(const Dialect& dialect, const QSqlError& error);

// Reopens the lost connection, tells the user, and throws: errConnectionLost
// (whose box has been shown) for a change, for work inside a transaction, or
// when the server cannot be reached; inside ReadWithReconnect, a reopened
// connection runs the read again instead.
[[noreturn]] void RaiseLostConnection(const QSqlError& error);

// Whether the connection was lost and could not be opened again; the next
// statement tries again.
bool ConnectionLost();

// Before a statement: a connection lost earlier is opened again (without a
// word once it can be); throws errConnectionLost while the server cannot be
// reached. The user is told that once for reads while the server stays
// away (a list or a page that tries again on each click says nothing new);
// a change that cannot be made is told each time.
void RequireConnection(bool forRead = false);

// Runs a read. When the connection is found lost during it (outside a
// transaction, whose earlier work went with the connection) and has been
// opened again, the user is told and the read is run once more.
void ReadWithReconnect(const std::function<void()>& read);

// Before a transaction begins: a server connection that was lost unnoticed
// is found out and reopened while nothing of the transaction has run yet.
void CheckConnectionBeforeTransaction();

// Counts the times the connection was opened: a transaction begun on an
// earlier one ended with it.
std::uint64_t ConnectionGeneration();

} // namespace qv
