#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace qv
{

// The font types an enumeration reports, numbered as the font-type bits of
// the platform: 4 a scalable (TrueType) family, 1 a raster family.
enum FontFamilyType : std::int16_t { RasterFontType = 1, TrueTypeFontType = 4 };

// One installed font family as the enumeration reports it.
struct FontFamily {
    QString faceName;
    std::int16_t fontType = TrueTypeFontType;
};

// The only families the user may choose for the program's fonts, in this
// order: "Courier", "Courier New", "Arial", "MS Serif", "MS Sans Serif",
// "Tahoma".
const QStringList& OfferedFontFamilies();

// Called once for every installed family: adds its face name to `list` when
// its type is the one RequestedFontType asks for and the name is exactly (case
// counts) one of the offered families. Answers 1 to go on with the
// enumeration, 0 to stop it (after a report, "EnumFontFamTypeProc").
int EnumFontFamTypeProc(const FontFamily& family, QStringList& list);

// Hands every installed family, in the order of InstalledFontFamilies, to
// EnumFontFamTypeProc until it answers 0.
void EnumFontFamilies(QStringList& list);

// The installed families, sorted by name. An offered family that is not
// installed under its own name but through a metric-compatible stand-in (the
// Liberation fonts for "Arial" and "Courier New") is listed under the offered
// name with the stand-in's type, since the font system gives that stand-in
// whenever the offered name is asked for.
QList<FontFamily> InstalledFontFamilies();

// Replaces the installed families with a fixed list (tests); an empty
// function restores the real ones.
using FontFamilySource = std::function<QList<FontFamily>()>;
void setFontFamilySource(FontFamilySource source);

} // namespace qv
