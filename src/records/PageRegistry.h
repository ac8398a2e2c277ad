#pragma once

#include "PageDescription.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace qv::records
{

class PageControl;

// Pages are created by their class identifier ("Quorvane.ctlCo1") from one
// registry. Each subsystem registers its pages once; a page given only as a
// description is built by the page engine.
using PageFactory = std::function<PageControl*(QWidget* parent)>;

void RegisterPage(const QString& classId, PageFactory factory);
// Registers a description: the page engine builds it, and the description
// stays at hand for checks (PageDescriptionOf).
void RegisterPageDescription(const PageDescription& description);
bool IsPageRegistered(const QString& classId);

// A new page of that class inside `parent`; nothing when no page is
// registered under the identifier. The list page "Quorvane.ctlLV" is always
// there.
PageControl* CreatePage(const QString& classId, QWidget* parent);

// The description a page was registered with, or nullptr.
const PageDescription* PageDescriptionOf(const QString& classId);
// Every class identifier registered with a description.
QStringList DescribedPages();
// Every class identifier a page can be created by, sorted.
QStringList RegisteredPages();

} // namespace qv::records
