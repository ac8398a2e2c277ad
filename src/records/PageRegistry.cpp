/*
 * Maps class identifiers to factories that build pages. A page given as a description is stored
 * first, then registered through the same path as a hand-written one, with a factory that reads
 * the stored copy. Creation therefore needs only the factory table, while the description table
 * also serves look-ups.
 */
#include "PageRegistry.h"

#include "ListPage.h"
#include "RecordPage.h"

#include <QHash>
#include <map>

namespace qv::records
{

namespace
{

QHash<QString, PageFactory>& factories()
{
    static QHash<QString, PageFactory> map = [] {
        QHash<QString, PageFactory> m;
        m.insert(QStringLiteral("Quorvane.ctlLV"),
                 [](QWidget* parent) -> PageControl* { return new ListPage(parent); });
        return m;
    }();
    return map;
}

// Kept in a map so references stay valid while others are added.
std::map<QString, PageDescription>& descriptions()
{
    static std::map<QString, PageDescription> map;
    return map;
}

} // namespace

void RegisterPage(const QString& classId, PageFactory factory)
{
    factories().insert(classId, std::move(factory));
}

void RegisterPageDescription(const PageDescription& description)
{
    const QString id = description.classId();
    // Registering the same identifier again assigns into the existing map element, so factories
    // already holding its address see the new description.
    descriptions()[id] = description;
    const PageDescription* kept = &descriptions()[id];
    RegisterPage(id,
                 [kept](QWidget* parent) -> PageControl* { return new RecordPage(*kept, parent); });
}

bool IsPageRegistered(const QString& classId)
{
    return factories().contains(classId);
}

PageControl* CreatePage(const QString& classId, QWidget* parent)
{
    const auto it = factories().constFind(classId);
    // An entry holding an empty factory counts as no page, since calling it would throw.
    if (it == factories().constEnd() || !*it)
        return nullptr;
    return (*it)(parent);
}

const PageDescription* PageDescriptionOf(const QString& classId)
{
    const auto it = descriptions().find(classId);
    return it == descriptions().end() ? nullptr : &it->second;
}

QStringList DescribedPages()
{
    QStringList ids;
    for (const auto& [id, description] : descriptions())
        ids << id;
    return ids;
}

QStringList RegisteredPages()
{
    // The hash yields its keys in no fixed order, so they are sorted here.
    QStringList ids = factories().keys();
    ids.sort();
    return ids;
}

} // namespace qv::records
