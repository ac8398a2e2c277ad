#include "Reconnect.h"

#include "Database.h"
#include "Dialect.h"
#include "core/ErrorHandler.h"
#include "platform/MessageService.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>

#ifdef QV_HAVE_ODBC
#include <sql.h>
#include <sqlext.h>
#endif

namespace qv
{

namespace
{

const QString kSource = QStringLiteral("Database");
const QString kRoutine = QStringLiteral("Database-Reconnect");
const QString kTitle = QStringLiteral("Database Connection");

const QString kReadAgainText =
    QStringLiteral("The connection to the database server was lost and has been opened again. "
                   "The program carries on.");
const QString kNotSavedText =
    QStringLiteral("The connection to the database server was lost and has been opened again, "
                   "but the change under way when it was lost was not saved. What you typed is "
                   "still on screen: please save it again.");
const QString kUnreachableText = QStringLiteral(
    "The connection to the database server was lost and could not be opened again (%1). Nothing "
    "can be read from or saved to the database until the server can be reached; what you typed "
    "stays on screen, so it can be saved then.");

QString g_user;
QString g_password;
// The thread that opened the connection, the only one that may use it.
QThread* g_thread = nullptr;
bool g_lost = false;
bool g_quiet = false;
// The event-loop depth of the action that was told: a box shown later in the
// same action runs a loop of its own, which is not yet the action's end.
int g_quietLevel = 0;
// Boxes about the connection shown now: while one is up, what the program
// does meanwhile (its timers) is told nothing more.
int g_telling = 0;
bool g_reopening = false;
// The user has been told that the server cannot be reached, and it has not
// been reached since.
bool g_toldAway = false;
int g_readDepth = 0;
std::uint64_t g_generation = 0;

// Thrown inside ReadWithReconnect when the connection has been opened again
// and the read can be run once more.
struct Reopened {
};

enum class Liveness { Alive, Dead, Unknown };

// What the connection itself knows of its state: an ODBC driver that has
// met the loss says so without a word to the server.
Liveness connectionState(const QSqlDatabase& db)
{
#ifdef QV_HAVE_ODBC
    SQLHANDLE dbc = OdbcConnectionHandle(db);
    if (!dbc)
        return Liveness::Unknown;
    SQLUINTEGER dead = SQL_CD_FALSE;
    if (!SQL_SUCCEEDED(SQLGetConnectAttr(dbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)))
        return Liveness::Unknown;
    return dead == SQL_CD_TRUE ? Liveness::Dead : Liveness::Alive;
#else
    Q_UNUSED(db);
    return Liveness::Unknown;
#endif
}

// The driver's reason in one line.
QString reasonOf(const QSqlError& error)
{
    QString why = error.databaseText().trimmed();
    if (why.isEmpty())
        why = error.driverText().trimmed();
    why = why.simplified();
    while (why.endsWith(QLatin1Char('.')))
        why.chop(1);
    return why.isEmpty() ? QStringLiteral("no reason given") : why;
}

// Tells the user, and keeps the words in the error log.
void tell(const QString& text, int icon)
{
    int button = 0;
    ++g_telling;
    try {
        button = Messages().msgBox(text, vbOKOnly | icon, kTitle);
    } catch (...) {
        // A box that cannot be shown leaves the log to tell.
    }
    --g_telling;
    WriteErrorLog(errConnectionLost, text, kRoutine, std::int16_t(button));
}

// Closes the connection and opens it again as Connect left it: the same
// connection string, options and login, then the session's settings. A transaction
// under way went with the old connection; its remaining statements run in
// one on the new connection that its guard rolls back, so none of them is
// kept on its own. False (with the reason) when the server cannot be reached.
bool reopen(QString& why)
{
    QSqlDatabase db = DBConnection();
    if (!db.isValid()) {
        why = QStringLiteral("the program has no connection");
        return false;
    }
    g_reopening = true;
    db.close();
    const bool ok = db.open(g_user, g_password);
    g_lost = !ok;
    if (ok) {
        g_toldAway = false;
        ++g_generation;
        ApplySessionSettings();
        if (InTransaction())
            db.transaction();
    } else {
        why = reasonOf(db.lastError());
    }
    g_reopening = false;
    return ok;
}

[[noreturn]] void raiseUnreachable(const QString& why, bool toldForRead = false)
{
    if (toldForRead && g_toldAway)
        WriteErrorLog(errConnectionLost, kUnreachableText.arg(why), kRoutine, 0);
    else
        tell(kUnreachableText.arg(why), vbExclamation);
    g_toldAway = true;
    QuietDatabaseFailuresUntilIdle();
    Raise(errConnectionLost, kSource,
          QStringLiteral("The database server cannot be reached: ") + why);
}

} // namespace

namespace
{

// Ends the quiet once the program is idle again at the depth of the action
// that was told, not inside a box's loop within that action.
void endQuietWhenIdle(int delayMs)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QTimer::singleShot(delayMs, app, [] {
        if (g_telling > 0 || QThread::currentThread()->loopLevel() > g_quietLevel) {
            endQuietWhenIdle(50);
            return;
        }
        g_quiet = false;
    });
}

} // namespace

void QuietDatabaseFailuresUntilIdle()
{
    if (g_quiet || !QCoreApplication::instance())
        return;
    g_quiet = true;
    g_quietLevel = QThread::currentThread()->loopLevel();
    endQuietWhenIdle(0);
}

bool DatabaseFailuresQuiet()
{
    return g_quiet || g_telling > 0;
}

void RememberLogin(const QString& user, const QString& password)
{
    g_user = user;
    g_password = password;
    g_thread = QThread::currentThread();
    g_lost = false;
    ++g_generation;
}

void ForgetLogin()
{
    g_user.clear();
    g_password.clear();
    g_thread = nullptr;
    g_lost = false;
    ++g_generation;
}

bool IsConnectionLost(const Dialect& dialect, const QSqlError& error)
{
    if (g_reopening || dialect.isSQLite() || error.type() == QSqlError::NoError ||
        QThread::currentThread() != g_thread)
        return false;
    QSqlDatabase db = DBConnection();
    if (!db.isOpen() || db.driverName() == QLatin1String("QSQLITE"))
        return false;
    if (error.type() == QSqlError::ConnectionError)
        return true;
    static const QRegularExpression lostState(QStringLiteral("^(08[0-9A-Z]{3}|57P0[123])$"));
    if (lostState.match(error.nativeErrorCode().trimmed()).hasMatch())
        return true;
    switch (connectionState(db)) {
    case Liveness::Dead:
        return true;
    case Liveness::Alive:
        return false;
    case Liveness::Unknown:
        break;
    }
    // A driver that cannot say is asked with a statement that cannot fail
    // otherwise on the server it speaks for; inside a transaction the
    // failure may have spoilt it for any statement, so there the failure
    // stands as it is.
    if (InTransaction() || dialect.kind() != Dialect::Kind::PostgreSQL)
        return false;
    QSqlQuery probe(db);
    return !probe.exec(QStringLiteral("select 1"));
}

void RaiseLostConnection(const QSqlError& error)
{
    // Met by something the program does while the user reads a box about
    // the connection: that box says it all.
    if (g_telling > 0)
        Raise(errConnectionLost, kSource,
              QStringLiteral("The connection to the database server is lost: ") + reasonOf(error));
    const bool readAgain = g_readDepth > 0 && !InTransaction();
    QString why;
    if (!reopen(why))
        raiseUnreachable(why, readAgain);
    if (readAgain)
        throw Reopened{};
    tell(kNotSavedText, vbExclamation);
    QuietDatabaseFailuresUntilIdle();
    Raise(errConnectionLost, kSource,
          QStringLiteral("The connection to the database server was lost and has been opened "
                         "again; the change under way was not saved: ") +
              reasonOf(error));
}

bool ConnectionLost()
{
    return g_lost;
}

void RequireConnection(bool forRead)
{
    if (!g_lost || g_reopening)
        return;
    // Told once in this action already: the server is not asked again
    // until the next one.
    if (DatabaseFailuresQuiet())
        Raise(errConnectionLost, kSource, QStringLiteral("The database server cannot be reached."));
    QString why;
    if (!reopen(why))
        raiseUnreachable(why, forRead);
}

void ReadWithReconnect(const std::function<void()>& read)
{
    RequireConnection(true);
    if (g_readDepth > 0 || InTransaction()) {
        read();
        return;
    }
    ++g_readDepth;
    try {
        read();
        --g_readDepth;
        return;
    } catch (const Reopened&) {
        --g_readDepth;
    } catch (...) {
        --g_readDepth;
        throw;
    }
    tell(kReadAgainText, vbInformation);
    // Once only: a second loss on the new connection is a failure as any.
    read();
}

void CheckConnectionBeforeTransaction()
{
    RequireConnection();
    if (InTransaction() || CurrentDialect().isSQLite())
        return;
    ReadWithReconnect([] {
        QSqlQuery probe(DBConnection());
        if (!probe.exec(QStringLiteral("select 1")))
            RaiseSqlError(CurrentDialect(), probe.lastError());
    });
}

std::uint64_t ConnectionGeneration()
{
    return g_generation;
}

} // namespace qv
