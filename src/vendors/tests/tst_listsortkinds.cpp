#include "clients/ClientLists.h"
#include "contracts/financials/FinancialCategories.h"
#include "records/ListPage.h"
#include "vendors/VendorLists.h"

#include <QApplication>
#include <QTest>

using namespace qv;
using records::ListColumn;

// The record windows' lists hold the texts they show. Clicking the header
// of a date or amount column must order the rows by the date or amount, as
// the list page's model gets the columns: a column sorted as text would put
// 01/15/2025 before 02/02/2021 and $10.00 before $2.00.
class tst_ListSortKinds : public QObject
{
    Q_OBJECT

private slots:
    void datesAndAmountsSortByValue_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("ascending");
        const QStringList dates{"", "02/02/2021", "12/31/2024", "01/15/2025"};
        QTest::newRow("vendors' Last Review") << "vendors"
                                              << "Last Review" << dates;
        QTest::newRow("vendors' Next Review") << "vendors"
                                              << "Next Review" << dates;
        QTest::newRow("a vendor contact's Last Contact") << "vendor contacts"
                                                         << "Last Contact" << dates;
        QTest::newRow("clients' Status Date") << "clients"
                                              << "Status Date" << dates;
        QTest::newRow("payments' Payment Date") << "payments"
                                                << "Payment Date" << dates;
        QTest::newRow("payments' Payment Amount")
            << "payments"
            << "Payment Amount"
            << QStringList{"($5.00)", "$2.00", "$10.00", "$100.00", "$1,234.50"};
    }
    void datesAndAmountsSortByValue()
    {
        QFETCH(QString, list);
        QFETCH(QString, caption);
        QFETCH(QStringList, ascending);
        std::vector<ListColumn> columns;
        if (list == QLatin1String("vendors"))
            columns = VendorList().columns;
        else if (list == QLatin1String("vendor contacts"))
            columns = VendorCategory(1).columns;
        else if (list == QLatin1String("clients"))
            columns = ClientList().columns;
        else
            columns = FinancialCategory(2).columns;
        int column = -1;
        for (int i = 0; i < int(columns.size()); ++i)
            if (columns[std::size_t(i)].caption == caption)
                column = i;
        QVERIFY2(column >= 0, qPrintable(caption));

        RowListModel model;
        model.setColumns(records::RowListColumns(columns));
        // The rows arrive in text order: a sort by text would keep it.
        QStringList byText = ascending;
        byText.sort();
        std::vector<RowListRow> rows;
        for (const QString& text : byText) {
            RowListRow row{text, {}, -1};
            row.cells.resize(columns.size());
            row.cells.set(std::size_t(column), text.isEmpty() ? QVariant() : QVariant(text));
            rows.push_back(std::move(row));
        }
        model.setRows(std::move(rows));
        model.sort(column, Qt::AscendingOrder);
        QStringList keys;
        for (int i = 0; i < model.size(); ++i)
            keys << model.key(i);
        QCOMPARE(keys, ascending);
    }

    // Names and the like still sort as the list control sorts texts.
    void textColumnsStayText()
    {
        const std::vector<ListColumn> columns = VendorList().columns;
        QCOMPARE(columns.front().caption, QStringLiteral("Vendor Name"));
        QCOMPARE(records::RowListColumns(columns).front().sortAs, SortAs::TextNoCase);
    }
};

QTEST_MAIN(tst_ListSortKinds)
#include "tst_listsortkinds.moc"
