#pragma once

// The checks every record window's binding test makes: each page binds its
// inputs to the columns of the window's statement by position, the page is
// registered under its frame's class, its columns exist, and every page
// statement and category list runs on the engine.

#include "core/database/Database.h"
#include "core/schema/Schema.h"
#include "records/PageRegistry.h"
#include "records/WindowDescription.h"

#include <QMap>
#include <QTest>

#include <algorithm>

namespace qv::records::checks
{

// One row per frame type that shows a page, for a `_data` function with an
// int column "frameType".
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
    QCOMPARE(spec->frameType, frameType);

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

// Every page's statement for the record whose key is `key` (as SQL: "1" or
// "'1'") gives the page's columns, and every category list runs.
inline void CheckPageStatements(const WindowDescription& window, const QString& key)
{
    for (const PageSpec& spec : window.pages) {
        RecordSetPtr rs = BuildRecordSet(window.selectText(spec) + QStringLiteral(" where ") +
                                             spec.keyField + QStringLiteral(" = ") + key,
                                         false, false, false);
        QVERIFY2(rs, qPrintable(spec.code));
        QCOMPARE(rs->fieldCount(), spec.columns.size());
        if (spec.category.present())
            QVERIFY2(BuildRecordSet(spec.category.select + QStringLiteral("1"), true, false, false),
                     qPrintable(spec.category.select));
    }
}

} // namespace qv::records::checks
