/*
 * Changes or deletes a record's key in a list of tables, as one transaction per call. CarryKey and
 * DeleteAcross build their statements first, then pass them to runAll, which holds the owner's
 * row, runs them in order and returns any failure instead of showing it. The callers report that
 * failure after the rollback, so no message box waits inside an open transaction. ChangeKeyAcross
 * puts a look-up for a taken key in front of CarryKey.
 */
#include "KeyCarry.h"

#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "core/database/Keys.h"
#include "core/database/Sql.h"
#include "core/loader/WindowLoader.h"
#include "platform/MessageService.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <optional>

namespace qv::records
{

StatusReport StatusBarReport()
{
    // The host is looked up at each call, so the report can be kept and still follows the current
    // main window; without one the text is dropped.
    return [](const QString& text) {
        if (MdiHost* host = CurrentMdiHost())
            host->setStatusText(text);
        // Timers and posted events can still run here, in the middle of the caller's transaction,
        // so their handlers must not count on finding a change finished.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::ExcludeSocketNotifiers);
    };
}

WaitCursor::WaitCursor()
{
    // Override cursors form a stack in Qt, so set_ records whether this object pushed one; the
    // destructor then pops no cursor that belongs to someone else.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        set_ = true;
    }
}

WaitCursor::~WaitCursor()
{
    if (set_)
        QGuiApplication::restoreOverrideCursor();
}

QString CarryStatement(const QString& table, const QString& column, const QString& oldKey,
                       const QString& newKey)
{
    // Both keys are quoted as text here, whatever KeyTables::numbered says.
    return QStringLiteral("update ") + table + QStringLiteral(" set ") + column +
           QStringLiteral(" = ") + Sql::quote(newKey) + QStringLiteral(" where ") + column +
           QStringLiteral(" = ") + Sql::quote(oldKey);
}

namespace
{

QString deleteWhere(const QString& table, const QString& column, const QString& literal)
{
    return QStringLiteral("delete from ") + table + QStringLiteral(" where ") + column +
           QStringLiteral(" = ") + literal;
}

} // namespace

QString DeleteAcrossStatement(const QString& table, const QString& column, const QString& key)
{
    return deleteWhere(table, column, Sql::quote(key));
}

namespace
{

// Gives back the failure, or nothing on success. The transaction lives inside the try block, so it
// has been rolled back by the time the handler runs.
std::optional<Error> runAll(const QStringList& statements, ErrorScope& es,
                            const std::function<void(int)>& before, const HeldRow& owner = {})
{
    try {
        Transaction tx;
        // Inside the transaction and ahead of the loop: a row that cannot be held ends the change
        // before a statement has run.
        if (!owner.table.isEmpty())
            HoldRow(owner.table, owner.condition, true);
        // Counted from 1 for the error scope and the progress text, hence n - 1 into the list.
        for (int n = 1; n <= statements.size(); ++n) {
            es.at(n);
            if (before)
                before(n);
            Execute(statements.at(n - 1), true);
        }
        // Within the try, so a commit that fails is returned like a failed statement.
        tx.commit();
    } catch (...) {
        // Rolled back as the guard leaves; the caller reports the failure.
        return currentError();
    }
    return std::nullopt;
}

// Relies on the owner's table standing last. `literal` must be the same text the statements use,
// or a different row would be held. Without tables the result is empty and runAll holds nothing.
HeldRow ownerRow(const KeyTables& spec, const QString& literal)
{
    if (spec.tables.isEmpty())
        return {};
    return {spec.tables.last(), spec.column + QStringLiteral(" = ") + literal};
}

} // namespace

bool RunInOneTransaction(const QStringList& statements, const QString& source,
                         const std::function<void(int)>& before, const HeldRow& held)
{
    ErrorScope es(source);
    // Rolled back before the box shows, so the tables are whole while the
    // user reads it.
    if (const std::optional<Error> failure = runAll(statements, es, before, held)) {
        es.report(failure->number(), failure->source(), failure->description());
        return false;
    }
    return true;
}

bool CarryKey(const KeyTables& spec, const QString& oldKey, const QString& newKey,
              const StatusReport& status)
{
    QStringList statements;
    for (const QString& table : spec.tables)
        statements << CarryStatement(table, spec.column, oldKey, newKey);
    const QString total = QString::number(statements.size());
    const QString moving = spec.noun + QStringLiteral(" #") + oldKey;
    ErrorScope es(spec.source);
    std::optional<Error> failure;
    {
        // The inner block takes the hourglass away before a failure is reported, so the user meets
        // the message box with the normal cursor.
        const WaitCursor wait;
        failure = runAll(
            statements, es,
            [&](int n) {
                if (status)
                    status(QStringLiteral("Updating ") + moving + QStringLiteral(" to ") + newKey +
                           QStringLiteral(" ..... ") + QString::number(n) + QStringLiteral(" of ") +
                           total + QStringLiteral(" Updated"));
            },
            ownerRow(spec, Sql::quote(oldKey)));
    }
    if (failure) {
        // Set before the report, so the status bar no longer shows "n of N Updated" while the box
        // is open.
        if (status)
            status(QStringLiteral("Unable to change ") + moving + QStringLiteral(" to ") + newKey +
                   QStringLiteral("."));
        es.report(failure->number(), failure->source(), failure->description());
        return false;
    }
    if (status)
        status(moving + QStringLiteral(" updated successfully to ") + newKey + QStringLiteral("."));
    return true;
}

KeyChange ChangeKeyAcross(const KeyTables& spec, const TakenKeyText& taken, const QString& oldKey,
                          const QString& newKey, const StatusReport& status)
{
    // spec.tables must name at least one table, since last() needs an element. For a change from 7
    // to 8 this looks for a row with key 8 whose key is not 7.
    const KeyLookup held =
        LookUpKey(spec.column, spec.tables.last(), newKey, true,
                  spec.column + QStringLiteral(" <> ") + Sql::quote(oldKey), true);
    // An unknown answer stops the change, because carrying on could put two records under one key.
    if (held == KeyLookup::Unknown)
        return KeyChange::Failed;
    if (held == KeyLookup::Exists) {
        MsgBox(taken.text, vbOKOnly | vbInformation, taken.title);
        return KeyChange::Refused;
    }
    return CarryKey(spec, oldKey, newKey, status) ? KeyChange::Changed : KeyChange::Failed;
}

bool DeleteAcross(const KeyTables& spec, const QString& key, const StatusReport& status)
{
    if (key.trimmed().isEmpty())
        return false;
    ErrorScope es(spec.source);
    // One literal serves the deletes and the held row. For a numbered key it is replaced by the
    // text Sql::number returns, and a key that is no number leaves here before the transaction
    // starts.
    QString literal = Sql::quote(key);
    if (spec.numbered) {
        const std::optional<QString> n = Sql::number(key);
        if (!n) {
            es.report(TypeMismatch());
            return false;
        }
        literal = *n;
    }
    QStringList statements;
    for (const QString& table : spec.tables)
        statements << deleteWhere(table, spec.column, literal);
    const QString total = QString::number(statements.size());
    const QString record = spec.noun + QStringLiteral(" #") + key;
    std::optional<Error> failure;
    {
        const WaitCursor wait;
        failure = runAll(
            statements, es,
            [&](int n) {
                if (status)
                    status(QStringLiteral("Deleting ") + record + QStringLiteral(" ..... ") +
                           QString::number(n) + QStringLiteral(" of ") + total +
                           QStringLiteral(" Deleted"));
            },
            ownerRow(spec, literal));
    }
    // Success adds no text of its own: the last "n of N Deleted" stays in the status bar, unlike
    // CarryKey, which ends with a success message.
    if (!failure)
        return true;
    if (status)
        status(QStringLiteral("Unable to delete ") + record + QStringLiteral("."));
    es.report(failure->number(), failure->source(), failure->description());
    return false;
}

} // namespace qv::records
