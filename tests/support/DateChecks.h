#pragma once

// Checks shared by the tests of date inputs: the texts a user may type that
// are no date, and the room a line edit leaves for its text.

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

namespace qv::test
{

// Rows "typed" and "shown" (what the input keeps of it): dates that cannot
// be, and text that is no date at all.
inline void addDatesThatAreNone()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("31/02") << "31/02/2026"
                           << "31/02/2026";
    QTest::newRow("13/13") << "13/13/2026"
                           << "13/13/2026";
    QTest::newRow("00/00") << "00/00/0000"
                           << "00/00/0000";
    // Letters never reach the input; what does is still no date.
    QTest::newRow("letters") << "ab/cd/2026"
                             << "//2026";
    QTest::newRow("digits alone") << "02312026"
                                  << "02312026";
}

// The width a line edit's style leaves for text: inside its frame, two
// pixels in from either side, with the cursor after the last character.
inline int textRoom(const QLineEdit* edit)
{
    QStyleOptionFrame panel;
    panel.initFrom(edit);
    panel.rect = edit->rect();
    panel.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit);
    return edit->style()->subElementRect(QStyle::SE_LineEditContents, &panel, edit).width() - 4 - 1;
}

} // namespace qv::test
