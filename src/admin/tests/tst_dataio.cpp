// The import and export wizard walked as a user walks it, on the engine
// under test.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "admin/frmDataIO.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "platform/WholeFile.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

using namespace qv;
using namespace qv::admin;

// Drives the import and export wizard through its own buttons and lists, then checks the page
// reached, the guide text, the file on disk and the rows stored. init() gives each test a new
// database and level 5; the test builds its wizard into w_ and cleanup() deletes it. Export tests
// start in toTablePage(), which leaves a new wizard on the table list, while import goes from the
// first page straight to page 3. Answers to message boxes are queued in ScriptedMessages before
// the click that raises the box.
class tst_dataio : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        fresh_ = std::make_unique<test::FreshDatabase>();
        SecurityLevel = 5;
    }
    // Runs after a failed test as well. The wizard is deleted while its database still exists, and
    // deleting a null w_ does nothing, so a test that never built a wizard ends cleanly too.
    void cleanup()
    {
        delete w_;
        fresh_.reset();
    }

    // The two missing choices are told one after the other: the first click finds neither Import
    // nor Export chosen, the second finds Import chosen but no format. Both leave the wizard on
    // page 1.
    void theFirstPageWantsAChoice()
    {
        w_ = new frmDataIO;
        QCOMPARE(w_->currentPage(), 1);
        QVERIFY(!w_->action(2)->isEnabled());
        test::ScriptedMessages boxes;
        boxes.answer(vbOK).answer(vbOK);
        w_->cmdAction_Click(1);
        w_->wizardOption(1)->click();
        w_->cmdAction_Click(1);
        QCOMPARE(boxes.texts(), (QStringList{"Please select either Import or Export to continue!",
                                             "Please choose a file format to continue!"}));
        QCOMPARE(boxes.boxes().value(0).title, QStringLiteral("Invalid selection:"));
        QCOMPARE(w_->currentPage(), 1);
        w_->formatOption(1)->click();
        w_->cmdAction_Click(1);
        // Import has no tables to choose, so page 2 is passed over, and going back from page 3
        // lands on page 1 again.
        QCOMPARE(w_->currentPage(), 3);
        QCOMPARE(w_->fileInput(0)->text(), fresh_->folder().path() + "/Import.tab");
        QVERIFY(!w_->action(1)->isEnabled());
        w_->cmdAction_Click(2);
        QCOMPARE(w_->currentPage(), 1);
    }

    void theTablesOnOfferFollowTheLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("tables");
        // The one table between 11 and 12 is security, which the test looks up by name as well as
        // by count.
        QTest::newRow("3") << 3 << 11;
        QTest::newRow("5") << 5 << 12;
    }
    void theTablesOnOfferFollowTheLevel()
    {
        QFETCH(int, level);
        QFETCH(int, tables);
        QV_REQUIRE_DB(fresh_->db());
        // Replaces the level 5 set by init(), and has to come before the wizard is built and fills
        // its table list.
        SecurityLevel = level;
        toTablePage(2);
        QCOMPARE(w_->tableList()->count(), tables);
        QCOMPARE(w_->tableList()->findItems("security", Qt::MatchExactly).size(),
                 level == 5 ? 1 : 0);
    }

    // A round trip through a comma-separated file. Only two columns are chosen, so the city values
    // stay out of the file; the import then adds both rows again under new office numbers, beside
    // the stored ones.
    void chosenFieldsExportAndImportBack()
    {
        QV_REQUIRE_DB(fresh_->db());
        QVERIFY(ExecuteSQL("insert into offices (office, office_name, city) values "
                           "(1, 'O''Brien', 'Cork'), (2, 'North', 'Derry')"));
        toTablePage(2);
        click(w_->tableList(), "offices");
        QVERIFY(w_->fieldList()->count() >= 16);
        QCOMPARE(w_->fieldList()->item(0)->text().toLower(), QStringLiteral("office"));
        click(w_->fieldList(), "office");
        click(w_->fieldList(), "office_name");
        w_->cmdAction_Click(1);
        QCOMPARE(w_->currentPage(), 4);
        const QString file = fresh_->folder().path() + "/Export.csv";
        QCOMPARE(w_->fileInput(1)->text(), file);
        w_->exportButton()->click();
        QCOMPARE(w_->guide(6)->text(), QStringLiteral("Database export completed!"));
        QVERIFY(w_->exportButton()->isEnabled());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        // 44 is the character code of the comma. The line of field names ends with a delimiter
        // too, which the import has to accept without seeing a third, nameless column.
        QVERIFY2(text.startsWith("///offices///Quorvane///44\r\n[F]office,office_name,"),
                 text.constData());

        // The same file, imported: two more offices.
        delete w_;
        w_ = new frmDataIO;
        w_->wizardOption(1)->click();
        w_->formatOption(2)->click();
        w_->cmdAction_Click(1);
        w_->fileInput(0)->setText(file);
        w_->importButton()->click();
        QCOMPARE(w_->guide(7)->text(), QStringLiteral("Database import completed successfully!"));
        // One O'Brien was inserted by the test and one came from the file, which also shows that
        // the apostrophe survived both ways.
        QCOMPARE(GetSingleValue("select count(*) from offices where office_name = 'O''Brien'"),
                 QStringLiteral("2"));
        // A second import of a file that holds a bad line changes nothing.
        f.close();
        // The bad header goes after the good rows, so those rows have already been read when the
        // import meets it. The count must stay at 4 (2 inserted, 2 from the first import), not
        // rise to 6.
        QVERIFY(f.open(QIODevice::Append));
        f.write("///contracts///Quorvane///44\r\n");
        f.close();
        test::ScriptedMessages boxes;
        boxes.answer(vbOK);
        w_->importButton()->click();
        QCOMPARE(w_->guide(7)->text(), QStringLiteral("Database import failed to complete!"));
        QCOMPARE(GetSingleValue("select count(*) from offices"), QStringLiteral("4"));
    }

    // Ticking the box for all tables asks for a Yes and then goes directly to page 4, without a
    // choice of tables or fields.
    void allTablesAtOnce()
    {
        QV_REQUIRE_DB(fresh_->db());
        QVERIFY(ExecuteSQL("insert into offices (office, office_name) values (1, 'A')"));
        QVERIFY(ExecuteSQL("insert into vendors (vendor_number, vendor_name) values (7, 'V')"));
        toTablePage(1);
        test::ScriptedMessages boxes;
        boxes.answer(vbYes);
        w_->allBox(0)->click();
        QCOMPARE(boxes.boxes().value(0).title, QStringLiteral("Full database export:"));
        QCOMPARE(w_->currentPage(), 4);
        const QString file = w_->fileInput(1)->text();
        QVERIFY(file.endsWith("/Export.tab"));
        // Creates the file with no bytes in it; the temporary object closes it at the end of the
        // statement. Even an empty file must bring up the question, and after No its size is still
        // 0.
        QFile(file).open(QIODevice::WriteOnly);
        // An existing file is replaced only after Yes.
        boxes.answer(vbNo);
        w_->exportButton()->click();
        QCOMPARE(QFile(file).size(), 0);
        boxes.answer(vbYes);
        w_->exportButton()->click();
        QCOMPARE(w_->guide(6)->text(), QStringLiteral("Database export completed!"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QList<QByteArray> headers;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("///"))
                headers << line;
        // Tables without rows write no header, so of all the tables on offer just the two filled
        // above appear, vendors ahead of offices. The 9 in the header is the code of the tab.
        QCOMPARE(headers.size(), 2);
        QVERIFY(headers[0].startsWith("///vendors///Quorvane///9"));
        QVERIFY(headers[1].startsWith("///offices///"));
    }

    // A full disk during an export over an older file: the older file keeps
    // every byte, one box names the file, and the export is not reported done.
    void fullDiskKeepsTheOldExport_data()
    {
        QTest::addColumn<qint64>("after");
        QTest::newRow("first table") << qint64(0);
        QTest::newRow("mid-file") << qint64(50);
    }
    void fullDiskKeepsTheOldExport()
    {
        QFETCH(qint64, after);
        QV_REQUIRE_DB(fresh_->db());
        QVERIFY(ExecuteSQL("insert into offices (office, office_name) values (1, 'A')"));
        QVERIFY(ExecuteSQL("insert into vendors (vendor_number, vendor_name) values (7, 'V')"));
        toTablePage(1);
        test::ScriptedMessages boxes;
        boxes.answer(vbYes);
        w_->allBox(0)->click();
        const QString file = w_->fileInput(1)->text();
        const QByteArray old = "///offices///Quorvane///9\r\n[F]office\r\n1\r\n";
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        // Forgets the box answered for the full export, so that the count of 2 below covers just
        // the question about the existing file and the message about the failed write.
        boxes.clear();
        boxes.answer(vbYes).answer(vbOK);
        injectWriteFault(QFileInfo(file).fileName(), after);
        w_->exportButton()->click();
        // Comes before the checks, because a failed check returns at once and would leave the
        // fault set for the tests that follow.
        clearWriteFault();
        QCOMPARE(w_->guide(6)->text(), QStringLiteral("Database export failed!"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), old);
        QCOMPARE(boxes.boxes().size(), 2);
        QCOMPARE(boxes.boxes()[0].title, QStringLiteral("File is not empty!"));
        QVERIFY2(
            boxes.boxes()[1].text.contains(QStringLiteral("The file \"%1\" could not be written")
                                               .arg(QDir::toNativeSeparators(file))),
            qPrintable(boxes.boxes()[1].text));
        // The pattern has a wildcard on both sides and hidden files are included, so a partly
        // written file left beside the export under a longer name would show up here.
        QCOMPARE(
            QDir(QFileInfo(file).path()).entryList({"*Export.tab*"}, QDir::Files | QDir::Hidden),
            QStringList{"Export.tab"});
    }

    // In a data folder whose path holds a dot, as the usual one does
    // (~/.local/share/Quorvane), and that already holds an Export and an
    // Import folder: each side proposes a file, never a folder.
    void aDottedDataFolderProposesFiles()
    {
        QV_REQUIRE_DB(fresh_->db());
        const QString home = fresh_->folder().path() + "/.local/share/Quorvane";
        QVERIFY(QDir().mkpath(home + "/Export"));
        QVERIFY(QDir().mkpath(home + "/Import"));
        QVERIFY(QDir().mkpath(home + "/old.exports"));
        const QByteArray before = qgetenv("QUORVANE_HOME");
        // Set before the wizard is built, since the proposed paths are expected to come from this
        // folder. The guard puts the old value back even when a check fails and returns early.
        qputenv("QUORVANE_HOME", home.toLocal8Bit());
        const auto restore = qScopeGuard([&] { qputenv("QUORVANE_HOME", before); });
        QVERIFY(ExecuteSQL("insert into vendors (vendor_number, vendor_name) values (7, "
                           "'O''Brien')"));

        toTablePage(2);
        click(w_->tableList(), "vendors");
        w_->cmdAction_Click(1);
        QCOMPARE(w_->currentPage(), 4);
        QCOMPARE(w_->fileInput(1)->text(), home + "/Export.csv");
        test::ScriptedMessages boxes;
        w_->exportButton()->click();
        QCOMPARE(w_->guide(6)->text(), QStringLiteral("Database export completed!"));
        // The folder named Export does not count as an existing Export.csv, so no question about
        // replacing a file may appear.
        QVERIFY(boxes.boxes().isEmpty());
        QFile written(home + "/Export.csv");
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().contains("O'Brien"));

        // A folder typed in, even one with a dot in its own name, is where
        // the file goes.
        w_->cmdAction_Click(2);
        // The path is typed while the export page is not showing; going forward again is what
        // turns the folder into a folder plus file name.
        w_->fileInput(1)->setText(home + "/old.exports");
        w_->cmdAction_Click(1);
        QCOMPARE(w_->fileInput(1)->text(), home + "/old.exports/Export.csv");

        delete w_;
        w_ = new frmDataIO;
        w_->wizardOption(1)->click();
        w_->formatOption(2)->click();
        w_->cmdAction_Click(1);
        QCOMPARE(w_->currentPage(), 3);
        QCOMPARE(w_->fileInput(0)->text(), home + "/Import.csv");
    }

private:
    // Format 1 proposes a .tab file and format 2 a .csv file. It overwrites w_ without deleting
    // what was there, so a test that already has a wizard must delete it first.
    void toTablePage(int format)
    {
        w_ = new frmDataIO;
        w_->wizardOption(2)->click();
        w_->formatOption(format)->click();
        w_->cmdAction_Click(1);
        QCOMPARE(w_->currentPage(), 2);
    }
    // Names are compared without regard to case, as the engines may spell them differently. Qt
    // does not emit itemClicked for a selection made in code, so the signal is emitted by hand to
    // reach the wizard's handlers.
    void click(QListWidget* list, const QString& text)
    {
        QListWidgetItem* item = nullptr;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().compare(text, Qt::CaseInsensitive) == 0)
                item = list->item(i);
        QVERIFY2(item, qPrintable(text));
        list->setCurrentItem(item);
        item->setSelected(true);
        emit list->itemClicked(item);
    }

    std::unique_ptr<test::FreshDatabase> fresh_;
    // A QPointer turns null when its wizard is deleted, so a test may delete w_ halfway and
    // cleanup() will not delete it a second time.
    QPointer<frmDataIO> w_;
};

// Supplies main() with an application object, which the widgets need. The moc file is included
// below because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(tst_dataio)
#include "tst_dataio.moc"
