#pragma once

#include <QString>

namespace qv
{

// Stored text keeps its line breaks as CR LF. These are the two rules for
// moving between that form and the ones the screen needs.

// The text on one line, as a list cell or a tree caption shows it: each CR LF
// pair becomes one blank, and so does a CR or an LF on its own (text stored
// by other programs, or before breaks were kept as CR LF).
QString OneLineText(const QString& text);

// The text with every line end as CR LF: a CR LF pair stays, a lone CR or LF
// and the paragraph and line separators of a text box each become CR LF.
QString CrLfLineEnds(const QString& text);

} // namespace qv
