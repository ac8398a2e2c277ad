/*
 * Builds the descriptions of edit panels as plain data. The input helpers each fill one InputSpec
 * and return it by value, the specialised ones starting from a more general one. Panel then takes
 * the finished list, sets its tab order and wraps it in a single frame.
 */
#include "PanelInputs.h"

namespace qv::reference
{

using namespace records;

InputSpec TextInput(int index, const QString& column, const QString& caption, const QRect& place,
                    int maxLength, bool multiLine)
{
    InputSpec s;
    s.kind = InputKind::Text;
    s.index = index;
    s.column = column;
    s.caption = caption;
    s.geometry = place;
    s.maxLength = maxLength;
    s.multiLine = multiLine;
    // Provisional for an input that goes into Panel, which renumbers by position: text input 4
    // listed second ends with tab index 1.
    s.tabIndex = index;
    return s;
}

InputSpec HiddenKey(const QString& column, int maxLength)
{
    // Index 0 is the one Panel names as the key input.
    InputSpec s = TextInput(0, column, QString(), QRect(0, 0, 1155, 315), maxLength);
    s.hidden = true;
    return s;
}

InputSpec OtherInput(InputKind kind, int index, const QString& column, const QString& caption,
                     const QRect& place)
{
    InputSpec s;
    s.kind = kind;
    s.index = index;
    s.column = column;
    s.caption = caption;
    s.geometry = place;
    return s;
}

InputSpec LookupInput(int index, const QString& column, const QString& caption, const QRect& place,
                      int lookupType)
{
    InputSpec s = OtherInput(InputKind::Combo, index, column, caption, place);
    s.source = ComboSource::Lookup;
    // The meaning of this number depends on the source: a look-up type here, a combo kind in
    // TableInput.
    s.sourceArg = lookupType;
    return s;
}

InputSpec TableInput(int index, const QString& column, const QString& caption, const QRect& place,
                     int comboKind)
{
    InputSpec s = OtherInput(InputKind::Combo, index, column, caption, place);
    s.source = ComboSource::Table;
    s.sourceArg = comboKind;
    return s;
}

PageDescription Panel(const QString& name, int width, int height, std::vector<InputSpec> inputs,
                      BlankText blankText, InputRef focus)
{
    PageDescription d;
    d.className = name;
    d.pageCode = QStringLiteral("RF");
    // The page engine keeps its frame 100 twips inside the page's width.
    d.width = width + 100;
    d.height = height;
    // The frame takes the bare width, without the 100 twips added to the page.
    d.frames = {{QStringLiteral("fraControls"), QString(), QRect(0, 0, width, height), focus}};
    // Tab order: as the inputs are listed.
    for (int i = 0; i < int(inputs.size()); ++i)
        inputs[i].tabIndex = i;
    d.inputs = std::move(inputs);
    d.keyRule = KeyRule::Input;
    d.keyInput = {InputKind::Text, 0};
    d.blankText = blankText;
    return d;
}

} // namespace qv::reference
