/*
 * Builds a Select for one table, walks its rows through a cursor and queues a result line for a
 * record at its first fitting column. Reading is broken up by event runs, in which the caller's
 * flag may change or the window with the list and the bar may go away, so the flag and both
 * pointers are looked at again afterwards. Lines and progress are shown by elapsed time rather
 * than at each event run, and a last flush after the loop shows what is still queued.
 */
#include "SearchTable.h"

#include "SearchCursor.h"
#include "SearchPattern.h"
#include "SearchResultList.h"
#include "core/Globals.h"
#include "core/database/Sql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>

namespace qv
{

namespace
{

constexpr int kYieldEvery = 100;
constexpr int kItemWidth = 50;
// The list and the progress bar are brought up to date at most this often
// while a table is read: redrawing them at every yield would cost more than
// the reading itself.
constexpr qint64 kShowEveryMs = 40;

// Lets the window work: the lines found so far are shown first.
void letEventsRun(SearchResultList* results)
{
    if (results)
        results->flushLines();
    QCoreApplication::processEvents();
}

QString itemText(const QString& textForm)
{
    // Text of 60 characters becomes its first 50 and three dots; text of exactly 50 takes the
    // other way and only loses its outer blanks.
    if (textForm.size() > kItemWidth)
        return textForm.left(kItemWidth) + QStringLiteral("...");
    return textForm.trimmed();
}

} // namespace

QString BuildSearchStatement(const QString& t, const QString& p, const QString& familyKeyField,
                             const QString& extraCondition, bool ownerOnly,
                             const QString& parentKeyField)
{
    // The same field name is used on both sides of the join, so it must exist in both tables.
    const QString j = parentKeyField.isEmpty() ? familyKeyField : parentKeyField;
    const QString select = QStringLiteral("Select ") + t + QStringLiteral(".* ");
    QString from = QStringLiteral(" From ") + t;
    QString where = QStringLiteral(" Where ");
    // Kept to tell later whether a condition has been added: while `where` is no longer than this,
    // it needs no " and " and is left out of the statement.
    const QString bare = where;

    if (ownerOnly) {
        // For contracts searched with itself as parent the name is in the From part already and no
        // join is added; for contract_actions the part becomes " From contract_actions,
        // contracts".
        if (!from.contains(p, Qt::CaseInsensitive)) {
            from += QStringLiteral(", ") + p;
            where += p + QLatin1Char('.') + j + QStringLiteral(" = ") + t + QLatin1Char('.') + j +
                     QStringLiteral(" and ");
        }
        where += QStringLiteral("((") + p + QStringLiteral(".owner_id = ") +
                 Sql::quote(CurrentUserID) + QStringLiteral(") or (") + p +
                 QStringLiteral(".owner_id is null)) ");
    }
    if (!extraCondition.isEmpty()) {
        // Starting again from `bare` in here loses nothing: the owner filter, had it been added,
        // would have put the parent into `from`, and this branch would not run.
        if (!from.contains(p, Qt::CaseInsensitive)) {
            from += QStringLiteral(", ") + p;
            where =
                bare + p + QLatin1Char('.') + j + QStringLiteral(" = ") + t + QLatin1Char('.') + j;
        }
        if (where.size() > bare.size())
            where += QStringLiteral(" and ");
        where += extraCondition;
    }
    return select + from + (where.size() > bare.size() ? where : QString());
}

std::int32_t SearchTable(const QString& searchText, SearchResultList* results,
                         const QString& tableName, const QString& keyField,
                         const QString& keyPrefix, std::int16_t icon, QProgressBar* progressBar,
                         const QString& parentTable, const QString& familyKeyField,
                         const QString& extraCondition, bool ownerOnly, const bool& keepSearching,
                         const QString& parentKeyField, const QString& tableCaption)
{
    // The list and the bar belong to a window that may close while events run.
    QPointer<SearchResultList> list(results);
    QPointer<QProgressBar> progress(progressBar);
    std::int32_t added = 0;
    try {
        if (progress)
            progress->setValue(0);
        const QString sql = BuildSearchStatement(tableName, parentTable, familyKeyField,
                                                 extraCondition, ownerOnly, parentKeyField);
        if (keepSearching) {
            const SearchPattern pattern(searchText);
            // The flag goes along by address, so that a Stop can also end the wait for the first
            // rows.
            std::unique_ptr<SearchCursor> rows =
                SearchCursor::open(sql, &pattern, {keyField, parentKeyField}, &keepSearching);
            if (!rows || rows->rowCount() < 1) {
                // The value was set to 0 above, so the bar stands at 1 of 3 here, and the step at
                // the end makes it 2.
                if (progress) {
                    progress->setMaximum(3);
                    progress->setValue(progress->value() + 1);
                }
            } else {
                if (progress)
                    progress->setMaximum(rows->rowCount() + 3);
                const QString caption = tableCaption.isEmpty() ? tableName : tableCaption;
                const int keyColumn = rows->columnIndex(keyField);
                const int parentColumn =
                    parentKeyField.isEmpty() ? -1 : rows->columnIndex(parentKeyField);
                const int columns = rows->columnCount();
                int looked = 0;
                QElapsedTimer shown;
                shown.start();
                while (rows->next()) {
                    if (!keepSearching || !list)
                        break;
                    for (int c = 0; c < columns; ++c) {
                        if (!rows->matches(c, pattern))
                            continue;
                        // Without the key column the key is the bare prefix, and the list takes
                        // that once.
                        const QString key =
                            keyPrefix + (keyColumn >= 0 ? rows->textForm(keyColumn) : QString());
                        const QString parentKey =
                            parentColumn >= 0 ? rows->textForm(parentColumn) : QString();
                        // A refused duplicate is not counted. The null pointer leaves the third
                        // column without a value.
                        if (list->addLine(key, itemText(rows->textForm(c)), icon, caption,
                                          parentKeyField.isEmpty() ? nullptr : &parentKey))
                            ++added;
                        break;
                    }
                    ++looked;
                    if (looked % kYieldEvery == 0) {
                        if (shown.elapsed() >= kShowEveryMs) {
                            if (progress)
                                progress->setValue(
                                    std::min(rows->passed(looked), progress->maximum()));
                            if (list)
                                list->flushLines();
                            shown.restart();
                        }
                        QCoreApplication::processEvents();
                    }
                }
                if (progress)
                    progress->setValue(std::min(rows->passed(looked), progress->maximum()));
            }
        }
    } catch (...) {
        // A table that cannot be read adds what it had found.
    }
    letEventsRun(list);
    // The event run above may have destroyed the bar, so its pointer is asked again.
    if (progress)
        progress->setValue(std::min(progress->value() + 1, progress->maximum()));
    return added;
}

} // namespace qv
