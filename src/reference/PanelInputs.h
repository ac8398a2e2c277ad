#pragma once

#include "records/PageDescription.h"

#include <vector>

namespace qv::reference
{

// Short forms for the inputs of an edit panel, in the order and places the
// window's table gives them (twips within the panel).

records::InputSpec TextInput(int index, const QString& column, const QString& caption,
                             const QRect& place, int maxLength, bool multiLine = false);
// The key input of a numbered key: carried, never shown.
records::InputSpec HiddenKey(const QString& column, int maxLength = 15);
records::InputSpec LookupInput(int index, const QString& column, const QString& caption,
                               const QRect& place, int lookupType);
records::InputSpec TableInput(int index, const QString& column, const QString& caption,
                              const QRect& place, int comboKind);
records::InputSpec OtherInput(records::InputKind kind, int index, const QString& column,
                              const QString& caption, const QRect& place);

// A panel of one borderless frame, its key in txtInput(0); `focus` is the
// input that takes the focus when a row is shown.
records::PageDescription Panel(const QString& name, int width, int height,
                               std::vector<records::InputSpec> inputs, records::BlankText blankText,
                               records::InputRef focus = {records::InputKind::Text, 1});

} // namespace qv::reference
