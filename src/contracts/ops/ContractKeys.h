#pragma once

#include <QString>

// The node keys of the two trees that show contracts, read exactly.
//
// A contract number is typed by the user and may hold any character, so a
// key test that looks for "_" anywhere, or for "add" or "_new" after the
// family code, reads a contract numbered "_5", "x_y" or "_new2" as one of the
// tree's own entries and opens the wrong record. These functions compare
// whole keys instead: the main navigation tree against its fixed entries, the
// contract window's record tree against the contract it shows.
//
// For the lead: the record window's node click, ParseKey and expand handlers
// should read a key with ClassifyRecordKey(key, ContractOfRootKey(<key of the
// tree's first node>)) instead of testing for "_"; clsTreeview's
// TreeView1_NodeClick/openEntry should use ClassifyMainKey instead of
// nav::IsActiveCategory (a prefix test), key.contains("__norecord") and the
// case-insensitive "add" test.
namespace qv::contractkeys
{

// ---- main navigation tree ----------------------------------------------

enum class MainNode {
    None,             // not a key of the tree
    Group,            // "CB", "PR", "CO", "PJ", "CL", "VE" or "AD"
    CreateEntry,      // family code + "add"
    ActiveCategory,   // family code + "_new"
    InactiveCategory, // family code + "_old"
    Record,           // family code + the record's number
    WindowEntry,      // "CS", "FI", "CT" or "LE" + a contract number
    Loading,          // "tmp"
    EmptyList,        // "__norecord" + a category key
};

struct MainKey {
    MainNode kind = MainNode::None;
    QString code;   // family or window code; for EmptyList the category's family
    QString number; // Record and WindowEntry: the record's number
};

MainKey ClassifyMainKey(const QString& key);

// ---- record tree of the contract window --------------------------------

enum class RecordNode {
    None,                // not a key of this contract's tree
    Root,                // "CO_" + contract number
    ContractInformation, // "CO" + contract number
    ContractExtras,      // "EX" + contract number
    ContractDates,       // "DT" + contract number
    Category,            // "AC_" ... "RP_" + contract number
    ReportsCategory,     // "RE_" + plan number
    Record,              // "AC" ... "RP" + record number
    Report,              // "RE" + report number [+ "," + plan number]
    Loading,             // page code + "tmp"
};

struct RecordKey {
    RecordNode kind = RecordNode::None;
    QString pageCode;       // the two letters
    int pageNumber = -1;    // 1 for CO and EX, 2 DT ... 10 RE
    QString contractNumber; // Root, ContractInformation/Extras/Dates, Category
    QString recordKey;      // Record and Report: the record's number
    QString planNumber;     // ReportsCategory, and Report when the key holds one
};

// Reads a key of the tree that shows `contractNumber` (the number as the
// tree was built with it: ContractOfRootKey of the first node's key).
RecordKey ClassifyRecordKey(const QString& key, const QString& contractNumber);

// The contract number of the tree's root key ("CO_" + number); empty when
// the key is not a root key.
QString ContractOfRootKey(const QString& rootKey);

// The page number of a page code ("CO" 1 ... "RE" 10), -1 for another text.
int PageNumberOfCode(const QString& pageCode);

// ---- contract numbers --------------------------------------------------

// Numbers that would make a main-tree key equal to one of the tree's own
// entries ("add", "_new", "_old", in any letter case, as the database
// compares contract numbers without regard to case). Every other number is
// accepted: the key tests above tell it apart.
bool IsReservedContractNumber(const QString& number);

// The sentence that refuses such a number.
QString ReservedContractNumberText();

} // namespace qv::contractkeys
