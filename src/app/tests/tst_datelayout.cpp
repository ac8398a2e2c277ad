// Every record page of the program in the user's default fonts: each date
// input shows its longest date and its prompt whole beside its button, and
// no label runs into the input or label beside it.

#include "DateChecks.h"
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "Wiring.h"
#include "core/Settings.h"
#include "records/PageControl.h"
#include "records/PageRegistry.h"
#include "toolkit/inputs/DateInput.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace qv;

class tst_datelayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyDateInputShowsItsLongestDate();
    void labelsStandClearOfTheirNeighbours();

private:
    // db_ is built from *folder_, so the folder has to be made first and released last. Members
    // are destroyed in reverse order of declaration, which keeps to that even if cleanupTestCase
    // has not reset them.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::ScriptedMessages> boxes_;
};

namespace
{

// The pages the users found dates cut off on, and the one whose labels ran
// into the date before them.
const QStringList kNamedPages = {QStringLiteral("ctlPR1"),  QStringLiteral("ctlPRJ1"),
                                 QStringLiteral("ctlCoL1"), QStringLiteral("ctlCoL3"),
                                 QStringLiteral("ctlCL1"),  QStringLiteral("ctlCL2")};

// Runs `check` over every registered page, built and shown in the default
// fonts as a window shows it.
template <typename Check> int forEachPage(Check check)
{
    int pages = 0;
    for (const QString& id : records::RegisteredPages()) {
        // A fresh host for each id, destroyed at the end of its turn, so check must not keep the
        // page pointer. The fonts are set and the host shown before check runs, because a child of
        // a host not yet shown reports isVisible() as false and its dates would be skipped.
        QWidget host;
        host.resize(800, 1200);
        records::PageControl* page = records::CreatePage(id, &host);
        if (!page)
            continue;
        page->SetFont();
        host.show();
        check(id, page);
        ++pages;
    }
    // Counts the pages checked; an id for which CreatePage gives null is left out.
    return pages;
}

QString where(const QString& id, const QWidget* w)
{
    return id + QLatin1Char('.') + w->objectName() + QLatin1Char(' ') + w->accessibleName();
}

} // namespace

void tst_datelayout::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    boxes_ = std::make_unique<test::ScriptedMessages>();
    WireProgram();
    DefaultFontSettings();
}

void tst_datelayout::cleanupTestCase()
{
    boxes_.reset();
    db_.reset();
    folder_.reset();
}

void tst_datelayout::everyDateInputShowsItsLongestDate()
{
    QStringList faults;
    QSet<QString> named;
    const int pages = forEachPage([&](const QString& id, QWidget* page) {
        for (DateInput* date : page->findChildren<DateInput*>()) {
            // Faults are collected rather than asserted here: a QVERIFY would leave just the
            // lambda, and one run can list each cut input on each page.
            if (!date->isVisible())
                continue;
            const QLineEdit* edit = date->lineEdit();
            // Measured with the edit's own font, so the width needed follows whatever SetFont gave
            // the page.
            const QFontMetrics fm(edit->font());
            for (const QString& text : {QStringLiteral("12/31/2026"), QStringLiteral("mm/dd/yyyy")})
                if (fm.horizontalAdvance(text) > test::textRoom(edit))
                    faults << QStringLiteral("%1: '%2' needs %3, has %4")
                                  .arg(where(id, date), text)
                                  .arg(fm.horizontalAdvance(text))
                                  .arg(test::textRoom(edit));
            if (date->dropDownButton()->width() < date->dropDownButton()->sizeHint().width())
                faults << where(id, date) + QStringLiteral(": the button is squeezed");
            // The last part of the id after a dot is compared, or the whole id if it has none. The
            // set holds an id once, however many date inputs its page has.
            if (kNamedPages.contains(id.section(QLatin1Char('.'), -1)))
                named << id;
        }
    });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // Six ids for six named pages: a named page that is missing or shows no date input fails here
    // instead of passing unchecked.
    QCOMPARE(named.size(), kNamedPages.size());
    QVERIFY(pages > 40);
}

void tst_datelayout::labelsStandClearOfTheirNeighbours()
{
    QStringList faults;
    forEachPage([&](const QString& id, QWidget* page) {
        for (QGroupBox* frame : page->findChildren<QGroupBox*>()) {
            QList<QWidget*> shown;
            QList<QLabel*> labels;
            // Direct children share the frame's coordinates, so their geometries can be compared
            // as they stand.
            for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (w->isHidden())
                    continue;
                // Labels with a buddy are checked as captions. Labels without one, and other
                // QFrame descendants, go into neither list.
                if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
                    labels << label;
                else if (!qobject_cast<QLabel*>(w) && !qobject_cast<QFrame*>(w))
                    shown << w;
            }
            // The rectangle offered is ten times the label's height, so a wrapped caption can
            // report its full height: a label of 100 by 20 is measured in 100 by 200, and three
            // lines of 15 give 45, which is more than 20. Without wrapping it is the width that
            // grows.
            for (QLabel* label : std::as_const(labels)) {
                // The whole caption is shown: its lines fit the label.
                const QRect needed = label->fontMetrics().boundingRect(
                    QRect(0, 0, label->width(), 10 * label->height()),
                    label->wordWrap() ? int(Qt::TextWordWrap) : 0, label->text());
                if (needed.width() > label->width() || needed.height() > label->height())
                    faults << where(id, label) + QStringLiteral(": caption cut");
                // Not over an input, and clear of one that ends before it.
                const QRect room = label->geometry().adjusted(-2, 0, 0, 0);
                // With the label's left edge at 100, room starts at 98: an input whose last pixel
                // is 98 touches, one ending at 97 is clear.
                for (QWidget* w : std::as_const(shown))
                    if (room.intersects(w->geometry()))
                        faults << where(id, label) + QStringLiteral(" touches ") + w->objectName();
                for (QLabel* other : std::as_const(labels))
                    if (other != label && label->geometry().intersects(other->geometry()))
                        faults << where(id, label) + QStringLiteral(" covers ") +
                                      other->objectName();
            }
        }
        if (kNamedPages.contains(id.section(QLatin1Char('.'), -1)) &&
            !page->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/%1.png").arg(id)))
            faults << id + QStringLiteral(": no picture");
    });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_datelayout)
#include "tst_datelayout.moc"
