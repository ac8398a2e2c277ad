/*
 * Defines the page interface's virtual destructor out of line, defaulted.
 */
#include "PageControl.h"

namespace qv::records
{

PageControl::~PageControl() = default;

} // namespace qv::records
