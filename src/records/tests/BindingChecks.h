#pragma once

// The checks made of every record window's pages: the window's statement for
// a page reads the columns its inputs are bound to (by name), then the
// window's, the page is registered under its frame's class, its columns
// exist, and every page statement and category list runs on the engine.

#include "core/database/Audit.h"
#include "core/database/Database.h"
#include "core/schema/Schema.h"
#include "records/PageRegistry.h"
#include "records/WindowDescription.h"

#include <QMap>
#include <QTest>

#include <algorithm>

namespace qv::records::checks
{

// One row per frame type that shows a page, named by its class, for a
// `_data` function with an int column "frameType".
inline void AddPageRows(const WindowDescription& window)
{
    QTest::addColumn<int>("frameType");
    for (const FrameTypeSpec& f : window.frameTypes)
        if (f.frameType > 0)
            QTest::newRow(qPrintable(f.classId)) << f.frameType;
}

// How strict the binding check is.
enum class TextLengths {
    Unchecked,
    FitTheirColumn, // what a text box lets the user type fits its column
};

inline void CheckPageBinding(const WindowDescription& window, int frameType,
                             TextLengths lengths = TextLengths::Unchecked)
{
    const FrameTypeSpec* frame = window.frameType(frameType);
    QVERIFY(frame);
    const PageDescription* page = PageDescriptionOf(frame->classId);
    QVERIFY2(page, qPrintable(frame->classId + " is not registered"));
    QCOMPARE(page->frameNumber, frame->pageNumber);
    const PageSpec* spec = window.findPage(frame->pageNumber);
    QVERIFY(spec);
    QCOMPARE(page->pageCode, spec->code);
    if (frame->frameVisible > 0) {
        // A page shown by two frame types, one frame each, belongs to the
        // one that shows its first frame.
        const FrameTypeSpec* own = window.frameType(spec->frameType);
        QVERIFY(own);
        QCOMPARE(own->pageNumber, frame->pageNumber);
        QCOMPARE(own->frameVisible, 0);
    } else {
        QCOMPARE(spec->frameType, frameType);
    }

    const QStringList bound = BindingColumns(*page);
    QCOMPARE(bound + spec->windowColumns, spec->columns);

    QMap<int, QList<int>> indexes;
    for (const InputSpec& input : page->inputs)
        indexes[int(input.kind)] << input.index;
    for (QList<int> list : indexes) {
        std::sort(list.begin(), list.end());
        for (int i = 0; i < list.size(); ++i)
            QCOMPARE(list[i], i);
    }
    const schema::Table* table = schema::findTable(spec->table);
    QVERIFY2(table, qPrintable(spec->table));
    for (const QString& column : spec->columns)
        QVERIFY2(schema::findColumn(*table, column), qPrintable(spec->table + "." + column));
    if (lengths != TextLengths::FitTheirColumn)
        return;
    for (const InputSpec& input : page->inputs) {
        const schema::Column* column = schema::findColumn(*table, input.column);
        if (input.kind != InputKind::Text || !column || column->length == 0)
            continue;
        QVERIFY2(input.maxLength > 0 && input.maxLength <= column->length,
                 qPrintable(spec->table + "." + input.column));
    }
}

// Which row CheckPageStatements reads each page's statement for.
enum class RowsBy {
    Key,            // "where <key field> = <key>"
    Parent,         // "where <parent column> = <parent>"
    KeyForChildren, // a child page's by its key, any other page's by the parent
};

// What CheckPageStatements reads the statements for, each value as SQL
// ("1", "'x'").
struct StatementKeys {
    QString key = QStringLiteral("1");    // a row's own key
    QString parent = QStringLiteral("1"); // the parent: its category lists, and rows read by it
    RowsBy rows = RowsBy::Key;
    // Given: a category list that has a key column is also read narrowed to
    // this listed key ("... and <key column> = <listed>").
    QString listed;
    bool everyPageListed = false; // every page has a category list
    int listColumns = 0;          // the fewest columns a category list gives
};

// Every page's statement gives the page's columns, every category list
// runs, and the audit trail names each one's table.
inline void CheckPageStatements(const WindowDescription& window, const StatementKeys& keys)
{
    for (const PageSpec& spec : window.pages) {
        const bool byKey = keys.rows == RowsBy::Key ||
                           (keys.rows == RowsBy::KeyForChildren && spec.kind == PageKind::Child);
        const QString sql = window.selectText(spec) + QStringLiteral(" where ") +
                            (byKey ? spec.keyField + QStringLiteral(" = ") + keys.key
                                   : window.parentColumn + QStringLiteral(" = ") + keys.parent);
        RecordSetPtr rs = BuildRecordSet(sql, false, false, false);
        QVERIFY2(rs, qPrintable(spec.code + QStringLiteral(": ") + sql));
        QCOMPARE(rs->fieldCount(), spec.columns.size());
        // The audit trail names the table the page reads.
        QCOMPARE(AuditEntryFor(sql).table.trimmed().toLower(), spec.table.toLower());
        if (!spec.category.present()) {
            QVERIFY2(!keys.everyPageListed, qPrintable(spec.code + QStringLiteral(" has no list")));
            continue;
        }
        QStringList lists{spec.category.select + keys.parent};
        if (!keys.listed.isEmpty() && !spec.category.keyCondition.isEmpty())
            lists << lists.first() + QStringLiteral(" and ") + spec.category.keyCondition +
                         QStringLiteral(" = ") + keys.listed;
        for (const QString& list : lists) {
            RecordSetPtr rows = BuildRecordSet(list, true, false, false);
            QVERIFY2(rows, qPrintable(list));
            QVERIFY2(
                AuditEntryFor(list).table.trimmed().compare(spec.table, Qt::CaseInsensitive) == 0,
                qPrintable(AuditEntryFor(list).table + QStringLiteral(" audited for ") + list));
            QVERIFY2(rows->fieldCount() >= keys.listColumns, qPrintable(list));
        }
    }
}

// Every page's statement for the record whose key is `key` (as SQL: "1" or
// "'1'") gives the page's columns, and every category list runs.
inline void CheckPageStatements(const WindowDescription& window, const QString& key)
{
    CheckPageStatements(window, StatementKeys{.key = key});
}

} // namespace qv::records::checks
