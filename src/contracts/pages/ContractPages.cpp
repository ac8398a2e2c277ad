#include "ContractPages.h"

#include "core/LineBreaks.h"
#include "records/PageRegistry.h"

namespace qv
{

records::PageDescription ContractSubPage(int pageNumber, const char* code, int width, int height,
                                         int frameHeight, const char* caption,
                                         records::InputRef focus)
{
    records::PageDescription d;
    d.className = QStringLiteral("ctlCo%1").arg(pageNumber);
    d.pageCode = QString::fromLatin1(code);
    d.frameNumber = pageNumber;
    d.width = width;
    d.height = height;
    d.frames = {records::FrameSpec{QStringLiteral("fraContract"), QString::fromLatin1(caption),
                                   QRect(30, 0, 6555, frameHeight), focus}};
    d.keyRule = records::KeyRule::Input;
    d.keyInput = {records::InputKind::Text, 0};
    d.homeInput = focus;
    return d;
}

QString FlagCaption(const QString& description)
{
    // Only blanks are trimmed: a description ending in a line break keeps it,
    // as a blank.
    qsizetype first = 0;
    qsizetype last = description.size();
    while (first < last && description.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && description.at(last - 1) == QLatin1Char(' '))
        --last;
    return OneLineText(description.mid(first, last - first)).left(50);
}

void RegisterContractPages()
{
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
