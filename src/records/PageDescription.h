#pragma once

#include "AddressOpener.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace qv
{
class RecordSet;
}

namespace qv::records
{

class RecordPage;

// The kinds of input a page holds. A page binds each input to its row's
// column of the same name; its statement lists the columns in this order of
// kinds, and within a kind by index.
enum class InputKind { Text = 0, Date = 1, Phone = 2, Number = 3, Combo = 4, Check = 5 };

// Where a combo's rows come from.
enum class ComboSource {
    None,   // the page fills it itself (a hook)
    Lookup, // FillLookupCombo with a look-up type
    Table,  // FillCombo with a kind, no statement, ShowAllCombo as "show all"
    CopyOf, // FillComboFromCombo from another combo of the page (by index)
};

// One input of a page, as it stands on screen.
struct InputSpec {
    InputKind kind = InputKind::Text;
    int index = 0;     // index within its kind: txtInput(3), wwDate(0) ...
    QString column;    // the row column it is bound to, by name
    QString caption;   // its label on screen; empty for an input without one
    int frame = 0;     // the frame of the page that holds it
    QRect geometry;    // left, top, width, height in twips, within its frame
    int maxLength = 0; // text boxes
    QString tag;       // "1" stretches it, "REQ" makes a text box required
    bool multiLine = false;
    bool hidden = false; // carried, never shown (keys, fields the page does not show)
    int tabIndex = 0;    // order of the Tab key (0: the order of declaration)
    QString labelName;   // object name of its label ("lblContract(3)"); empty: derived
    QRect labelGeometry; // where the label stands, in twips; empty: ends labelGap left of the input
    int labelGap = 75;   // twips between a label sized to its text and its input
    bool labelWraps = false;
    bool labelBeside = false; // a check box without a caption of its own, labelled on its left
    QString displayFormat;    // numeric inputs: "#,##0", "$#,##0.00;-$#,##0.00;$0.00" ...
    ComboSource source = ComboSource::None;
    int sourceArg = 0; // the look-up type, the FillCombo kind or the copied combo's index
};

// A reference to one input: its kind and index.
struct InputRef {
    InputKind kind = InputKind::Text;
    int index = -1;
    bool valid() const { return index >= 0; }
};

// A command button that opens the address an input holds ("E-mail
// Address", "Web URL"); it stands in the place of the input's label.
struct ButtonSpec {
    int index = 0; // cmdButton(index)
    QString caption;
    int frame = 0;
    QRect geometry; // twips, within its frame
    InputRef target;
    AddressKind address = AddressKind::Mail;
    int tabIndex = 0; // in the order of the inputs' tab indexes
    // A button that does something of its own (a picker, a viewer) instead
    // of opening an address; it is given the page that holds it.
    std::function<void(RecordPage&)> action;
};

// A captioned frame of the page that holds inputs.
struct FrameSpec {
    QString name;         // "fraContract"
    QString caption;      // " Contract "
    QRect geometry;       // twips, within the page
    InputRef focus;       // the input SetControlFocus gives the focus to while this frame shows
    int focusButton = -1; // cmdButton(n) takes the focus instead (a page that opens with one)
};

// A horizontal rule drawn on a frame.
struct LineSpec {
    QString name; // "Line1"
    int frame = 0;
    int x1 = 0, x2 = 0, y = 0; // twips
    QString tag;
};

// A combo refill step, in the order RefreshComboLists runs them.
struct ComboFill {
    int combo = 0; // index of cmbLookup
    ComboSource source = ComboSource::Lookup;
    int arg = 0;
};

// How a page answers KeyText.
enum class KeyRule {
    Input,        // the key input's text as it stands
    InputTrimmed, // the key input's text without leading and trailing blanks
    PerParent,    // "-1": the row is the parent's, the window keys it by its own number
};

// What a text box writes when it holds nothing but blanks: no value (most
// pages), its text as it stands, an empty text included (the reference and
// company windows), or one blank (the clause libraries).
enum class BlankText { Null, AsTyped, OneBlank };

// What a page's own check before its row is written answers.
enum class PageCheck {
    Accept,
    Refuse,        // the window's "Save Cancelled" message for inputs in red follows
    RefuseQuietly, // the check has said why itself: the window says nothing more
};

// How a page answers TreeText.
struct TreeTextRule {
    InputRef input;         // the input whose text is the caption
    bool comboText = false; // a combo: its shown text
    bool whenBlank = false; // with `blankText` instead when the text is blank
    QString blankText;
};

// Everything that makes one page: its inputs and their places, its code and
// number within its window, its key and caption rules. Quirks that data does
// not say are hooks.
struct PageDescription {
    QString className;   // "ctlCo1": the class identifier is "Quorvane." + className
    QString pageCode;    // "CO": the argument of Change
    int frameNumber = 0; // FrameNumber
    int width = 0;       // twips
    int height = 0;      // twips
    std::vector<FrameSpec> frames;
    std::vector<InputSpec> inputs;
    std::vector<LineSpec> lines;
    std::vector<ButtonSpec> buttons;
    std::vector<ComboFill> comboFills; // empty: the combos with a source, look-ups first
    KeyRule keyRule = KeyRule::InputTrimmed;
    BlankText blankText = BlankText::Null;
    InputRef keyInput{InputKind::Text, 0};
    TreeTextRule treeText;
    InputRef homeInput; // focused, it puts the scroll container back to its origin
    QString labelPrefix = QStringLiteral("lblInput"); // labels without a name of their own

    // Hooks for what a page does differently; each is optional.
    std::function<QString(const RecordPage&)> keyTextHook;
    std::function<void(RecordPage&, const QString&)> setKeyTextHook;
    std::function<QString(const RecordPage&)> treeTextHook;
    std::function<void(RecordPage&)> afterBuildHook;
    // After the inputs are emptied, before the frame is redrawn: defaults of
    // a new record.
    std::function<void(RecordPage&)> afterClearHook;
    // Runs before any column of the row is written; a refusal writes nothing
    // (the check marks the inputs at fault with markInput).
    std::function<PageCheck(RecordPage&)> checkBeforeWrite;
    // The user changed one input; never raised while the page is filled,
    // emptied or its lists refilled.
    std::function<void(RecordPage&, const InputRef&)> inputChangedHook;
    // Shown only: the inputs are locked and raise no Change, and the page
    // writes nothing into a row.
    bool readOnly = false;
    // After the row is in the inputs, while the page still counts as
    // filling: what the page keeps of the row beyond its inputs, or looks up
    // for it.
    std::function<void(RecordPage&, RecordSet&)> afterFormHook;
    // After the page's row is stored (see PageControl::RowStored()).
    std::function<void(RecordPage&, RecordSet&)> afterStoreHook;
    // The clause picker's choice: a standard clause's number as text. The
    // page's SetClauseItem passes only a chosen clause ("-1" means none).
    std::function<void(RecordPage&, const QString&)> clauseItemHook;

    QString classId() const { return QStringLiteral("Quorvane.") + className; }
};

// The inputs in binding order: by kind (text, date, telephone, number, combo,
// check box), then by index.
std::vector<InputSpec> BindingOrder(const PageDescription& page);

// The columns the page binds, in binding order.
QStringList BindingColumns(const PageDescription& page);

// The object name of an input: "txtInput(3)", "wwDate(0)", "wwInput(0)",
// "mskInput(0)", "cmbLookup(2)", "chkInput(1)".
QString InputName(InputKind kind, int index);

} // namespace qv::records
