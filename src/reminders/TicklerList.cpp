/*
 * Merges the items of all reminder sources into one SQL subquery with common columns, then reads,
 * sorts and counts the list's rows through it. The text made by TicklerRowsFrom is the `from` that
 * the other functions take, and they rely on its column names and key format. TicklerRowSource
 * turns each record read into a list row, while KeepMovedRows gives chosen rows a sort value of
 * their own in place of date_order, in the form DateOrderOf reads.
 */
#include "TicklerList.h"

#include "TicklerItem.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/schema/Schema.h"
#include "core/style/SqlRowSource.h"

namespace qv::reminders
{

namespace
{

// Joins key_parts in SQL and splits them again in the row maker. The comma of item_key would not
// do here, since a text value may itself contain one.
const QChar kPartMark(0x1f);

// A column's value as TextForm shows it, made in SQL; Null stays Null.
QString textOf(const TicklerSource& s, const QString& column)
{
    const schema::Table* table = schema::findTable(QString::fromLatin1(s.table));
    // A table or column the schema doesn't know counts as text and goes into the SQL uncast.
    const schema::Column* c = table ? schema::findColumn(*table, BareColumn(column)) : nullptr;
    switch (c ? c->type : schema::ColType::Text) {
    case schema::ColType::Integer:
    case schema::ColType::Boolean:
        return QStringLiteral("cast(%1 as varchar(30))").arg(column);
    // 3.0 becomes "3" and 2.5 stays "2.5". For Null the comparison is not true, so the else branch
    // casts Null and yields Null.
    case schema::ColType::Number:
    case schema::ColType::Money:
        // Whole numbers without a decimal point, others as the shortest
        // decimal, as the list shows numbers.
        return QStringLiteral("case when %1 = cast(%1 as bigint) then cast(cast(%1 as bigint) as "
                              "varchar(30)) else cast(cast(%1 as double precision) as varchar(30)) "
                              "end")
            .arg(column);
    case schema::ColType::Date:
        return CurrentDialect().dateText(column);
    default:
        return column;
    }
}

// The text of a source's items in SQL, as ItemText makes it.
QString subjectOf(const TicklerSource& s)
{
    QString pieces;
    // The key columns come first in the selection and are skipped. Each other value brings its own
    // leading space, and coalesce turns a Null into '', as one Null would otherwise make the whole
    // subject Null.
    for (const QString& c : SelectedColumns(s).mid(s.keyCount)) {
        const QString text = QStringLiteral("replace(replace(%1, %2, ''), %3, '')")
                                 .arg(textOf(s, c), Sql::quote(QStringLiteral("\r")),
                                      Sql::quote(QStringLiteral("\n")));
        pieces += QStringLiteral(" || coalesce(' ' || %1, '')").arg(text);
    }
    const QString caption = Sql::quote(QString::fromLatin1(s.caption));
    if (pieces.isEmpty())
        return caption;
    // The pieces start with "||", which needs a left operand.
    pieces = QStringLiteral("''") + pieces;
    // When all values are Null, the caption stands alone without the dash. The cut to 75
    // characters counts the caption too.
    return QStringLiteral("substr(%1 || case when %2 = '' then '' else ' - ' || %2 end, 1, 75)")
        .arg(caption, pieces);
}

// The row number and the key values that are not Null, joined by `mark`.
QString keyOf(int row, const TicklerSource& s, const QString& mark)
{
    // Source 3 with key values 12 and Null gives "3,12". The leading number keeps equal keys of
    // different sources apart.
    QString key = Sql::quote(QString::number(row));
    for (const QString& c : KeyColumns(s))
        key += QStringLiteral(" || coalesce(%1 || %2, '')").arg(Sql::quote(mark), textOf(s, c));
    return key;
}

} // namespace

QString TicklerRowsFrom(const DateWindow& dates, bool ownerFilter, const QString& userId)
{
    const Dialect& dialect = CurrentDialect();
    QStringList branches;
    int row = 0;
    for (const TicklerSource& s : TicklerSources()) {
        const QString d = ListDateColumn(s, ownerFilter);
        // Day, source number, then time, compared as text. The number is padded to two digits
        // because "10" would otherwise sort before "2".
        const QString order =
            QStringLiteral("%1 || %2 || %3")
                .arg(dialect.dayText(d),
                     Sql::quote(QString::number(row).rightJustified(2, QLatin1Char('0'))),
                     dialect.timeText(d));
        branches << QStringLiteral("select %1 as subject, %2 as tickler_date, %3 as item_key, %4 "
                                   "as key_parts, %5 as date_order")
                            .arg(subjectOf(s), d, keyOf(row, s, QStringLiteral(",")),
                                 keyOf(row, s, QString(kPartMark)), order) +
                        ListFromWhere(s, dates, ownerFilter, userId);
        ++row;
    }
    return QStringLiteral("(") + branches.join(QStringLiteral(" union all ")) +
           QStringLiteral(") as reminders");
}

std::unique_ptr<SqlRowSource> TicklerRowSource(const QString& from, const QDate& today,
                                               std::shared_ptr<const MovedRows> moved)
{
    // In the list's columns: subject, date, days left (by the date), the
    // empty column, the key; then the key's values.
    auto rows = std::make_unique<SqlRowSource>(
        from,
        QStringList{QStringLiteral("subject"), QStringLiteral("tickler_date"),
                    QStringLiteral("tickler_date"), QStringLiteral("''"),
                    QStringLiteral("item_key"), QStringLiteral("key_parts")},
        frmTickler::ColKey);
    // Rows of one day keep their sources' order, and each source's rows
    // their time of day.
    KeepMovedRows(*rows, {});
    // The map is shared, not copied, so rows made later see its current content; a null pointer
    // means no row was moved.
    rows->setRowMaker([today, moved](RowListRow&& read) {
        const QVariant tickler = read.cells[frmTickler::ColDate];
        // Only the day is kept, so the time of day doesn't affect the days left.
        const QDate date =
            tickler.toDateTime().isValid() ? tickler.toDateTime().date() : tickler.toDate();
        const QString key = read.cells.text(frmTickler::ColKey);
        // At this point the column after the key still holds the joined key_parts. The first part
        // is the source number, and an empty key value keeps its place.
        const QStringList parts =
            read.cells.text(frmTickler::ColKey + 1).split(kPartMark, Qt::KeepEmptyParts);
        return TicklerRow(read.cells.text(frmTickler::ColSubject), date,
                          moved && moved->contains(key), DaysLeft(date, today), key, parts);
    });
    return rows;
}

QString DateOrderOf(const QString& from, const QString& key)
{
    return GetSingleValue(QStringLiteral("select date_order from ") + from +
                          QStringLiteral(" where item_key = ") + Sql::quote(key));
}

void KeepMovedRows(SqlRowSource& rows, const MovedRows& moved)
{
    QString order = QStringLiteral("date_order");
    // Without entries the plain column is used, since a case with no "when" is not valid SQL.
    if (!moved.isEmpty()) {
        QString cases;
        for (auto at = moved.cbegin(); at != moved.cend(); ++at)
            cases += QStringLiteral(" when %1 then %2")
                         .arg(Sql::quote(at.key()), Sql::quote(at.value()));
        order = QStringLiteral("case item_key") + cases + QStringLiteral(" else date_order end");
    }
    // Days left follow from the date, so both columns share one order.
    rows.setSortExpression(frmTickler::ColDate, order);
    rows.setSortExpression(frmTickler::ColDescription, order);
}

int ExpiredRows(const QString& from, const QDate& today)
{
    // Comparing with tomorrow includes today's items at whatever time: on 9/30, 9/30 17:00 counts
    // and 10/01 00:00 doesn't.
    return GetSingleValue(QStringLiteral("select count(*) from ") + from +
                          QStringLiteral(" where tickler_date < ") + Sql::date(today.addDays(1)))
        .toInt();
}

} // namespace qv::reminders
