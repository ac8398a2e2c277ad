/*
 * Turns the fonts that Qt reports into a sorted list of families with a type number, then filters
 * that list down to the offered names. EnumFontFamilies takes the list from InstalledFontFamilies
 * and passes each entry to EnumFontFamTypeProc, which appends matches to the caller's list and can
 * end the walk. A replacement source, held in one function-local static, takes the place of the Qt
 * query while it is set.
 */
#include "FontFamilies.h"

#include "core/ErrorHandler.h"
#include "core/Globals.h"

#include <QFontDatabase>
#include <algorithm>

namespace qv
{

namespace
{

FontFamilySource& source()
{
    // Built on first use, so a source can be set even while other static objects are still being
    // initialised.
    static FontFamilySource s;
    return s;
}

// Metric-compatible families that stand in for an offered family that is not
// installed under its own name.
struct StandIn {
    const char* offered;
    std::initializer_list<const char*> families;
};

const StandIn kStandIns[] = {
    {"Arial", {"Liberation Sans", "Arimo"}},
    {"Courier New", {"Liberation Mono", "Cousine"}},
};

std::int16_t typeOf(const QString& family)
{
    return QFontDatabase::isSmoothlyScalable(family) ? TrueTypeFontType : RasterFontType;
}

} // namespace

const QStringList& OfferedFontFamilies()
{
    static const QStringList names = {
        QStringLiteral("Courier"),  QStringLiteral("Courier New"),   QStringLiteral("Arial"),
        QStringLiteral("MS Serif"), QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"),
    };
    return names;
}

int EnumFontFamTypeProc(const FontFamily& family, QStringList& list)
{
    ErrorScope es(QStringLiteral("EnumFontFamTypeProc"));
    try {
        es.at(10);
        if (family.fontType == RequestedFontType) {
            es.at(20);
            for (const QString& offered : OfferedFontFamilies()) {
                if (family.faceName == offered)
                    list.append(family.faceName);
            }
        }
        return 1;
    } catch (...) {
        es.report();
        return 0;
    }
}

void EnumFontFamilies(QStringList& list)
{
    for (const FontFamily& family : InstalledFontFamilies()) {
        if (EnumFontFamTypeProc(family, list) == 0)
            return;
    }
}

QList<FontFamily> InstalledFontFamilies()
{
    if (source())
        return source()();
    QList<FontFamily> out;
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : installed)
        out.append({family, typeOf(family)});
    for (const StandIn& s : kStandIns) {
        const QString offered = QString::fromLatin1(s.offered);
        if (installed.contains(offered))
            continue;
        for (const char* f : s.families) {
            const QString family = QString::fromLatin1(f);
            if (installed.contains(family)) {
                out.append({offered, typeOf(family)});
                break;
            }
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const FontFamily& a, const FontFamily& b) {
        return a.faceName.compare(b.faceName, Qt::CaseInsensitive) < 0;
    });
    return out;
}

void setFontFamilySource(FontFamilySource s)
{
    source() = std::move(s);
}

} // namespace qv
