// The schema as data: every table of the system, in creation order, with its columns,
// primary key and indexes. The DDL of each engine and the column checks are built from it.

#include "core/schema/Schema.h"

namespace qv::schema
{
namespace
{

// Contract, proposal and project numbers, account numbers, fund codes and user ids are typed
// by the users and compared without regard to case.
constexpr int kTypedKeyLength = 15;
// The value equals kTypedKeyLength but is a constant of its own, so either limit can change
// without the other. userId() applies it to the key of security and to the columns that hold a
// user's id, such as owner_id or verified_by_id, so a reference has room for whatever the key can
// hold.
constexpr int kUserIdLength = 15;
// Telephone numbers are stored as their digits alone.
constexpr int kPhoneLength = 20;

// Builds the plain whole-number column used for counts, line numbers and record numbers. The zero
// stands where text() puts its length. required(), wide() and numberOf() each take such a column
// and hand back a changed copy, so they can be nested, as note_number does with
// required(wide(integer(...))).
Column integer(const char* name)
{
    return {name, ColType::Integer, 0, false};
}
// A number of another table's numbered records, named apart from their key.
Column numberOf(Column c, const char* key)
{
    // Records the name of the key that the value refers to. The one use is client_no in
    // contract_budget_detail, which carries client_number here, the key of clients. Code that
    // matches a reference to its table by column name would not connect the two without it.
    c.numberOf = key;
    return c;
}
// A whole number that may pass 32 bits.
Column wide(Column c)
{
    // Set for note_number in notes, contract_notes and proposal_notes; the other record numbers go
    // without it. The first whole number that needs it is 2147483648, one more than a signed
    // 32-bit integer holds.
    c.wide = true;
    return c;
}
// A look-up value: the record_no of a lookup_table row.
Column lookup(const char* name)
{
    // The result is the same as that of integer(). The separate name tells a reader of the tables
    // that the number has to be translated through lookup_table, but the Column does not record
    // this, so code that works from the schema alone cannot tell a look-up from a count.
    return {name, ColType::Integer, 0, false};
}
// A check box, stored as 0 or 1.
Column flag(const char* name)
{
    // Also the same as integer(): the entry states no range, so keeping to 0 and 1 is up to the
    // code that writes the column. Null is allowed too, and a reader has to decide how an unset
    // box is shown.
    return {name, ColType::Integer, 0, false};
}
// Serves the two quantity columns, in equipment_materials_purchase and proposal_line_items. They
// are kept apart from integer(), which counts records, and from money(), which holds amounts. No
// precision is given here; the DDL of each engine has to choose a column type for ColType::Number.
Column number(const char* name)
{
    return {name, ColType::Number, 0, false};
}
// Amounts have a type apart from number(), so the DDL can give them a different column type on
// each engine. The entry states neither scale nor currency, so a column holds a bare amount and
// nothing in the schema says what it is counted in.
Column money(const char* name)
{
    return {name, ColType::Money, 0, false};
}
// The one column helper that takes its length from the caller, so each limit stands beside its
// column in the tables. Keys that are compared without regard to case come from typedKey() or
// userId() instead; a column built here is ColType::Text, not KeyText.
Column text(const char* name, int length)
{
    return {name, ColType::Text, length, false};
}
// Uses KeyText rather than Text so that the case rule goes with the column into the DDL. The same
// helper builds a key and the columns that refer to it, such as contract_number in contracts and
// in payments, which keeps type and length equal on both sides of a join.
Column typedKey(const char* name)
{
    return {name, ColType::KeyText, kTypedKeyLength, false};
}
// Like typedKey(), but with the user id's own length. The result allows null unless it is wrapped
// in required(), as it is for the key of security and for sender and addressee in messages. A
// column such as approved_by_id can therefore stay empty until somebody has approved.
Column userId(const char* name)
{
    return {name, ColType::KeyText, kUserIdLength, false};
}
// A text and not a number, so that leading zeros are kept and 20 digits fit. An extension has no
// place in it: extensions stand in text columns of their own, 5 long in the tables here, or 6 in
// vendor_services and vendor_products.
Column phone(const char* name)
{
    return {name, ColType::Text, kPhoneLength, false};
}
// For texts without a length stated in the schema, such as remarks and the body of a message. One
// memo also stands in an index: table_name in audit_trail. An engine's DDL must therefore be able
// to index this type, which matters to anyone who changes how memos are mapped.
Column memo(const char* name)
{
    return {name, ColType::Memo, 0, false};
}
// Serves for days and for time stamps alike: message_time and the audit trail's date_time are
// built with it. If ColType::Date were narrowed to the day, two messages from one user to another
// on the same day would have equal keys, because message_time is what tells them apart.
Column date(const char* name)
{
    return {name, ColType::Date, 0, false};
}

// Takes the finished column by value, marks the copy and returns it, so it can wrap any of the
// helpers above. Each primary key column in the tables is wrapped in it, since a key cannot hold
// null. The one required column outside a key is vendor_name in vendors; the rest may be empty,
// which lets a record be saved before it is complete.
Column required(Column column)
{
    column.notNull = true;
    return column;
}

// An index over a single column, for finding rows by that column where the order of the result
// does not come from the index. ix_contracts_owner_id finds one owner's contracts this way. Where
// a list is read page by page in a fixed order, parentIndex() or listIndex() is needed, as they
// add the key.
Index indexOn(const char* name, const char* column)
{
    return {name, {column}, false};
}

// A parent's rows (a contract's payments, a vendor's history) in the order
// its list reads them, their key's: a page, the last one, and the rows after
// a mark are each a range of it, where the parent alone would have the server
// walk the whole table's key past every other parent's rows.
Index parentIndex(const char* name, const char* parent, const char* key)
{
    // The parent has to come first and the key second. With payments 3, 5 and 7 of contract A and
    // payment 4 of contract B, the index holds A3, A5, A7, B4: the rows of A lie together, the
    // last is at the end of their range, and those after 3 follow it directly. With the columns
    // exchanged the order would be 3, 4, 5, 7 and B would stand between the rows of A.
    return {name, {parent, key}, false};
}

// A list that sorts a long table by a column reads it in this index's order.
Index listIndex(const char* name, const char* column, const char* key)
{
    // The key as second column gives rows with equal values one fixed order, so a page can
    // continue from a known row. Two notes of the same date, numbered 8 and 12, stand as 8, then
    // 12. Sorted by the date alone their order would be open, and a row could be repeated or
    // skipped between pages. The closing true is what distinguishes this entry from one of
    // parentIndex().
    return {name, {column, key}, false, true};
}
// Beside that, for a column of texts, the order a list reads it in and
// finds typed letters by: the text without regard to case.
Index textListIndex(const char* name, const char* column, const char* key)
{
    // Starts from listIndex() so that both kinds have the same columns and the same order of ties.
    // Each use below stands beside a plain list index on the same column, and so the two need
    // different names; the second ends in _nocase.
    Index ix = listIndex(name, column, key);
    // Without regard to case, the texts apple, Baker and cedar stand in that order. By character
    // code Baker would come first, because capital letters have the lower codes, and the names
    // beginning with a typed b would be split between two places.
    ix.foldCase = true;
    return ix;
}

// The users drop-downs' order: by a user's name as they show it, made of the
// first and last names.
Index userNameIndex(const char* name, const char* key)
{
    // Written out as a literal because listIndex() takes one column before the key and a name
    // needs two. The key comes last, so two users of the same name still have a fixed order.
    Index ix{name, {"first_name", "last_name", key}, false, true};
    // Tells the dialect that the index is over the name made of both columns, not over the columns
    // as they stand. If the way the drop-downs put the name together changes, the index has to
    // follow, or it no longer gives their order.
    ix.userName = true;
    return ix;
}

// Users, audit trail, look-up values and the internal mail and notes.
void addCore(std::vector<Table>& tables)
{
    // One row per user; the user id is typed and compared without regard to case.
    tables.push_back({"security",
                      {
                          required(userId("user_id")),
                          text("first_name", 15),
                          text("mid_initial", 1),
                          text("last_name", 15),
                          text("title", 40),
                          text("e_mail", 60),
                          text("user_phone_extension", 5),
                          memo("remarks"),
                          text("password", 128), // a salted hash string
                          date("status_date"),
                          date("expiration_date"),
                          phone("user_phone"),
                          phone("fax"),
                          integer("user_office"),
                          lookup("status"),
                          userId("supervisor_id"),
                          integer("security_level"),
                          integer("approval_level"),
                      },
                      {"user_id"},
                      {userNameIndex("ix_security_listed_name", "user_id")}});

    // Written by the database layer for every audited statement; a duplicate number is retried
    // with a higher one.
    tables.push_back(
        {"audit_trail",
         {
             required(integer("audit_record_no")),
             date("date_time"),
             userId("user_id"),
             memo("table_name"),
             text("transaction_type", 1),
         },
         {"audit_record_no"},
         // The audit list reads the newest rows of a long table by each of its
         // columns, and a search's table or kind in the order written.
         {
             listIndex("ix_audit_trail_date_time", "date_time", "audit_record_no"),
             listIndex("ix_audit_trail_user_id", "user_id", "audit_record_no"),
             listIndex("ix_audit_trail_table_name", "table_name", "audit_record_no"),
             listIndex("ix_audit_trail_transaction_type", "transaction_type", "audit_record_no"),
         }});

    // Every short code list of the system; a column that refers to a look-up value stores its
    // record_no.
    tables.push_back({"lookup_table",
                      {
                          required(integer("record_no")),
                          lookup("lookup_type"),
                          text("description", 40),
                      },
                      {"record_no"},
                      {indexOn("ix_lookup_table_lookup_type", "lookup_type")}});

    // The internal mail. There is no number: a message is found by its addressee or sender and its
    // time stamp, so those three columns are the key.
    tables.push_back({"messages",
                      {
                          required(userId("message_to_id")),
                          required(userId("message_from_id")),
                          date("message_date"),
                          required(date("message_time")),
                          text("message_subject", 64),
                          memo("message_text"),
                          text("read_message", 1),
                      },
                      {"message_to_id", "message_from_id", "message_time"},
                      {indexOn("ix_messages_message_from_id", "message_from_id")}});

    // Pop-up notes; an empty owner makes a note visible to every user.
    tables.push_back({"notes",
                      {
                          required(wide(integer("note_number"))),
                          text("subject", 60),
                          memo("note"),
                          date("date_note"),
                          userId("owner_id"),
                      },
                      {"note_number"},
                      {indexOn("ix_notes_owner_id", "owner_id"),
                       // The note list's orders, and its typed finds.
                       listIndex("ix_notes_date_note", "date_note", "note_number"),
                       listIndex("ix_notes_subject", "subject", "note_number"),
                       textListIndex("ix_notes_subject_nocase", "subject", "note_number")}});
}

// Organisation and accounting tables.
void addOrganisation(std::vector<Table>& tables)
{
    // One row: the organisation printed at the head of the reports. Its name is required and
    // serves as the key, so the row can be written back.
    tables.push_back({"company",
                      {
                          required(text("company_name", 50)),
                          text("contracts_manager", 30),
                          text("contracts_manager_phone_ext", 5),
                          text("division", 50),
                          text("section", 50),
                          text("address", 50),
                          text("city", 20),
                          text("zip", 10),
                          text("toll_free_extension", 5),
                          text("e_mail", 60),
                          text("url", 60),
                          text("tin", 15),
                          phone("contracts_manager_phone"),
                          phone("phone"),
                          phone("fax"),
                          phone("toll_free"),
                          lookup("state"),
                      },
                      {"company_name"},
                      {}});

    // The typed account_number is the key, and offices, payments, contract_budget_detail,
    // amendments and clients hold it in a column of the same name. doc_reference refers to
    // doc_references, which comes later in the creation order; that works because the entries
    // declare no foreign keys.
    tables.push_back({"accounts",
                      {
                          required(typedKey("account_number")),
                          text("account_name", 40),
                          text("description", 255),
                          lookup("account_type"),
                          integer("doc_reference"),
                      },
                      {"account_number"},
                      {}});

    // Table and key column have the same name. offices, payments, contract_budget_detail,
    // amendments and clients have a fund_code column as well, so a query that joins one of them
    // must put the table in front of the column, or the name is ambiguous.
    tables.push_back({"fund_code",
                      {
                          required(typedKey("fund_code")),
                          text("fund_name", 40),
                          text("fund_description", 255),
                          lookup("fund_type"),
                          lookup("fund_source"),
                          integer("doc_reference"),
                      },
                      {"fund_code"},
                      {}});

    // contract_budget and amendments refer to a period by this number. Both dates may be null and
    // the entry states no order between them, so code that looks for the period of a given day has
    // to allow for a period with an open end.
    tables.push_back({"accounting_periods",
                      {
                          required(integer("accounting_period")),
                          text("period_name", 40),
                          memo("remarks"),
                          date("beginning_date"),
                          date("ending_date"),
                      },
                      {"accounting_period"},
                      {}});

    // The eight levels, from region to other_district, are look-up numbers that all lead to
    // lookup_table, so a query that shows all eight names joins that table eight times under
    // different aliases. Each level may be null, and an area can be described by its region alone.
    // Note that city is a look-up here, while the address columns of other tables hold it as text.
    // contracts and projects refer to an area by its number.
    tables.push_back({"demographic_areas",
                      {
                          required(integer("demographic_area")),
                          text("area_name", 40),
                          text("area_description", 255),
                          memo("remarks"),
                          lookup("region"),
                          lookup("state"),
                          lookup("county"),
                          lookup("city"),
                          lookup("district"),
                          lookup("house_district"),
                          lookup("senate_district"),
                          lookup("other_district"),
                      },
                      {"demographic_area"},
                      {}});

    // The eight indexes are four pairs over office_name, office_phone, office_phone_ext and
    // e_mail, each pair with one plain order and one without regard to case. A list of offices can
    // thus be sorted by any of the four without a separate sort. All end with the key, office,
    // which orders offices that share a value or have none. A further sortable column would need a
    // pair of its own.
    tables.push_back(
        {"offices",
         {
             required(integer("office")),
             text("office_name", 50),
             text("office_phone_ext", 5),
             text("mail_stop", 10),
             text("address", 50),
             text("city", 20),
             text("zip", 10),
             text("e_mail", 60),
             text("url", 60),
             memo("remarks"),
             phone("fax"),
             phone("office_phone"),
             lookup("state"),
             typedKey("account_number"),
             typedKey("fund_code"),
             userId("office_manager_id"),
         },
         {"office"},
         {listIndex("ix_offices_office_name", "office_name", "office"),
          textListIndex("ix_offices_office_name_nocase", "office_name", "office"),
          listIndex("ix_offices_office_phone", "office_phone", "office"),
          textListIndex("ix_offices_office_phone_nocase", "office_phone", "office"),
          listIndex("ix_offices_office_phone_ext", "office_phone_ext", "office"),
          textListIndex("ix_offices_office_phone_ext_nocase", "office_phone_ext", "office"),
          listIndex("ix_offices_e_mail", "e_mail", "office"),
          textListIndex("ix_offices_e_mail_nocase", "e_mail", "office")}});
}

// Reference lists.
void addReferenceLists(std::vector<Table>& tables)
{
    // The documents that other records cite. Tables in several groups hold a nullable
    // doc_reference, among them accounts, contracts, amendments and proposals. The tie is the
    // shared column name alone, so a change to how these rows are numbered has to be carried
    // through each of those tables.
    tables.push_back({"doc_references",
                      {
                          required(integer("doc_reference")),
                          text("policy", 30),
                          text("other_reference", 30),
                          text("description", 255),
                          lookup("reference_type"),
                      },
                      {"doc_reference"},
                      {}});

    // proposal_line_items repeats the descriptive columns of this table and adds standard_item_no.
    // A line can so keep its own wording and still name a standard item, and a later change here
    // leaves existing lines as they are. The lengths agree, 40 for item_name and 255 for
    // item_description, and should be changed together so that a text that fits here fits there
    // too.
    tables.push_back({"standard_items",
                      {
                          required(integer("standard_item_no")),
                          text("item_name", 40),
                          text("item_description", 255),
                          text("external_remarks", 255),
                          date("last_update"),
                          date("last_used"),
                          money("standard_cost"),
                          lookup("item_category"),
                          lookup("item_type"),
                          lookup("unit_of_measure"),
                          lookup("criticality_level"),
                          flag("outdated_flag"),
                          flag("commodity_service_flag"),
                      },
                      {"standard_item_no"},
                      {}});

    // The wording of a clause is in contract_clause, a memo, and clause_keyword is a short text to
    // find it by. The keyword is 15 long, as in contract_clauses, so one taken from here fits
    // there uncut. The key has no contract number in it because a standard clause belongs to no
    // single contract.
    tables.push_back({"standard_contract_clauses",
                      {
                          required(integer("cont_clause_record_no")),
                          text("clause_title", 60),
                          text("clause_keyword", 15),
                          memo("remarks"),
                          memo("contract_clause"),
                          lookup("contract_type"),
                          integer("doc_reference"),
                      },
                      {"cont_clause_record_no"},
                      {}});

    // The counterpart for proposals, with a number series of its own. Clause 5 here and clause 5
    // in standard_contract_clauses are unrelated rows, so a clause number means nothing without
    // its table. The key columns are also named differently, and code that treats both tables
    // alike has to take the name from the entry.
    tables.push_back({"standard_proposal_clauses",
                      {
                          required(integer("prop_clause_record_no")),
                          text("clause_title", 60),
                          text("clause_keyword", 15),
                          memo("remarks"),
                          memo("proposal_clause"),
                          lookup("proposal_type"),
                          integer("doc_reference"),
                      },
                      {"prop_clause_record_no"},
                      {}});
}

// Contracts and their detail pages.
void addContracts(std::vector<Table>& tables)
{
    // The detail tables find their contract by the contract_number kept here. sub_contract_of and
    // supercedes_contract_no hold numbers of other rows of this same table and are therefore built
    // with typedKey(), like the key. Neither has an index, so finding the rows that name a given
    // contract there reads the table. The vendor index treats the vendor as the parent: it gives
    // one vendor's contracts in the order of their numbers. The dates of the work are not here but
    // in contract_dates.
    tables.push_back(
        {"contracts",
         {
             required(typedKey("contract_number")),
             text("title", 60),
             text("job_number", 15),
             text("work_order_number", 15),
             text("security_class", 15),
             text("contract_description", 255),
             text("reason_contracted", 255),
             text("provisions", 255),
             text("obligations", 255),
             text("file_location", 25),
             typedKey("supercedes_contract_no"),
             text("contract_manager", 30),
             text("contract_mgr_phone_ext", 5),
             memo("remarks"),
             text("special_instructions", 255),
             text("objectives", 255),
             text("limitations", 255),
             typedKey("sub_contract_of"),
             text("limfac_work_arounds", 255),
             text("commitments", 255),
             text("certifications", 255),
             text("licenses", 255),
             text("patents_copyrights", 255),
             text("authorizations", 255),
             text("flowdown_provisions", 255),
             date("date_rated"),
             phone("contract_mgr_phone"),
             typedKey("project_number"),
             typedKey("proposal_number"),
             integer("vendor_number"),
             integer("demographic_area"),
             lookup("contract_type"),
             lookup("criticality_level"),
             integer("doc_reference"),
             lookup("risk_factor"),
             lookup("priority"),
             userId("owner_id"),
             lookup("rating"),
             userId("rated_by_id"),
         },
         {"contract_number"},
         {indexOn("ix_contracts_owner_id", "owner_id"),
          parentIndex("ix_contracts_vendor_number_key", "vendor_number", "contract_number"),
          listIndex("ix_contracts_title", "title", "contract_number"),
          textListIndex("ix_contracts_title_nocase", "title", "contract_number")}});

    // One row per contract.
    tables.push_back(
        {"contract_dates",
         {
             date("award_date"),
             date("contract_expiration_date"),
             date("planned_start_date"),
             date("planned_completion_date"),
             date("required_completion_date"),
             date("actual_start_date"),
             date("actual_completion_date"),
             date("agreement_date"),
             date("effective_date"),
             date("date_signed"),
             date("termination_date"),
             date("renewal_date"),
             date("contract_tickler_date"),
             date("performance_start_date"),
             date("performance_stop_date"),
             required(typedKey("contract_number")),
         },
         {"contract_number"},
         // The completed contracts: those with a completion date
         // before today, found without reading every contract.
         {indexOn("ix_contract_dates_actual_completion_date", "actual_completion_date")}});

    // Contract sub-records are numbered over the whole table (highest + 1), not per contract, so
    // the number alone is the key and a save that collides with another user retries with a higher
    // one.
    tables.push_back({"contract_actions",
                      {
                          required(integer("action_number")),
                          text("action", 255),
                          text("initiated_by", 30),
                          text("contact", 30),
                          text("contact_phone_extension", 5),
                          text("completed_by", 30),
                          memo("remarks"),
                          text("objectives", 255),
                          text("special_instructions", 255),
                          date("effective_date"),
                          date("due_date"),
                          date("planned_start_date"),
                          date("planned_completion_date"),
                          date("actual_start_date"),
                          date("actual_completion_date"),
                          date("tickler_date"),
                          date("status_date"),
                          date("last_followup_date"),
                          date("date_verified"),
                          phone("contact_phone"),
                          integer("contract_line_number"),
                          lookup("status"),
                          lookup("criticality_level"),
                          lookup("priority"),
                          integer("doc_reference"),
                          userId("verified_by_id"),
                          lookup("rating"),
                          typedKey("contract_number"),
                      },
                      {"action_number"},
                      {parentIndex("ix_contract_actions_contract_number_key", "contract_number",
                                   "action_number")}});

    // record_no is this table's own number, though the key of lookup_table has the same name, so a
    // join that translates coord_type has to qualify the column. Coordinator and approver are
    // separate users with separate dates, and the approval can stay empty while the coordination
    // is done. The index name has 53 characters; engines limit identifiers, commonly to a little
    // over 60, which leaves little room for a longer table name in this pattern.
    tables.push_back({"contract_coordination_approval",
                      {
                          required(integer("record_no")),
                          text("description", 255),
                          memo("remarks"),
                          date("date_sent"),
                          date("last_follow_up_date"),
                          date("tickler_date"),
                          date("date_received"),
                          date("date_due_back"),
                          date("coord_date"),
                          date("apprv_date"),
                          lookup("coord_type"),
                          userId("coordinator_id"),
                          userId("approver_id"),
                          integer("office"),
                          typedKey("contract_number"),
                      },
                      {"record_no"},
                      {
                          parentIndex("ix_contract_coordination_approval_contract_number_key",
                                      "contract_number", "record_no"),
                      }});

    // A row here is a full reminder with text, contact and dates, not a check box as flag() makes.
    // contract_line_number has a meaning only together with contract_number, since line numbers
    // are unique within a contract and repeat from one contract to the next.
    tables.push_back(
        {"contract_flags",
         {
             required(integer("flag_number")),
             text("flag_description", 255),
             text("contact", 30),
             text("contact_phone_extension", 5),
             memo("remarks"),
             text("special_instructions", 255),
             text("exceptions", 255),
             date("due_date"),
             date("tickler_date"),
             date("date_completed"),
             date("status_date"),
             date("last_followup_date"),
             phone("contact_phone"),
             integer("contract_line_number"),
             lookup("status"),
             lookup("criticality_level"),
             lookup("priority"),
             integer("doc_reference"),
             typedKey("contract_number"),
         },
         {"flag_number"},
         {parentIndex("ix_contract_flags_contract_number_key", "contract_number", "flag_number")}});

    // note_number has to be read into a 64-bit integer: cut to 32 bits, 4294967297 would become 1
    // and point to another note. The numbers are separate from those of notes and proposal_notes.
    // subject is 40 long here but 60 in notes, so a subject taken over from there may not fit.
    tables.push_back(
        {"contract_notes",
         {
             required(wide(integer("note_number"))),
             text("subject", 40),
             memo("note"),
             date("note_date"),
             userId("author_id"),
             typedKey("contract_number"),
         },
         {"note_number"},
         {parentIndex("ix_contract_notes_contract_number_key", "contract_number", "note_number")}});

    // Each review has its own row, so a contract keeps its earlier reviews when a new one is
    // entered. The index orders them by review_no, not by review_date. The two orders differ when
    // an older review is entered late, and a list by date then needs a sort.
    tables.push_back(
        {"contract_reviews",
         {
             required(integer("review_no")),
             text("findings", 255),
             memo("remarks"),
             date("review_date"),
             date("next_review_due"),
             date("tickler_date"),
             date("status_date"),
             lookup("review_type"),
             userId("review_by_id"),
             lookup("status"),
             integer("doc_reference"),
             lookup("rating"),
             typedKey("contract_number"),
         },
         {"review_no"},
         {parentIndex("ix_contract_reviews_contract_number_key", "contract_number", "review_no")}});

    // The key is the row's own number and not contract_number, so a contract can have many status
    // rows. Its latest one is read from the end of its range in the index. That is the row entered
    // last, which need not be the one with the latest status_date.
    tables.push_back({"contract_status",
                      {
                          required(integer("status_record_no")),
                          memo("remarks"),
                          date("status_date"),
                          lookup("status"),
                          typedKey("contract_number"),
                      },
                      {"status_record_no"},
                      {parentIndex("ix_contract_status_contract_number_key", "contract_number",
                                   "status_record_no")}});

    // Describes a report that is due: its kind, its receiver and how often it comes. The reports
    // themselves are rows of contract_reports and hold this report_plan_no. A receiver who is a
    // user goes into report_to_id, any other into outside_report_to as plain text, so code that
    // shows the receiver has to look at both columns.
    tables.push_back({"contract_reporting_plan",
                      {
                          required(integer("report_plan_no")),
                          text("description", 255),
                          text("outside_report_to", 30),
                          text("method", 20),
                          memo("remarks"),
                          date("first_report_due"),
                          lookup("report_type"),
                          userId("report_to_id"),
                          lookup("criticality"),
                          lookup("priority"),
                          integer("doc_reference"),
                          lookup("frequency"),
                          typedKey("contract_number"),
                      },
                      {"report_plan_no"},
                      {parentIndex("ix_contract_reporting_plan_contract_number_key",
                                   "contract_number", "report_plan_no")}});

    // A report number is unique over all plans and contracts.
    tables.push_back({"contract_reports",
                      {
                          required(integer("report_number")),
                          memo("remarks"),
                          date("report_date"),
                          date("next_due"),
                          date("status_date"),
                          date("date_approved"),
                          date("tickler_date"),
                          lookup("status"),
                          userId("approved_by_id"),
                          typedKey("contract_number"),
                          integer("report_plan_no"),
                      },
                      {"report_number"},
                      {
                          parentIndex("ix_contract_reports_contract_number_key", "contract_number",
                                      "report_number"),
                          parentIndex("ix_contract_reports_report_plan_no_key", "report_plan_no",
                                      "report_number"),
                      }});
}

// Contract financials.
void addContractFinancials(std::vector<Table>& tables)
{
    // Because record_key is the key, the schema allows several rows for one contract;
    // contract_dates, whose key is the contract number, allows just one. Code that wants a single
    // row has to choose, and the index offers a fixed order to choose by, that of record_key.
    tables.push_back({"contract_financial_info",
                      {
                          required(integer("record_key")),
                          text("terms", 60),
                          text("special_pmt_arrangements", 60),
                          date("first_payment_due_date"),
                          date("final_payment_date"),
                          date("financial_tickler_date"),
                          date("record_date"),
                          money("award_amount"),
                          money("first_payment_amount"),
                          integer("number_of_payments"),
                          money("scheduled_pmt_amount"),
                          money("final_payment_amount"),
                          lookup("scheduled_pmt_frequency"),
                          typedKey("contract_number"),
                      },
                      {"record_key"},
                      {parentIndex("ix_contract_financial_info_contract_number_key",
                                   "contract_number", "record_key")}});

    // Numbers run over the whole table, so the payments of one contract have gaps: contract A may
    // hold 1 and 4 while B holds 2 and 3. A gap is no sign of a deleted payment. Fund and account
    // stand on each payment and not on the contract, so the payments of one contract can be
    // charged to different funds.
    tables.push_back(
        {"payments",
         {
             required(integer("payment_number")),
             text("payment_for", 30),
             text("invoice_number", 20),
             text("payment_voucher_number", 20),
             text("payment_method", 10),
             text("receipt_number", 15),
             memo("remarks"),
             date("payment_date"),
             date("invoice_date"),
             date("next_payment_due_date"),
             date("tickler_date"),
             money("payment_amount"),
             typedKey("fund_code"),
             typedKey("account_number"),
             typedKey("contract_number"),
         },
         {"payment_number"},
         {parentIndex("ix_payments_contract_number_key", "contract_number", "payment_number")}});

    // The column encumbrance is a descriptive text; the sum is in amount, and that is the column
    // to add up. The contact is written into the row as name, phone and extension and does not
    // refer to contract_contacts, so a change made there does not reach it.
    tables.push_back({"encumbrances",
                      {
                          required(integer("encumbrance_number")),
                          text("encumbrance", 255),
                          text("contact_name", 30),
                          text("contact_phone_extension", 5),
                          memo("remarks"),
                          date("last_followup_date"),
                          date("status_date"),
                          date("tickler_date"),
                          phone("contact_phone"),
                          money("amount"),
                          lookup("status"),
                          lookup("criticality_level"),
                          typedKey("contract_number"),
                      },
                      {"encumbrance_number"},
                      {parentIndex("ix_encumbrances_contract_number_key", "contract_number",
                                   "encumbrance_number")}});

    // The purchase order is typed; the same order may stand under two contracts.
    tables.push_back({"equipment_materials_purchase",
                      {
                          required(typedKey("purchase_order")),
                          text("description", 255),
                          text("make", 60),
                          text("model", 60),
                          text("purchase_from", 50),
                          text("contact", 30),
                          text("contact_phone_extension", 5),
                          memo("remarks"),
                          text("special_instructions", 60),
                          date("date_ordered"),
                          date("date_received"),
                          date("due_date"),
                          date("last_follow_up_date"),
                          date("status_date"),
                          date("tickler_date"),
                          phone("contact_phone"),
                          number("quantity"),
                          money("cost_each"),
                          lookup("purchase_type"),
                          lookup("transaction_type"),
                          lookup("commodity_code"),
                          lookup("status"),
                          lookup("criticality_level"),
                          lookup("priority"),
                          lookup("unit_of_measure"),
                          required(typedKey("contract_number")),
                      },
                      {"contract_number", "purchase_order"},
                      {}});

    // A net figure for a contract needs payment_amount from payments and amount_recoup from here.
    // The two must be added up separately before they are combined: joined directly on
    // contract_number, 3 payments and 2 recoups give 6 rows, and each payment would be counted
    // twice. verified_by_id and date_verified may be empty, so a row can be entered before it is
    // confirmed.
    tables.push_back({"funds_recoup",
                      {
                          required(integer("recoup_record_number")),
                          text("description", 60),
                          text("recoup_reason", 60),
                          memo("remarks"),
                          date("recoup_date"),
                          date("date_verified"),
                          money("amount_recoup"),
                          userId("verified_by_id"),
                          typedKey("contract_number"),
                      },
                      {"recoup_record_number"},
                      {parentIndex("ix_funds_recoup_contract_number_key", "contract_number",
                                   "recoup_record_number")}});

    // The line number is typed and unique within its contract.
    tables.push_back({"contract_budget",
                      {
                          text("line_item", 50),
                          text("description", 255),
                          text("justification", 60),
                          memo("remarks"),
                          required(integer("line_number")),
                          lookup("commodity_code"),
                          lookup("cost_factor"),
                          integer("accounting_period"),
                          lookup("priority"),
                          integer("doc_reference"),
                          required(typedKey("contract_number")),
                      },
                      {"contract_number", "line_number"},
                      {}});

    // A detail belongs to a line of contract_budget through contract_number and line_number
    // together, which are that table's key; line_number alone would match lines of several
    // contracts. The key is a number of its own, so one line can have several details. Neither
    // index includes line_number: the details of one line are picked out of the contract's range.
    // The client index must use the name client_no, as the column is called here.
    tables.push_back(
        {"contract_budget_detail",
         {
             memo("remarks"),
             date("funds_obligation_date"),
             date("last_revision_date"),
             required(integer("detail_number")),
             money("estimated_need_amount"),
             money("amount_requested"),
             money("original_budgeted_amount"),
             money("revised_budgeted_amount"),
             money("amount_obligated"),
             typedKey("account_number"),
             typedKey("fund_code"),
             numberOf(integer("client_no"), "client_number"),
             typedKey("contract_number"),
             integer("line_number"),
         },
         {"detail_number"},
         {parentIndex("ix_contract_budget_detail_contract_number_key", "contract_number",
                      "detail_number"),
          parentIndex("ix_contract_budget_detail_client_no_key", "client_no", "detail_number")}});
}

// Contract contractors.
void addContractContractors(std::vector<Table>& tables)
{
    // contact_no is also the key name in vendor_contacts, but each table has its own series, so
    // contact 12 here is not contact 12 there. e_mail is 50 long in both, against 60 in
    // client_contacts, which matters when a contact is copied from one to the other.
    tables.push_back({"contract_contacts",
                      {
                          required(integer("contact_no")),
                          text("name", 30),
                          text("address", 50),
                          text("city", 20),
                          text("zip", 10),
                          text("extension", 5),
                          text("e_mail", 50),
                          text("contact_for", 40),
                          memo("remarks"),
                          date("last_contact_date"),
                          date("tickler_date"),
                          phone("phone"),
                          phone("fax"),
                          phone("pager"),
                          lookup("state"),
                          typedKey("contract_number"),
                      },
                      {"contact_no"},
                      {parentIndex("ix_contract_contacts_contract_number_key", "contract_number",
                                   "contact_no")}});

    // One row per vendor working under a contract.
    tables.push_back({"subcontractors",
                      {
                          text("work_description", 255),
                          memo("remarks"),
                          date("date_started"),
                          date("date_completed"),
                          date("date_rated"),
                          date("tickler_date"),
                          required(integer("vendor_number")),
                          lookup("rating"),
                          userId("rating_by_id"),
                          required(typedKey("contract_number")),
                      },
                      {"contract_number", "vendor_number"},
                      {indexOn("ix_subcontractors_vendor_number", "vendor_number")}});

    // The dates follow one deliverable from its due date through delivery, return and second
    // delivery to acceptance. There is one column for each step, so a row has room for one return;
    // a further one would have to replace the date or be entered as another row. An empty date
    // means the step has not been recorded.
    tables.push_back({"contract_deliverables",
                      {
                          required(integer("deliverable_number")),
                          text("deliverable", 60),
                          text("description", 60),
                          memo("remarks"),
                          date("date_due"),
                          date("tickler_date"),
                          date("date_delivered"),
                          date("date_returned"),
                          date("date_redelivered"),
                          date("date_accepted"),
                          date("status_date"),
                          userId("accepted_by_id"),
                          lookup("rating"),
                          lookup("status"),
                          typedKey("contract_number"),
                      },
                      {"deliverable_number"},
                      {parentIndex("ix_contract_deliverables_contract_number_key",
                                   "contract_number", "deliverable_number")}});

    // Close in shape to contract_reviews, but with its own number series and other column names:
    // evaluation_no for review_no, next_due for next_review_due and rated_by_id for review_by_id.
    // A statement written for one of the tables does not run on the other without changing these
    // names.
    tables.push_back({"performance_evaluations",
                      {
                          required(integer("evaluation_no")),
                          text("findings", 255),
                          memo("remarks"),
                          date("evaluation_date"),
                          date("tickler_date"),
                          date("next_due"),
                          lookup("evaluation_type"),
                          lookup("rating"),
                          userId("rated_by_id"),
                          integer("doc_reference"),
                          typedKey("contract_number"),
                      },
                      {"evaluation_no"},
                      {parentIndex("ix_performance_evaluations_contract_number_key",
                                   "contract_number", "evaluation_no")}});

    // Issue, solution and approval are columns of one row, so an issue is settled by filling in
    // the empty ones and not by adding a record. Protests and other issues share the number
    // series, and there is no column for the kind; the texts have to say which it is. As
    // elsewhere, contract_line_number needs contract_number beside it to name a line.
    tables.push_back({"protests_issues",
                      {
                          required(integer("issue_number")),
                          text("initiated_by", 60),
                          text("venue_of_dispute", 255),
                          text("issue", 255),
                          text("solution", 255),
                          text("contact", 30),
                          text("contact_phone_extension", 5),
                          memo("remarks"),
                          text("objectives", 255),
                          text("special_instructions", 255),
                          date("date_initiated"),
                          date("date_due"),
                          date("tickler_date"),
                          date("date_resolved"),
                          date("date_approved"),
                          date("status_date"),
                          date("last_followup_date"),
                          phone("contact_phone"),
                          integer("contract_line_number"),
                          userId("approved_by_id"),
                          lookup("status"),
                          lookup("criticality_level"),
                          integer("doc_reference"),
                          typedKey("contract_number"),
                      },
                      {"issue_number"},
                      {parentIndex("ix_protests_issues_contract_number_key", "contract_number",
                                   "issue_number")}});

    // One row per client of a contract; the billings refer to it by the same two columns.
    tables.push_back({"contract_clients",
                      {
                          memo("remarks"),
                          required(integer("client_number")),
                          required(typedKey("contract_number")),
                      },
                      {"contract_number", "client_number"},
                      {indexOn("ix_contract_clients_client_number", "client_number")}});

    // Both reference columns may be null here, although they are required in contract_clients,
    // because this key is the invoice's own record_number; it lets one client of a contract have
    // many invoices. The first index gives the invoices of a contract, the second those of a
    // client over all its contracts. The open balance has no column: an invoice of 1000 with 400
    // received leaves 600, tax aside, which a reader has to work out.
    tables.push_back(
        {"contract_billing",
         {
             required(integer("record_number")),
             text("invoice_no", 15),
             text("job_number", 15),
             text("work_order_no", 15),
             text("terms", 60),
             memo("remarks"),
             date("date_invoiced"),
             date("due_date"),
             date("tickler_date"),
             date("date_received"),
             money("amount_invoiced"),
             money("tax_amount"),
             money("amount_received"),
             typedKey("contract_number"),
             integer("client_number"),
         },
         {"record_number"},
         {parentIndex("ix_contract_billing_contract_number_key", "contract_number",
                      "record_number"),
          parentIndex("ix_contract_billing_client_number_key", "client_number", "record_number")}});
}

// Contract legal detail.
void addContractLegal(std::vector<Table>& tables)
{
    // Holds the changed values beside the contract: the revised dates and revised_award_amount
    // have columns of their own here, while contract_dates and contract_financial_info keep
    // theirs. A row added here does not by itself change those tables, so code that wants the
    // values in force must look at both. amendment_number runs over the whole table, and the first
    // amendment of a contract may well be number 37. The client index finds the amendments of one
    // client over all contracts.
    tables.push_back(
        {"amendments",
         {
             required(integer("amendment_number")),
             text("description", 255),
             text("reason_for_amendment", 255),
             text("contact", 30),
             text("contact_phone_extension", 5),
             memo("remarks"),
             text("special_instructions", 255),
             text("objectives", 255),
             date("amendment_date"),
             date("effective_date"),
             date("revised_cont_expire_date"),
             date("revised_plan_start_date"),
             date("revised_plan_compl_date"),
             date("perf_period_extended_to"),
             date("date_approved"),
             date("date_sent_to_contractor"),
             date("date_cont_signed"),
             date("tickler_date"),
             date("status_date"),
             phone("contact_phone"),
             money("amendment_amount"),
             money("revised_award_amount"),
             integer("contract_line_number"),
             integer("budget_detail_line_no"),
             typedKey("fund_code"),
             lookup("transaction_type"),
             integer("client_number"),
             typedKey("account_number"),
             integer("accounting_period"),
             lookup("commodity_code"),
             userId("approved_by_id"),
             lookup("status"),
             lookup("priority"),
             lookup("risk_factor"),
             lookup("criticality_level"),
             integer("doc_reference"),
             typedKey("contract_number"),
         },
         {"amendment_number"},
         {parentIndex("ix_amendments_contract_number_key", "contract_number", "amendment_number"),
          parentIndex("ix_amendments_client_number_key", "client_number", "amendment_number")}});

    // The line number is typed and unique within its contract.
    tables.push_back({"contract_clauses",
                      {
                          text("clause_keyword", 15),
                          memo("remarks"),
                          memo("added_clause_detail"),
                          required(integer("line_number")),
                          integer("doc_reference"),
                          required(typedKey("contract_number")),
                      },
                      {"contract_number", "line_number"},
                      {}});

    // Completing a requirement and verifying it are separate steps, each with its own date, and a
    // row may have the first without the second. requirement_number has nothing to do with
    // requirement_no in proposal_requirements, in spite of the likeness; the two tables number
    // their rows independently.
    tables.push_back({"compliance_req_tracking",
                      {
                          required(integer("requirement_number")),
                          text("requirement", 60),
                          text("description", 255),
                          memo("remarks"),
                          date("status_date"),
                          date("tickler_date"),
                          date("due_date"),
                          date("date_completed"),
                          date("date_verified"),
                          integer("doc_reference"),
                          lookup("status"),
                          userId("verified_by_id"),
                          lookup("rating"),
                          typedKey("contract_number"),
                      },
                      {"requirement_number"},
                      {parentIndex("ix_compliance_req_tracking_contract_number_key",
                                   "contract_number", "requirement_number")}});

    // Two columns look like an identifier. bond_key is the record's number and the primary key;
    // bond_number is a text of 30 that may be empty or occur twice, so a row must be updated by
    // bond_key. bond_required allows a row that states that no bond is needed, so the mere
    // presence of a row does not show that there is a bond.
    tables.push_back(
        {"performance_bond",
         {
             required(integer("bond_key")),
             text("bond_number", 30),
             text("description", 255),
             text("bond_issued_by", 50),
             date("date_bond_required"),
             date("date_bond_received"),
             date("date_bond_returned"),
             date("date_bond_renewed"),
             date("date_bond_expires"),
             date("bond_tickler_date"),
             lookup("bond_type"),
             flag("bond_required"),
             typedKey("contract_number"),
         },
         {"bond_key"},
         {parentIndex("ix_performance_bond_contract_number_key", "contract_number", "bond_key")}});

    // The item number is typed and unique within its contract.
    tables.push_back({"waivers_exemptions_exceptions",
                      {
                          text("description", 255),
                          text("contact", 30),
                          text("contact_phone_ext", 5),
                          memo("remarks"),
                          date("effective_date"),
                          date("expiration_date"),
                          date("tickler_date"),
                          date("date_approved"),
                          date("status_date"),
                          phone("contact_phone"),
                          required(integer("item_number")),
                          lookup("item_type"),
                          integer("doc_reference"),
                          userId("approved_by_id"),
                          lookup("status"),
                          required(typedKey("contract_number")),
                      },
                      {"contract_number", "item_number"},
                      {}});
}

// Proposals and their pages.
void addProposals(std::vector<Table>& tables)
{
    // The detail tables of the proposal side find their proposal by this key. The tie to a
    // resulting contract is on the other side, in the proposal_number of contracts, and there is
    // no contract number here. vendor_selected may be null, as it must be before a choice is made.
    // The key is a text, so numbers stand in order of their characters, P-10 before P-9, in the
    // indexes as well.
    tables.push_back(
        {"proposals",
         {
             required(typedKey("proposal_number")),
             text("title", 60),
             text("description", 255),
             text("person_notified", 30),
             text("notification_method", 30),
             text("contact", 30),
             text("contact_phone_extension", 5),
             memo("remarks"),
             text("special_instructions", 255),
             date("effective_date"),
             date("bid_opening_date"),
             date("closing_date"),
             date("planned_award_date"),
             date("acceptance_date"),
             date("award_notification_date"),
             date("tickler_date"),
             date("selection_date"),
             date("expiration_date"),
             date("date_approved"),
             phone("contact_phone"),
             lookup("proposal_type"),
             integer("client_number"),
             typedKey("project_number"),
             integer("doc_reference"),
             text("security_class", 15),
             integer("vendor_selected"),
             userId("owner_id"),
             userId("approved_by_id"),
         },
         {"proposal_number"},
         {indexOn("ix_proposals_owner_id", "owner_id"),
          parentIndex("ix_proposals_client_number_key", "client_number", "proposal_number"),
          listIndex("ix_proposals_title", "title", "proposal_number"),
          textListIndex("ix_proposals_title_nocase", "title", "proposal_number"),
          indexOn("ix_proposals_expiration_date", "expiration_date")}});

    // The line number is typed and unique within its proposal.
    tables.push_back({"proposal_clauses",
                      {
                          text("clause_keyword", 15),
                          memo("added_clause_detail"),
                          required(integer("line_number")),
                          required(typedKey("proposal_number")),
                      },
                      {"proposal_number", "line_number"},
                      {}});

    // Proposal sub-records are numbered over the whole table, like the contract ones.
    tables.push_back({"proposal_status",
                      {
                          required(integer("status_record_no")),
                          memo("remarks"),
                          date("status_date"),
                          lookup("status"),
                          typedKey("proposal_number"),
                      },
                      {"status_record_no"},
                      {parentIndex("ix_proposal_status_proposal_number_key", "proposal_number",
                                   "status_record_no")}});

    // Has neither the subject nor the author that contract_notes has, so code that reads both
    // kinds of notes cannot use one list of columns. note_number is wide here too and has to be
    // read as a 64-bit integer.
    tables.push_back(
        {"proposal_notes",
         {
             required(wide(integer("note_number"))),
             memo("note"),
             date("note_date"),
             typedKey("proposal_number"),
         },
         {"note_number"},
         {parentIndex("ix_proposal_notes_proposal_number_key", "proposal_number", "note_number")}});

    // Stands between a proposal and a vendor, with the date sent and the date received in one row.
    // The pair is not the key, so the schema lets the same vendor be mailed twice for one
    // proposal, and a count of vendors has to count distinct numbers. The two indexes read the
    // table from either side: the mailings of a proposal and the mailings to a vendor.
    tables.push_back({"proposal_mailing",
                      {
                          required(integer("mailing_number")),
                          text("how_received", 30),
                          memo("remarks"),
                          date("date_mailed"),
                          date("date_received"),
                          integer("vendor_number"),
                          flag("met_deadline"),
                          flag("finalist_selection"),
                          typedKey("proposal_number"),
                      },
                      {"mailing_number"},
                      {parentIndex("ix_proposal_mailing_proposal_number_key", "proposal_number",
                                   "mailing_number"),
                       parentIndex("ix_proposal_mailing_vendor_number_key", "vendor_number",
                                   "mailing_number")}});

    // no_of_inquiries and no_bids_generated are counts, not check boxes. They allow figures such
    // as the cost of a bid: an ad_cost of 500 with 4 bids gives 125 for each. Both may be null or
    // 0, and that has to be tested before dividing.
    tables.push_back(
        {"ad_tracking",
         {
             required(integer("ad_number")),
             memo("remarks"),
             date("date_placed"),
             date("start_date"),
             date("end_date"),
             money("ad_cost"),
             integer("no_of_inquiries"),
             integer("no_bids_generated"),
             lookup("placement_location"),
             typedKey("proposal_number"),
         },
         {"ad_number"},
         {parentIndex("ix_ad_tracking_proposal_number_key", "proposal_number", "ad_number")}});

    // Does for proposals what contract_coordination_approval does for contracts, but the names
    // differ in places: the key is coord_record_no instead of record_no, last_followup_date stands
    // for last_follow_up_date, and there is no description. Code shared by the two has to map
    // these names. The index name is again 53 characters long.
    tables.push_back({"proposal_coordination_approval",
                      {
                          required(integer("coord_record_no")),
                          memo("remarks"),
                          date("coord_date"),
                          date("apprv_date"),
                          date("date_sent"),
                          date("date_received"),
                          date("last_followup_date"),
                          date("date_due_back"),
                          date("tickler_date"),
                          userId("coordinator_id"),
                          lookup("coord_type"),
                          userId("approver_id"),
                          integer("office"),
                          typedKey("proposal_number"),
                      },
                      {"coord_record_no"},
                      {
                          parentIndex("ix_proposal_coordination_approval_proposal_number_key",
                                      "proposal_number", "coord_record_no"),
                      }});

    // max_points is the most a vendor can earn for the requirement, and proposal_scoring holds the
    // points given to each vendor under the same requirement_no. Two requirements of 20 and 10
    // points make 30 in all, and a vendor given 15 and 8 has 23 of them. The entry does not tie
    // the two columns together, so the comparison belongs to the code that takes the scores.
    tables.push_back({"proposal_requirements",
                      {
                          required(integer("requirement_no")),
                          memo("remarks"),
                          integer("max_points"),
                          lookup("factor"),
                          lookup("category"),
                          lookup("req_type"),
                          lookup("criticality_level"),
                          typedKey("proposal_number"),
                      },
                      {"requirement_no"},
                      {parentIndex("ix_proposal_requirements_proposal_number_key",
                                   "proposal_number", "requirement_no")}});

    // One score per vendor per requirement of a proposal.
    tables.push_back({"proposal_scoring",
                      {
                          memo("remarks"),
                          date("date_scored"),
                          integer("points_given"),
                          money("proposed_cost"),
                          required(integer("vendor_number")),
                          userId("scored_by_id"),
                          lookup("rating"),
                          flag("met_format_requirements"),
                          flag("met_qualifications"),
                          required(integer("requirement_no")),
                          required(typedKey("proposal_number")),
                      },
                      {"proposal_number", "requirement_no", "vendor_number"},
                      {indexOn("ix_proposal_scoring_vendor_number", "vendor_number")}});

    // The line number is typed and unique within its proposal.
    tables.push_back({"proposal_line_items",
                      {
                          text("item_name", 40),
                          text("item_description", 255),
                          text("external_remarks", 255),
                          text("internal_remarks", 255),
                          date("last_update"),
                          required(integer("line_no")),
                          number("quantity"),
                          money("estimated_cost"),
                          integer("estimated_completion_period"),
                          integer("standard_item_no"),
                          lookup("item_category"),
                          lookup("item_type"),
                          lookup("unit_of_measure"),
                          lookup("criticality_level"),
                          lookup("completion_period_measure"),
                          flag("commodity_service_flag"),
                          flag("tangible_non_tangible_flag"),
                          required(typedKey("proposal_number")),
                      },
                      {"proposal_number", "line_no"},
                      {}});
}

// Electronic bids.
void addElectronicBids(std::vector<Table>& tables)
{
    // A vendor's response to a proposal, read from the vendor's bid file.
    tables.push_back({"vendor_proposals",
                      {
                          required(integer("vendor_number")),
                          required(typedKey("proposal_number")),
                          date("bid_date"),
                          memo("company_information"),
                          memo("contact_information"),
                          memo("special_certifications_license"),
                          memo("pas_present_relationsip"),
                          memo("vendor_experience"),
                          memo("management_approach"),
                          memo("technical_approach"),
                          memo("project_team"),
                          memo("subcontractors"),
                          memo("vendor_references"),
                          memo("related_info"),
                      },
                      {"vendor_number", "proposal_number"},
                      {indexOn("ix_vendor_proposals_proposal_number", "proposal_number")}});

    // A vendor's bid for one line item of a proposal.
    tables.push_back({"vendor_line_item_bid",
                      {
                          required(typedKey("proposal_number")),
                          required(integer("vendor_number")),
                          required(integer("line_no")),
                          money("bid_amount"),
                          integer("proposed_completion_period"),
                      },
                      {"proposal_number", "vendor_number", "line_no"},
                      {indexOn("ix_vendor_line_item_bid_vendor_number", "vendor_number")}});
}

// Vendors.
void addVendors(std::vector<Table>& tables)
{
    // vendor_name is required but not unique: two vendors may have the same name, and
    // vendor_number tells them apart in a list and in the tables that refer to them. The name and
    // both review dates have list indexes because lists are sorted by them, with the number
    // settling ties. date_ended has a single-column index, which serves a condition on the date
    // but not a paged order.
    tables.push_back(
        {"vendors",
         {
             required(integer("vendor_number")),
             required(text("vendor_name", 50)),
             text("vendor_address", 50),
             text("vendor_city", 20),
             text("vendor_zip", 10),
             text("vendor_toll_free_extension", 5),
             text("e_mail", 60),
             text("url", 60),
             memo("remarks"),
             text("limitations", 255),
             text("security_class", 15),
             text("license_no", 25),
             text("tin", 15),
             text("tax_status", 60),
             date("date_prequalified"),
             date("tickler_date"),
             date("date_started"),
             date("date_ended"),
             date("last_review_date"),
             date("next_review_date"),
             date("status_date"),
             phone("vendor_phone"),
             phone("vendor_toll_free"),
             phone("vendor_pager"),
             phone("vendor_fax"),
             lookup("vendor_state"),
             lookup("organization_type"),
             lookup("vendor_type"),
             lookup("status"),
             lookup("classification"),
             flag("preferred_provider_list"),
             flag("prequalified"),
         },
         {"vendor_number"},
         {
             listIndex("ix_vendors_vendor_name", "vendor_name", "vendor_number"),
             textListIndex("ix_vendors_vendor_name_nocase", "vendor_name", "vendor_number"),
             listIndex("ix_vendors_last_review_date", "last_review_date", "vendor_number"),
             listIndex("ix_vendors_next_review_date", "next_review_date", "vendor_number"),
             indexOn("ix_vendors_date_ended", "date_ended"),
         }});

    // Vendor sub-records are numbered over the whole table.
    tables.push_back(
        {"vendor_contacts",
         {
             required(integer("contact_no")),
             text("name", 30),
             text("address", 50),
             text("city", 20),
             text("zip", 10),
             text("extension", 5),
             text("e_mail", 50),
             text("contact_for", 40),
             memo("remarks"),
             date("last_contact_date"),
             date("tickler_date"),
             phone("phone"),
             phone("fax"),
             phone("pager"),
             lookup("state"),
             integer("vendor_number"),
             text("contact_type", 30),
         },
         {"contact_no"},
         {parentIndex("ix_vendor_contacts_vendor_number_key", "vendor_number", "contact_no")}});

    // One table serves two ways of reading. The parent index gives one vendor's services in number
    // order, while the two name indexes leave the vendor out, since names are listed over all
    // vendors. The same service_name can occur under several vendors, so a list of names has to
    // drop repeated ones. cost_unit is a text that belongs with service_cost; costs in different
    // units cannot be compared directly.
    tables.push_back(
        {"vendor_services",
         {
             required(integer("service_record_no")),
             text("service_name", 50),
             text("service_description", 100),
             text("cost_unit", 10),
             text("contact_name", 30),
             text("contact_ext", 6),
             memo("remarks"),
             phone("contact_phone"),
             money("service_cost"),
             lookup("service_category"),
             integer("vendor_number"),
         },
         {"service_record_no"},
         {parentIndex("ix_vendor_services_vendor_number_key", "vendor_number", "service_record_no"),
          // The vendor report's drop-down of service names.
          listIndex("ix_vendor_services_service_name", "service_name", "service_record_no"),
          textListIndex("ix_vendor_services_service_name_nocase", "service_name",
                        "service_record_no")}});

    // Built like vendor_services, with the same split between a vendor's own page and the names of
    // all vendors. product_record_no is the key; product_no is a text that two vendors may both
    // use, so it does not identify a row. Repeated product names have to be dropped for a list
    // here as well.
    tables.push_back(
        {"vendor_products",
         {
             required(integer("product_record_no")),
             text("product_name", 50),
             text("product_description", 100),
             text("product_no", 20),
             text("unit_of_issue", 10),
             text("contact_name", 30),
             text("contact_ext", 6),
             memo("remarks"),
             phone("contact_phone"),
             money("product_cost"),
             lookup("product_type"),
             integer("vendor_number"),
         },
         {"product_record_no"},
         {parentIndex("ix_vendor_products_vendor_number_key", "vendor_number", "product_record_no"),
          // The vendor report's drop-down of product names.
          listIndex("ix_vendor_products_product_name", "product_name", "product_record_no"),
          textListIndex("ix_vendor_products_product_name_nocase", "product_name",
                        "product_record_no")}});

    // One row has room for two ratings, of a project and of a contract, each with its number,
    // date, rating and rater. All of these may be null, so a row can carry one rating or both, and
    // an average has to leave out the empty side. report_number is the table's own series and not
    // the report_number of contract_reports. Rows are indexed by vendor alone.
    tables.push_back(
        {"vendor_history",
         {
             required(integer("report_number")),
             memo("remarks"),
             date("date_project_rated"),
             date("date_contract_rated"),
             typedKey("project_number"),
             lookup("project_rating"),
             userId("project_rated_by_id"),
             typedKey("contract_number"),
             lookup("contract_rating"),
             userId("contract_rated_by_id"),
             integer("vendor_number"),
         },
         {"report_number"},
         {parentIndex("ix_vendor_history_vendor_number_key", "vendor_number", "report_number")}});

    // The reference is kept in the row as a name and a telephone number and does not point to
    // vendor_contacts. date_verified and verified_by_id may be empty, so a qualification can be
    // entered before it is checked, and code that relies on a checked one has to test for them.
    // number_of_months is a plain count, not a date to calculate from.
    tables.push_back({"vendor_qualifications",
                      {
                          required(integer("qual_record_no")),
                          text("reference_name", 30),
                          memo("remarks"),
                          date("date_verified"),
                          phone("reference_phone"),
                          integer("number_of_months"),
                          lookup("qualification_type"),
                          lookup("qualification_code"),
                          userId("verified_by_id"),
                          integer("vendor_number"),
                      },
                      {"qual_record_no"},
                      {parentIndex("ix_vendor_qualifications_vendor_number_key", "vendor_number",
                                   "qual_record_no")}});
}

// Clients.
void addClients(std::vector<Table>& tables)
{
    // A client can take part in many contracts and a contract can have many clients, so the tie
    // stands in contract_clients and no contract number is kept here. Unlike vendor_name,
    // organization_name is not required, and a list sorted by it has to expect rows without a
    // name. The indexes with client_number at the end serve sorted lists; the one on date_ended
    // serves a condition.
    tables.push_back(
        {"clients",
         {
             required(integer("client_number")),
             text("organization_name", 50),
             text("address", 50),
             text("address_line_2", 50),
             text("city", 20),
             text("zip", 10),
             text("security_class", 15),
             text("tax_status", 60),
             text("tin", 15),
             text("url", 60),
             memo("remarks"),
             date("date_started"),
             date("date_ended"),
             date("status_date"),
             date("tickler_date"),
             lookup("state"),
             lookup("client_type"),
             lookup("organization_type"),
             typedKey("account_number"),
             typedKey("fund_code"),
             integer("office"),
             lookup("status"),
             flag("selection_flag"),
         },
         {"client_number"},
         {
             listIndex("ix_clients_organization_name", "organization_name", "client_number"),
             textListIndex("ix_clients_organization_name_nocase", "organization_name",
                           "client_number"),
             listIndex("ix_clients_status_date", "status_date", "client_number"),
             indexOn("ix_clients_date_ended", "date_ended"),
         }});

    // Contacts are numbered over the whole table, not per client.
    tables.push_back(
        {"client_contacts",
         {
             required(integer("contact_number")),
             text("first_name", 15),
             text("last_name", 15),
             text("extension", 5),
             text("toll_free_extension", 5),
             text("address", 50),
             text("city", 20),
             text("zip", 10),
             text("e_mail", 60),
             memo("remarks"),
             date("last_contact_date"),
             date("next_contact_date"),
             date("tickler_date"),
             phone("phone"),
             phone("toll_free"),
             phone("fax"),
             phone("pager"),
             userId("contact_for"),
             lookup("state"),
             integer("client_number"),
         },
         {"contact_number"},
         {parentIndex("ix_client_contacts_client_number_key", "client_number", "contact_number")}});
}

// Projects.
void addProjects(std::vector<Table>& tables)
{
    // The project holds a contract_number and contracts holds a project_number. These are separate
    // columns, so setting one does not set the other, and code that changes the tie has to write
    // both sides. proposals refers to a project by the same typed number. The list is sorted by
    // title through the pair of title indexes, while owner_id and actual_completion_date are
    // indexed for conditions.
    tables.push_back(
        {"projects",
         {
             required(typedKey("project_number")),
             text("project_title", 60),
             text("project_description", 255),
             text("project_manager", 30),
             text("project_manager_phone_ext", 5),
             text("job_number", 15),
             text("work_order_number", 15),
             memo("remarks"),
             text("special_instructions", 255),
             date("planned_start_date"),
             date("planned_completion_date"),
             date("actual_start_date"),
             date("actual_completion_date"),
             date("due_date"),
             date("tickler_date"),
             date("date_rated"),
             phone("project_manager_phone"),
             integer("estimated_manhours"),
             money("estimated_cost"),
             lookup("project_type"),
             typedKey("contract_number"),
             integer("demographic_area"),
             lookup("rating"),
             userId("rated_by_id"),
             userId("owner_id"),
         },
         {"project_number"},
         {indexOn("ix_projects_owner_id", "owner_id"),
          listIndex("ix_projects_project_title", "project_title", "project_number"),
          textListIndex("ix_projects_project_title_nocase", "project_title", "project_number"),
          indexOn("ix_projects_actual_completion_date", "actual_completion_date")}});
}

// Cost-benefit-risk analyses.
void addCostBenefit(std::vector<Table>& tables)
{
    // The head of a group of three: costs and benefits refer to it by cba_number. The totals are
    // not stored, so they have to be added up from those two tables. analysis_date has a list
    // index, with the key for ties, and completion_date a single-column one: the first can give a
    // paged list its order, the second finds rows by their date. risk_work_around and
    // limitation_work_around each answer the text above them.
    tables.push_back(
        {"cost_benefit_risk_analysis",
         {
             required(integer("cba_number")),
             text("description", 60),
             text("specific_risks", 255),
             text("risk_work_around", 255),
             text("limitations", 255),
             text("limitation_work_around", 255),
             memo("remarks"),
             date("analysis_date"),
             date("completion_date"),
             userId("analyst_id"),
             integer("doc_reference"),
             userId("owner_id"),
             lookup("criticality_level"),
             lookup("risk_factor"),
             lookup("priority"),
         },
         {"cba_number"},
         {indexOn("ix_cost_benefit_risk_analysis_owner_id", "owner_id"),
          listIndex("ix_cost_benefit_risk_analysis_description", "description", "cba_number"),
          textListIndex("ix_cost_benefit_risk_analysis_description_nocase", "description",
                        "cba_number"),
          listIndex("ix_cost_benefit_risk_analysis_analysis_date", "analysis_date", "cba_number"),
          indexOn("ix_cost_benefit_risk_analysis_completion_date", "completion_date")}});

    // cost_number is unique over the whole table, so a benefit can name its cost by that number
    // alone. benefits holds cba_number as well, which finds all benefits of an analysis without a
    // join through this table. The price is that both tables must agree: a cost that moves to
    // another analysis has to take its benefits along.
    tables.push_back({"costs",
                      {
                          required(integer("cost_number")),
                          text("item", 60),
                          text("description", 60),
                          memo("remarks"),
                          money("cost"),
                          lookup("cost_type"),
                          integer("cba_number"),
                      },
                      {"cost_number"},
                      {parentIndex("ix_costs_cba_number_key", "cba_number", "cost_number")}});

    // A benefit belongs to one cost item of the same analysis.
    tables.push_back(
        {"benefits",
         {
             required(integer("benefit_number")),
             text("description", 60),
             memo("remarks"),
             money("benefit_amount"),
             lookup("benefit_type"),
             integer("cost_number"),
             integer("cba_number"),
         },
         {"benefit_number"},
         {
             parentIndex("ix_benefits_cba_number_key", "cba_number", "benefit_number"),
             parentIndex("ix_benefits_cost_number_key", "cost_number", "benefit_number"),
         }});
}

// Correspondence.
void addCorrespondence(std::vector<Table>& tables)
{
    // Follows an item from receipt to reply. assigned_due_date and date_recvd_frm_assigned concern
    // the user who works on it, date_reply_due and date_reply_mailed the answer to the sender, so
    // two time limits run side by side. owner_id and assigned_to_id may be different users. Only
    // the owner has an index, so a search by the assigned user reads the whole table.
    tables.push_back({"correspondence_tracking",
                      {
                          required(integer("correspondence_number")),
                          text("item_name", 40),
                          text("item_description", 255),
                          text("received_from", 30),
                          text("rec_from_phone_ext", 5),
                          text("contact", 30),
                          text("contact_phone_ext", 5),
                          memo("remarks"),
                          phone("rec_from_phone"),
                          phone("contact_phone"),
                          date("date_received"),
                          date("date_reply_due"),
                          date("status_date"),
                          date("assigned_due_date"),
                          date("date_recvd_frm_assigned"),
                          date("date_reply_mailed"),
                          date("last_followup_date"),
                          date("tickler_date"),
                          lookup("status"),
                          userId("assigned_to_id"),
                          userId("owner_id"),
                      },
                      {"correspondence_number"},
                      {indexOn("ix_correspondence_tracking_owner_id", "owner_id")}});
}

// Each add function appends its group to the one vector, so the order of the calls is the order in
// which EnsureSchema() creates tables and MissingTables() names them. Adding a table here has a
// consequence: a database made before has all the others, so EnsureSchema() reports it as Partial
// and creates nothing. A new column is not noticed there, as table names alone are compared. A new
// index on an existing table is added to a complete database.
std::vector<Table> buildTables()
{
    std::vector<Table> tables;
    // The groups hold 5, 6, 4, 10, 7, 7, 5, 10, 2, 6, 2, 1, 3 and 1 tables, 69 in all, so the
    // vector gets its memory once. The number is a capacity and not a limit: a 70th table would
    // make the vector grow and move its entries, with the same result.
    tables.reserve(69);
    addCore(tables);
    addOrganisation(tables);
    addReferenceLists(tables);
    // contracts is created here, ahead of the three groups below that hold its details, so the
    // parent table is there before the tables that refer to it.
    addContracts(tables);
    addContractFinancials(tables);
    addContractContractors(tables);
    addContractLegal(tables);
    // Comes after the contract groups, although contracts holds a proposal_number. The order would
    // matter to a foreign key, but the entries declare none.
    addProposals(tables);
    // The two tables of this group refer to proposals, and the bids also to proposal_line_items by
    // proposal number and line_no; both are made by the call above.
    addElectronicBids(tables);
    // vendors is created after subcontractors, proposal_scoring and others that already hold a
    // vendor_number. If references were ever declared in the entries, this call and the one for
    // clients would have to move up.
    addVendors(tables);
    addClients(tables);
    addProjects(tables);
    // Appends the analysis first, then its costs and benefits, so the parent again stands before
    // its details.
    addCostBenefit(tables);
    addCorrespondence(tables);
    // The local vector is built in place or moved out, so the entries are not copied on return.
    return tables;
}

} // namespace

// Gives every caller the same list, by reference. It is const and not changed after it is built,
// so pointers and references to its entries hold until the program ends, and callers can keep a
// Table pointer instead of a copy. Code that runs while static objects are being destroyed must
// not rely on it.
const std::vector<Table>& tables()
{
    // Built by the first call and not at program start, so other static objects can use the schema
    // while they are set up. C++ lets one thread build it while others wait, and later calls skip
    // this step. If buildTables() throws, for lack of memory for instance, nothing is kept and the
    // next call tries again.
    static const std::vector<Table> all = buildTables();
    return all;
}

} // namespace qv::schema
