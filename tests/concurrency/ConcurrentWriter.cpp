// One user of a shared database, as a separate program: it opens its own
// connection and saves records through the record windows, as a person at
// another desk would. The concurrency test starts several at once.
//
//   qv_concurrent_writer actions <contract> <count> <tag>
//   qv_concurrent_writer payments <contract> <count> <tag>
//   qv_concurrent_writer renumber <contract> <other number> <times>
//   qv_concurrent_writer delete <contract>
//
// The engine and database come from the environment (QUORVANE_TEST_ENGINE,
// QUORVANE_HOME for the embedded file, QV_WRITER_CONNECT for a server). Each
// outcome is one line on standard output:
//   stored <key> <text>         a record the window reported as saved
//   failed <n> <box texts>      a save that did not go through
//   renumber changed|refused|failed
//   delete deleted|failed
// Writers create the file "writing" in the program folder after their first
// save: the renumber and the delete wait for it, so that they race the
// writers rather than run before them.

#include "ScriptedMessages.h"
#include "contracts/ContractOperations.h"
#include "contracts/financials/frmContractFinancial.h"
#include "contracts/ops/ContractOps.h"
#include "contracts/window/frmContracts.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "platform/ProgramFolder.h"
#include "records/RecordPage.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cstdio>

using namespace qv;

namespace
{

// Records every box and answers No (or OK): nobody sits at this desk.
class Boxes : public test::ScriptedMessages
{
public:
    int msgBox(const QString& text, int style, const QString&) override
    {
        seen << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return (style & 7) == vbOKOnly ? vbOK : vbNo;
    }
    QStringList seen;
};

void say(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

QString startMark()
{
    return ProgramPath(QStringLiteral("writing"));
}

void waitForWriters()
{
    const QDeadlineTimer deadline(30000);
    while (!QFile::exists(startMark()) && !deadline.hasExpired())
        QThread::msleep(5);
}

// Adds `count` records on one page of a record window, one save each.
int write(records::RecordWindow& window, int frameType, int input, int count, const QString& tag,
          Boxes& boxes)
{
    int failures = 0;
    for (int i = 1; i <= count; ++i) {
        if (i == 1)
            window.tbrHeader_ButtonClick(frameType);
        else
            window.cmdAdd_Click();
        auto* page = qobject_cast<records::RecordPage*>(window.page());
        if (!page || window.currentFrameType() != frameType) {
            say(QStringLiteral("failed %1 the page did not open").arg(i));
            return failures + 1;
        }
        const QString text = QStringLiteral("%1#%2").arg(tag).arg(i);
        page->setInputText({records::InputKind::Text, input}, text);
        boxes.seen.clear();
        window.cmdModify_click();
        if (window.isChanged() || !boxes.seen.isEmpty()) {
            ++failures;
            say(QStringLiteral("failed %1 %2").arg(i).arg(boxes.seen.join(QLatin1String(" | "))));
            window.setChanged(false);
        } else {
            say(QStringLiteral("stored %1 %2").arg(page->KeyText(), text));
        }
        if (i == 1) {
            QFile mark(startMark());
            mark.open(QIODevice::WriteOnly);
        }
    }
    return failures;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fputs("usage: qv_concurrent_writer actions|payments|renumber|delete <contract> ...\n",
                   stderr);
        return 2;
    }
    const QString role = args.at(0);
    const QString contract = args.at(1);

    ResetGlobals();
    CurrentUserID = QStringLiteral("writer");
    SecurityLevel = 5;
    AuditEnabled = true;
    SavePrompt = false;
    const bool server = qEnvironmentVariable("QUORVANE_TEST_ENGINE") == QLatin1String("postgres");
    DBType = server ? 2 : 1;
    ConnectString = server ? qEnvironmentVariable("QV_WRITER_CONNECT") : kDefaultConnectString;
    std::int32_t type = DBType;
    Boxes boxes;
    if (Connect(type, QString(), QString()) != 1) {
        say(QStringLiteral("failed 0 no connection: ") + boxes.seen.join(QLatin1String(" | ")));
        return 1;
    }
    RegisterContractWindow();
    RegisterFinancialWindow();
    InstallContractOperations();

    int failures = 0;
    if (role == QLatin1String("actions") || role == QLatin1String("payments")) {
        const int count = args.value(2).toInt();
        const QString tag = args.value(3);
        const bool actions = role == QLatin1String("actions");
        std::unique_ptr<records::RecordWindow> window;
        if (actions)
            window = std::make_unique<frmContracts>();
        else
            window = std::make_unique<frmContractFinancial>();
        window->resize(900, 600);
        window->show();
        if (!window->GetRecord(contract)) {
            say(QStringLiteral("failed 0 the contract did not open"));
            return 1;
        }
        // Actions: page 4, the action text; payments: page 2, "Payment For".
        failures = write(*window, actions ? 4 : 2, 1, count, tag, boxes);
        window->setChanged(false);
    } else if (role == QLatin1String("renumber")) {
        const QString other = args.value(2);
        const int times = args.value(3).toInt();
        waitForWriters();
        QString from = contract;
        QString to = other;
        for (int i = 0; i < times; ++i) {
            const auto outcome = contractops::ChangeContractNumber(from, to, [](const QString&) {});
            if (outcome == contractops::NumberChange::Changed) {
                say(QStringLiteral("renumber changed"));
                std::swap(from, to);
            } else {
                ++failures;
                say(QStringLiteral("renumber %1 %2")
                        .arg(outcome == contractops::NumberChange::Refused ? "refused" : "failed",
                             boxes.seen.join(QLatin1String(" | "))));
            }
        }
    } else if (role == QLatin1String("delete")) {
        waitForWriters();
        if (contractops::DeleteContract(contract, [](const QString&) {})) {
            say(QStringLiteral("delete deleted"));
        } else {
            ++failures;
            say(QStringLiteral("delete failed ") + boxes.seen.join(QLatin1String(" | ")));
        }
    } else {
        std::fputs("unknown role\n", stderr);
        return 2;
    }
    Disconnect();
    return failures == 0 ? 0 : 1;
}
