/*
 * Passes requests about a record on to an open window, known only as a QWidget, when its class
 * also derives from RecordWindowCalls. The base class bodies are the answers of a window that
 * overrides nothing. OpenRecordWindow joins the steps: it loads a window by name, asks it for the
 * record and, on a refusal, puts the window back as it was before the message is shown. The
 * registered navigation tree is kept here too, as one pointer shared by its setter and getter.
 */
#include "WindowCalls.h"

#include "WindowLoader.h"
#include "platform/MessageService.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace qv
{

std::optional<bool> RecordWindowCalls::getRecord(const QString&, bool)
{
    return std::nullopt;
}

std::optional<bool> RecordWindowCalls::viewRecord(const QString&, int)
{
    return std::nullopt;
}

std::optional<bool> RecordWindowCalls::parseKey(const QString&)
{
    return std::nullopt;
}

bool RecordWindowCalls::addNew()
{
    return false;
}

bool RecordWindowCalls::create()
{
    return false;
}

namespace
{

RecordWindowCalls* callsOf(QWidget* window)
{
    // The cast gives null for a null window as well, so callers need only one check.
    return dynamic_cast<RecordWindowCalls*>(window);
}

MainTreeNodes*& mainTree()
{
    static MainTreeNodes* tree = nullptr;
    return tree;
}

} // namespace

namespace recordwindow
{

std::optional<bool> GetRecord(QWidget* window, const QString& key, bool appendNodeKey)
{
    RecordWindowCalls* calls = callsOf(window);
    return calls ? calls->getRecord(key, appendNodeKey) : std::nullopt;
}

void SayRecordRefused(QWidget* window)
{
    if (RecordWindowCalls* calls = callsOf(window); calls && calls->refusalSaid())
        return;
    MsgBox(QStringLiteral("Unable to retrieve record. You do not have rights to see this record."),
           vbInformation | vbOKOnly, QStringLiteral("Permission Denied"));
}

std::optional<bool> GetRecordOrSayRefused(QWidget* window, const QString& key, bool appendNodeKey)
{
    const std::optional<bool> answer = GetRecord(window, key, appendNodeKey);
    // An empty optional does not equal false, so a window that cannot be asked brings up no
    // message.
    if (answer == false)
        SayRecordRefused(window);
    return answer;
}

std::optional<bool> OpenRecordWindow(const QString& name, const QString& key, bool appendNodeKey)
{
    // Noted before LoadForm, which loads and shows the window and so wipes out both facts.
    QWidget* before = FindOpenForm(name);
    const bool wasLoaded = before != nullptr;
    const bool wasShown = before && before->isVisible();
    if (LoadForm(name, true) != 1)
        return std::nullopt;
    // Guarded because the window may be destroyed while it answers; the pointer then turns null.
    QPointer<QWidget> window = FindOpenForm(name);
    const std::optional<bool> answer = GetRecord(window, key, appendNodeKey);
    if (answer != false)
        return answer;
    // Read before the window may go: whether it has said why itself.
    RecordWindowCalls* calls = callsOf(window);
    const bool said = calls && calls->refusalSaid();
    if (window && !wasShown) {
        if (wasLoaded) {
            window->hide();
        } else if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
            sub->close();
        } else {
            window->close();
        }
        // LoadForm refreshed the tabs while the window was still showing.
        RefreshTabs();
    }
    if (!said)
        SayRecordRefused(nullptr);
    return answer;
}

std::optional<bool> ViewRecord(QWidget* window, const QString& key, int frameType)
{
    RecordWindowCalls* calls = callsOf(window);
    return calls ? calls->viewRecord(key, frameType) : std::nullopt;
}

std::optional<bool> ParseKey(QWidget* window, const QString& codeAndKey)
{
    RecordWindowCalls* calls = callsOf(window);
    return calls ? calls->parseKey(codeAndKey) : std::nullopt;
}

bool cmdAdd_Click(QWidget* window)
{
    RecordWindowCalls* calls = callsOf(window);
    return calls && calls->addNew();
}

bool Create(QWidget* window)
{
    RecordWindowCalls* calls = callsOf(window);
    return calls && calls->create();
}

} // namespace recordwindow

void SetMainTree(MainTreeNodes* tree)
{
    // Only the pointer is kept; ownership stays with the caller, and null unregisters the tree.
    mainTree() = tree;
}

MainTreeNodes* RegisteredMainTree()
{
    return mainTree();
}

} // namespace qv
