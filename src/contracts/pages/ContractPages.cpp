/*
 * Holds what the contract pages have in common and hands them to the page registry.
 * ContractSubPage turns a number, size and caption into a one-frame description, which a page such
 * as ctlCo3 then fills with rows. RegisterContractPages calls the ten description functions in
 * page order and registers each result.
 */
#include "ContractPages.h"

#include "contracts/keyed/ContractFrame.h"
#include "core/LineBreaks.h"
#include "records/PageRegistry.h"
#include "records/PageRows.h"

namespace qv
{

records::PageDescription ContractSubPage(int pageNumber, const char* code, int width, int height,
                                         int frameHeight, const char* caption,
                                         records::InputRef focus)
{
    return records::OneFramePage(
        QStringLiteral("ctlCo%1").arg(pageNumber), QString::fromLatin1(code), pageNumber,
        QSize(width, height), QStringLiteral("lblInput"),
        ContractFrame(caption, QRect(30, 0, 6555, frameHeight), focus), records::KeyRule::Input);
}

QString FlagCaption(const QString& description)
{
    // Only blanks are trimmed: a description ending in a line break keeps it,
    // as a blank.
    qsizetype first = 0;
    qsizetype last = description.size();
    // A description of blanks alone moves first up to last, so the caption comes out empty.
    while (first < last && description.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && description.at(last - 1) == QLatin1Char(' '))
        --last;
    return OneLineText(description.mid(first, last - first)).left(50);
}

void RegisterContractPages()
{
    // A function-local static is initialised on the first call only, so later calls register
    // nothing again.
    static const bool registered = [] {
        for (const auto& describe :
             {ctlCo1Description, ctlCo2Description, ctlCo3Description, ctlCo4Description,
              ctlCo5Description, ctlCo6Description, ctlCo7Description, ctlCo8Description,
              ctlCo9Description, ctlCo10Description})
            records::RegisterPageDescription(describe());
        return true;
    }();
    (void)registered;
}

} // namespace qv
