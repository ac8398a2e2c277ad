#pragma once

#include "records/PageDescription.h"

#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace qv::reference
{

class ReferenceWindow;

// Where a new row's key comes from.
enum class KeyKind {
    Typed,      // typed by the user into the visible first input
    NextNumber, // the highest stored key plus one, at the first save
    DrawnAtAdd, // the same, drawn when a new row is started (and again at a
                // save that finds the input empty)
};

// What a list cell shows of its column.
enum class CellForm {
    AsStored,
    OneLine,            // every CR LF pair as one blank
    OneLineCut,         // the same, cut to its first 100 characters
    Money,              // "$#,##0.00"
    Phone,              // "(000)000-0000"
    ShortDate,          // the short date, with the time when there is one
    ComboText,          // the shown text of the panel combo's row with that key
    ListDate,           // "mm/dd/yyyy"
    PhoneWithExtension, // "(###) ###-#### " and, when `extraColumn` holds one,
                        // "x" and the extension
};

struct ListColumn {
    QString header;
    QString column; // empty for the key column (the row's text)
    CellForm form = CellForm::AsStored;
    int combo = -1;      // CellForm::ComboText: the panel combo (cmbLookup index)
    int widthTwips = -1; // a designed width kept when the list is not autosized
    bool rightAligned = false;
    QString extraColumn; // CellForm::PhoneWithExtension: the extension's column
};

// A chooser above the panel that splits one table into lists (the look-up
// window's list types): the rows shown are those whose `column` holds the
// chosen entry's number, and a saved row gets that number in the hidden
// input `input`. The entry's number is its place in `names`; the blank
// entry is the last.
struct TypeSelector {
    QString caption;
    QString labelName;
    QStringList names;
    QString column;
    records::InputRef input;
    QRect labelGeometry; // twips, on the window
    QRect comboGeometry;
    QString comboCaption; // the label left of the chooser, its accessible name too
    QString comboLabelName;
    QRect comboLabelGeometry;
};

// A window's own reporting: the source text of each routine that reports
// (the window name, "-" and the routine unless named here).
struct SourceTexts {
    QString window;
    QMap<QString, QString> overrides;
    QString of(const QString& routine) const
    {
        return overrides.value(routine, window + QLatin1Char('-') + routine);
    }
};

// Everything that makes one reference-table window: one table kept in a
// list under an edit panel, with the five-button bar between them. A window
// is this description plus the hooks where data cannot say it.
struct ReferenceDescription {
    QString name;    // "frmAccounts": the loader's name
    QString caption; // "Accounts": also the end of the save question
    QString table;
    QString keyColumn;
    bool orderedByKey = true; // the rows read in the order of their keys
    KeyKind keyKind = KeyKind::NextNumber;
    QString duplicateWording; // typed keys: "Account number "

    // The edit panel, a page of the page engine; its first input is the key.
    records::PageDescription panel;
    records::InputRef focusInput{records::InputKind::Text, 1}; // after clearing and showing
    bool focusOnClear = true; // an emptied panel takes the focus too

    std::vector<ListColumn> columns; // the first is the key
    bool autosize = true;            // fitted at load (the key column hidden for a hidden key)
    int sortColumn = -1;             // a column the list keeps sorted by from the start

    int broadcastKind = 2;            // RefreshAllComboLists after the table changed
    bool auditLoad = true;            // the reading of the rows leaves an audit row
    bool deleteTakesListLine = false; // with no key in the panel, Delete takes the list's line
    // A new row whose number another user took since it was drawn is saved
    // under the next free one instead of being refused.
    bool retakeTakenNumber = false;
    // Showing another row over unsaved edits asks the save question first
    // (otherwise the edits are dropped).
    bool askBeforeShowing = false;

    // Window form.
    bool topLevel = false; // a fixed window of its own, outside the main window
    QSize designSize;      // twips
    // A fixed layout (twips, on the window) instead of the fitted one:
    // scroll container, list and button bar.
    QRect scrollGeometry, listGeometry, barGeometry;
    std::vector<TypeSelector> selector; // at most one

    SourceTexts sources;

    // Hooks, each optional.
    std::function<void(ReferenceWindow&)> afterBuild;  // extra buttons and the like
    std::function<void(ReferenceWindow&)> beforeWrite; // the panel just before a save writes it
};

// The window's statement: "select <the panel's columns, in binding order>
// from <table>", "order by <key>" for a window ordered by its keys.
QString SelectText(const ReferenceDescription& description);

// The number of look-up types and their names, in the order of their numbers.
const QStringList& LookupTypeNames();

} // namespace qv::reference
