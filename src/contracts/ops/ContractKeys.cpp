/*
 * Sorts tree node keys into kinds by comparing them with fixed entries and with the contract
 * number the caller supplies. ClassifyMainKey handles the navigation tree and ClassifyRecordKey
 * the record tree; both split a key into a two-letter code and the rest, and test special forms
 * before general ones. The order of those tests decides the answer, since a number typed by the
 * user can look like a tree entry. A key that fits no form comes back as a default value with kind
 * None. ContractOfRootKey yields the number that ClassifyRecordKey compares against.
 */
#include "ContractKeys.h"

#include "navigation/NavigationKeys.h"
#include "records/RecordRef.h"

#include <array>

namespace qv::contractkeys
{

namespace
{

const QString kRootPrefix = QStringLiteral("CO_");
const QString kLoading = QStringLiteral("tmp");
const QString kNoRecord = QStringLiteral("__norecord");
const QString kCreate = QStringLiteral("add");
const QString kActive = QStringLiteral("_new");
const QString kInactive = QStringLiteral("_old");

constexpr std::array<const char*, 6> kFamilies = {"CB", "PR", "CO", "PJ", "CL", "VE"};
constexpr std::array<const char*, 4> kWindowEntries = {"CS", "FI", "CT", "LE"};

struct PageCode {
    const char* code;
    int page;
};
constexpr std::array<PageCode, 11> kPageCodes = {{
    {"CO", 1},
    {"EX", 1},
    {"DT", 2},
    {"AC", 3},
    {"AP", 4},
    {"FL", 5},
    {"NO", 6},
    {"RV", 7},
    {"ST", 8},
    {"RP", 9},
    {"RE", 10},
}};

template <std::size_t N> bool isOneOf(const QString& code, const std::array<const char*, N>& list)
{
    for (const char* c : list)
        if (code == QLatin1String(c))
            return true;
    return false;
}

// Record numbers of the sub-record pages are whole numbers written as text.
bool isWholeNumber(QStringView text)
{
    if (text.isEmpty())
        return false;
    // Compares with ASCII digits rather than QChar::isDigit, which also accepts digits of other
    // scripts; signs, spaces and decimal points fail too.
    for (const QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

MainKey categoryKey(const QString& key)
{
    // Two letters of code plus a four-character suffix make exactly 6, so CO_new is a category
    // while CO_new2 falls through to a record numbered _new2.
    if (key.size() != 6)
        return {};
    const QString code = key.left(2);
    if (!isOneOf(code, kFamilies))
        return {};
    const QString rest = key.mid(2);
    if (rest == kActive)
        return {MainNode::ActiveCategory, code, {}};
    if (rest == kInactive)
        return {MainNode::InactiveCategory, code, {}};
    return {};
}

} // namespace

MainKey ClassifyMainKey(const QString& key)
{
    if (key == kLoading)
        return {MainNode::Loading, {}, {}};
    if (key.startsWith(kNoRecord)) {
        // The text after the marker must itself be a category key: __norecordCO_old gives
        // EmptyList with code CO, while __norecordCO gives None.
        const MainKey category = categoryKey(key.mid(kNoRecord.size()));
        if (category.kind == MainNode::None)
            return {};
        return {MainNode::EmptyList, category.code, {}};
    }
    const QString code = key.left(2);
    if (key == QLatin1String("AD"))
        return {MainNode::Group, code, {}};
    if (isOneOf(code, kWindowEntries))
        return key.size() > 2 ? MainKey{MainNode::WindowEntry, code, key.mid(2)} : MainKey{};
    if (!isOneOf(code, kFamilies))
        return {};
    if (key.size() == 2)
        return {MainNode::Group, code, {}};
    const QString rest = key.mid(2);
    if (rest == kCreate)
        return {MainNode::CreateEntry, code, {}};
    const MainKey category = categoryKey(key);
    if (category.kind != MainNode::None)
        return category;
    // Record is the fallback, so each fixed form has to be tested before it; CO_5 ends up here as
    // the record numbered _5.
    return {MainNode::Record, code, rest};
}

RecordKey ClassifyRecordKey(const QString& key, const QString& contractNumber)
{
    RecordKey out;
    if (key.size() < 3)
        return out;
    const QString code = key.left(2);
    const int page = PageNumberOfCode(code);
    if (page < 0)
        return out;
    out.pageCode = code;
    out.pageNumber = page;
    const QString rest = key.mid(2);

    // The contract's own nodes carry its number after the code, whatever
    // characters the number holds; only a whole-key comparison tells the root
    // "CO_" + "5" from the information node of a contract numbered "_5".
    if (code == QLatin1String("CO") || code == QLatin1String("EX") || code == QLatin1String("DT")) {
        out.contractNumber = contractNumber;
        // For contract 5, CO_5 is the root and CO5 the information node. For contract _5 the root
        // is CO__5, so CO_5 fails this test and matches the next.
        if (code == QLatin1String("CO") && key == kRootPrefix + contractNumber)
            out.kind = RecordNode::Root;
        else if (rest == contractNumber && code == QLatin1String("CO"))
            out.kind = RecordNode::ContractInformation;
        else if (rest == contractNumber && code == QLatin1String("EX"))
            out.kind = RecordNode::ContractExtras;
        else if (rest == contractNumber && code == QLatin1String("DT"))
            out.kind = RecordNode::ContractDates;
        else
            out = RecordKey{};
        return out;
    }

    if (rest == kLoading) {
        out.kind = RecordNode::Loading;
        return out;
    }
    if (code == QLatin1String("RE")) {
        // Here the underscore is followed by a plan number, not by the contract number as on the
        // other pages: RE_12 is the reports category of plan 12.
        if (rest.startsWith(QLatin1Char('_'))) {
            if (!isWholeNumber(QStringView(rest).mid(1)))
                return RecordKey{};
            out.kind = RecordNode::ReportsCategory;
            out.planNumber = rest.mid(1);
            return out;
        }
        // A report's node may name its plan; nothing follows it.
        records::RecordRefShape shape;
        shape.subParent = true;
        const records::RecordRef report = records::ReadNodeKey(key, shape);
        // Building the key again from what was read and comparing it rejects text that the reader
        // skipped or changed. RE7,12 is report 7 of plan 12.
        if (records::NodeKey(report) != key || !isWholeNumber(report.key) ||
            (report.subParent && !isWholeNumber(*report.subParent)))
            return RecordKey{};
        out.kind = RecordNode::Report;
        out.recordKey = report.key;
        out.planNumber = report.subParent.value_or(QString());
        return out;
    }
    if (rest.startsWith(QLatin1Char('_'))) {
        if (rest.mid(1) != contractNumber)
            return RecordKey{};
        out.kind = RecordNode::Category;
        out.contractNumber = contractNumber;
        return out;
    }
    if (!isWholeNumber(rest))
        return RecordKey{};
    out.kind = RecordNode::Record;
    out.recordKey = rest;
    return out;
}

QString ContractOfRootKey(const QString& rootKey)
{
    // Only the prefix is removed, so a number that starts with an underscore survives: CO__5 gives
    // _5.
    return rootKey.startsWith(kRootPrefix) ? rootKey.mid(kRootPrefix.size()) : QString();
}

int PageNumberOfCode(const QString& pageCode)
{
    for (const PageCode& p : kPageCodes)
        if (pageCode == QLatin1String(p.code))
            return p.page;
    return -1;
}

bool IsReservedContractNumber(const QString& number)
{
    return nav::IsReservedRecordNumber(number);
}

QString ReservedContractNumberText()
{
    return nav::ReservedRecordNumberText(QStringLiteral("Contract Number"));
}

} // namespace qv::contractkeys
