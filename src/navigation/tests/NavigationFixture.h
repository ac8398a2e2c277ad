#pragma once

// A small database with records of every family, for the navigation tests:
// owners "jdoe" and "other", names with a quote, and records whose end date
// is today (active), yesterday (closed) or tomorrow.
//
// contracts   C-10 "Road repair"      jdoe   no end date
//             C-11 "O'Brien paving"   none   ends today
//             C-12 "Old bridge"       jdoe   ended yesterday
//             C-13 "Other's contract" other  no end date
//             C-14 (no title)         none   no dates row
// clients     1 "Acme Client" open; 2 "O'Hara Ltd" ended yesterday
// vendors     1 "Vendor O'Malley" ends today; 2 "Closed Vendor" ended last year;
//             3 "Acme Supplies" open
// proposals   P-1 "Bridge proposal" jdoe, expires tomorrow;
//             P-2 "Expired one" other, expired yesterday
// projects    PJ-1 "Main project" other, open
// analyses    1 "Risk study" jdoe, open
// sub-records contract action 1 "Call acme" (C-10); contract note 5 (C-13);
//             vendor qualification 7 "acme reference" (vendor 3);
//             client contact 4 (client 1); cost 9 (analysis 1);
//             payment 1 (C-10), contract contact 2 (C-13), amendment 1 (C-10);
//             lookup_table 3 "High" and 4 "Low" of type 5 (priorities)

#include "core/database/Database.h"
#include "core/database/Sql.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace navtest
{

inline QString day(int offset)
{
    return qv::Sql::timestamp(QDateTime(QDate::currentDate().addDays(offset), QTime(0, 0)));
}

inline QString q(const QString& text)
{
    return qv::Sql::quote(text);
}

inline bool InsertFixture()
{
    const QStringList sql = {
        "insert into contracts (contract_number, title, owner_id, priority) values "
        "('C-10', 'Road repair', 'jdoe', 3)",
        "insert into contracts (contract_number, title, owner_id, priority) values ('C-11', " +
            q("O'Brien paving") + ", null, 4)",
        "insert into contracts (contract_number, title, owner_id) values "
        "('C-12', 'Old bridge', 'jdoe')",
        "insert into contracts (contract_number, title, owner_id) values ('C-13', " +
            q("Other's contract") + ", 'other')",
        "insert into contracts (contract_number, title, owner_id) values ('C-14', null, null)",
        "insert into contract_dates (contract_number, award_date) values ('C-10', " + day(-10) +
            ")",
        "insert into contract_dates (contract_number, actual_completion_date, award_date) values "
        "('C-11', " +
            day(0) + ", " + day(-3) + ")",
        "insert into contract_dates (contract_number, actual_completion_date) values ('C-12', " +
            day(-1) + ")",
        "insert into contract_dates (contract_number) values ('C-13')",
        "insert into clients (client_number, organization_name, client_type) values "
        "(1, 'Acme Client', 3)",
        "insert into clients (client_number, organization_name, date_ended) values (2, " +
            q("O'Hara Ltd") + ", " + day(-1) + ")",
        "insert into vendors (vendor_number, vendor_name, date_ended) values (1, " +
            q("Vendor O'Malley") + ", " + day(0) + ")",
        "insert into vendors (vendor_number, vendor_name, date_ended) values "
        "(2, 'Closed Vendor', " +
            day(-365) + ")",
        "insert into vendors (vendor_number, vendor_name) values (3, 'Acme Supplies')",
        "insert into proposals (proposal_number, title, owner_id, expiration_date) values "
        "('P-1', 'Bridge proposal', 'jdoe', " +
            day(1) + ")",
        "insert into proposals (proposal_number, title, owner_id, expiration_date) values "
        "('P-2', 'Expired one', 'other', " +
            day(-1) + ")",
        "insert into projects (project_number, project_title, owner_id) values "
        "('PJ-1', 'Main project', 'other')",
        "insert into cost_benefit_risk_analysis (cba_number, description, owner_id) values "
        "(1, 'Risk study', 'jdoe')",
        "insert into contract_actions (action_number, action, contract_number) values "
        "(1, 'Call acme', 'C-10')",
        "insert into contract_notes (note_number, subject, contract_number) values "
        "(5, 'Note on acme', 'C-13')",
        "insert into vendor_qualifications (qual_record_no, reference_name, vendor_number) values "
        "(7, 'acme reference', 3)",
        "insert into client_contacts (contact_number, last_name, client_number) values "
        "(4, 'Acmeson', 1)",
        "insert into costs (cost_number, item, cba_number) values (9, 'acme costs', 1)",
        "insert into payments (payment_number, payment_for, contract_number) values "
        "(1, 'acme invoice', 'C-10')",
        "insert into contract_contacts (contact_no, name, contract_number) values "
        "(2, 'Acme contact', 'C-13')",
        "insert into amendments (amendment_number, description, contract_number) values "
        "(1, 'Acme amendment', 'C-10')",
        "insert into lookup_table (record_no, lookup_type, description) values (3, 5, 'High')",
        "insert into lookup_table (record_no, lookup_type, description) values (4, 5, 'Low')",
    };
    for (const QString& s : sql)
        if (!qv::ExecuteSQL(s))
            return false;
    return true;
}

} // namespace navtest
