#pragma once

#include <QString>
#include <functional>

class QAbstractItemView;

namespace qv
{

// A view whose rows are chosen with a click is chosen from with the keys as
// well: once the view has answered a key that moved it to another row (an
// arrow, a page key, Home, End, a typed letter), `choose` runs for the row
// it now stands on, as a click on that row would; Enter runs it for the row
// it stands on and goes no further (no default button takes it). `current`
// names the row the view stands on; an empty name is no row. A row the
// program moves the view to is no choice of the user's.
void ChooseWithKeys(QAbstractItemView* view, std::function<QString()> current,
                    std::function<void()> choose);

} // namespace qv
