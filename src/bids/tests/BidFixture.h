/*
 * Gives the bid tests a fresh folder and database, known rows to work on, and helpers for the
 * files they read and write. A class derives from BidTestBase, calls start(), uses QV_BID_DATA()
 * where a test needs the rows, and ends with stop(). WriteBidFile and WriteRaw make encrypted and
 * verbatim input files, and StoredBids turns the bid table into text lines that a test can compare
 * in one step.
 */
#pragma once

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "bids/core/BidFiles.h"
#include "bids/core/clsBlowfish.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "platform/Ansi.h"

#include <QFile>
#include <QTest>
#include <memory>

namespace qv::test
{

// The company, proposals, line items, look-up values and vendors the bid
// tests work on. Proposal "P'1" has items 1 to 3 (entered 3, 1, 2), "P-2"
// none; vendors 1 "O'Brien Supply" and 2 "Smith Supply".
inline const QString kOrigin = QStringLiteral("ACMEWORKSINCO12MAINST902101234");

// Runs the inserts in order and stops at the first that fails, so false can leave part of the rows
// in place. It adds no bids: StoredBids reads a table that this function leaves alone.
inline bool SeedBidData()
{
    // The company row matches kOrigin: punctuation and blanks dropped, upper case, the name cut to
    // 13 characters (ACMEWORKSINCO), then 12MAINST and 902101234. Doubled quotes are SQL escapes,
    // so P''1 is stored as P'1. Item 1 has the item type 99, which has no row in lookup_table, and
    // a description of three lines; item 2 sets nothing beyond its key and name.
    const QStringList sql = {
        "insert into company (company_name, address, zip) values ('Acme-Works Incorporated', "
        "'12 Main St.', '90210-1234')",
        "insert into proposals (proposal_number, title) values ('P''1', 'O''Hara mains')",
        "insert into proposals (proposal_number, title) values ('P-2', 'Empty one')",
        "insert into lookup_table (record_no, lookup_type, description) values (1, 77, "
        "'Pipes, fittings')",
        "insert into lookup_table (record_no, lookup_type, description) values (2, 56, 'Goods')",
        "insert into lookup_table (record_no, lookup_type, description) values (3, 79, 'Feet')",
        "insert into lookup_table (record_no, lookup_type, description) values (4, 80, 'Days')",
        "insert into proposal_line_items (proposal_number, line_no, item_name, item_description, "
        "item_category, item_type, commodity_service_flag, tangible_non_tangible_flag, quantity, "
        "unit_of_measure, estimated_cost, estimated_completion_period, "
        "completion_period_measure, external_remarks) values ('P''1', 3, 'Valve', 'One line', "
        "null, 2, 0, 1, 2, null, 99.95, 5, 4, null)",
        "insert into proposal_line_items (proposal_number, line_no, item_name, item_description, "
        "item_category, item_type, commodity_service_flag, tangible_non_tangible_flag, quantity, "
        "unit_of_measure, estimated_cost, estimated_completion_period, "
        "completion_period_measure, external_remarks) values ('P''1', 1, 'Pipes, copper', "
        "'first\r\nsecond\r\nthird', 1, 99, 1, 0, 1.5, 3, 1234.5, 30, 4, 'Deliver to O''Hara')",
        "insert into proposal_line_items (proposal_number, line_no, item_name) values ('P''1', 2, "
        "'Gravel')",
        "insert into vendors (vendor_number, vendor_name) values (1, 'O''Brien Supply')",
        "insert into vendors (vendor_number, vendor_name) values (2, 'Smith Supply')",
    };
    for (const QString& s : sql)
        if (!ExecuteSQL(s))
            return false;
    return true;
}

// Encrypts a plain text into a file as the vendors' application does.
inline void WriteBidFile(const QString& path, const QString& plain,
                         const QString& key = bids::kDefaultBidFileKey)
{
    // EncryptByte works in place: the array holds the plain bytes before the call and the longer
    // cipher after it.
    QByteArray bytes = ansi::encode(plain);
    clsBlowfish().EncryptByte(bytes, key);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Writes the bytes as they are, replacing an existing file. The return type must stay void,
// because QVERIFY leaves the function with a bare return.
inline void WriteRaw(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives the same empty array as an empty file, so a test that must
// tell them apart has to check for existence itself.
inline QByteArray ReadRaw(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every stored bid as "proposal|vendor|line|amount|period", in key order.
inline QStringList StoredBids()
{
    // The amount goes through a double and QString::number, which keeps six significant digits and
    // drops trailing zeros: 100.00 reads "100" and 1234.5 reads "1234.5". Expected texts must be
    // written that way.
    QStringList out;
    RecordSetPtr rs = OpenStatic(
        "select proposal_number, vendor_number, line_no, bid_amount, proposed_completion_period "
        "from vendor_line_item_bid order by proposal_number, vendor_number, line_no");
    for (; !rs->eof(); rs->moveNext())
        out << QStringList{GetFieldValue(*rs, 0), GetFieldValue(*rs, 1), GetFieldValue(*rs, 2),
                           QString::number(rs->value(3).toDouble()), GetFieldValue(*rs, 4)}
                   .join('|');
    return out;
}

// Starts each test on a fresh database with the bid data.
class BidTestBase : public QObject
{
protected:
    // The folder comes before the database because TestDatabase is built on it. Neither start()
    // nor stop() is a slot, so Qt Test does not run them unasked; the derived class has to call
    // them.
    void start()
    {
        ResetGlobals();
        CurrentUserID = QStringLiteral("jdoe");
        SecurityLevel = 5;
        folder_ = std::make_unique<ProgramFolderFixture>();
        db_ = std::make_unique<TestDatabase>(*folder_);
        messages_ = std::make_unique<ScriptedMessages>();
    }
    // Releases in the reverse order of start(), so that the database goes while its folder still
    // exists.
    void stop()
    {
        messages_.reset();
        db_.reset();
        folder_.reset();
    }
    // Keep this order of declaration: members are destroyed last to first, which gives the order
    // of stop() even when a test object goes away without it.
    std::unique_ptr<ProgramFolderFixture> folder_;
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<ScriptedMessages> messages_;
};

} // namespace qv::test

// A macro and not a function, because QVERIFY returns from the function it stands in: here that
// ends the test itself when seeding fails. It uses db_, so it works only in a class derived from
// BidTestBase and after start().
#define QV_BID_DATA()                                                                              \
    do {                                                                                           \
        QV_REQUIRE_DB(*db_);                                                                       \
        QVERIFY(qv::test::SeedBidData());                                                          \
    } while (0)
