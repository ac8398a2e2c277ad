// The fonts and colours pages of the options dialog.
#include "FontFamilies.h"
#include "OptionsSupport.h"
#include "SampleBox.h"
#include "frmOptions.h"

#include "core/ErrorHandler.h"
#include "toolkit/clsDIALOGS.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace qv
{

namespace
{

// Keeps the font list, the style and size controls, the colour swatches and the sample picture in
// step with DialogFonts, the working copy of the three fonts. A handler first puts the new value
// into a label, or into StyleIndex, and then calls UpdateSample, which reads it from there,
// changes the sample and stores it in the record chosen in cboChoice. Colours skip UpdateSample
// and go straight to the record and the swatches. Nothing here touches the global settings.
constexpr int kInvalidPropertyValue = 380;
constexpr int kIndexOutOfBounds = 35600;

// The two small pictures of the family list: a scalable family and a raster
// one.
QIcon familyIcon(bool trueType)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(trueType ? QColor(0, 0, 160) : QColor(96, 96, 96));
    p.drawRect(1, 1, 13, 13);
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter,
               trueType ? QStringLiteral("T") : QStringLiteral("A"));
    return QIcon(pm);
}

// Restores the pointer however the listing ends.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void frmOptions::showFontName(const QString& name)
{
    // The label keeps a blank after the name; every reader trims it.
    lblFontName->setText(name + QLatin1Char(' '));
}

void frmOptions::PrepareFontListing()
{
    ErrorScope es(QStringLiteral("frmOptions-PrepareFontListing"));
    const WaitCursor wait;
    try {
        es.at(10);
        // The list is filled in two passes. RequestedFontType is set before each enumeration, and
        // List1 is emptied each time so that the scalable families are not added again with the
        // raster picture.
        List1.clear();
        RequestedFontType = TrueTypeFontType;
        EnumFontFamilies(List1);
        es.at(20);
        lvFonts->clear();
        // Built once, on the first listing and not at program start, because a QPixmap needs the
        // running application object.
        static const QIcon trueType = familyIcon(true);
        static const QIcon raster = familyIcon(false);
        for (const QString& name : List1)
            lvFonts->addItem(new QListWidgetItem(trueType, name));
        es.at(30);
        List1.clear();
        RequestedFontType = RasterFontType;
        EnumFontFamilies(List1);
        for (const QString& name : List1)
            lvFonts->addItem(new QListWidgetItem(raster, name));
        es.at(40);
        // Scalable families were added first, so the first entry is one of them unless there are
        // none. An empty list raises, which is reported below and leaves the labels and the sample
        // alone.
        QListWidgetItem* first = lvFonts->item(0);
        if (!first)
            Raise(kIndexOutOfBounds, QStringLiteral("lvFonts"),
                  QStringLiteral("None of the offered font families is installed."));
        showFontName(first->text());
        lvFonts->setCurrentItem(first);
        es.at(50);
        lblFontSize->setText(QString::number(sldSize->value()));
        selectStyle(0);
        QFont sample(first->text().trimmed());
        sample.setPointSize(sldSize->value());
        sample.setBold(false);
        sample.setItalic(false);
        // The sample needs its full font before UpdateSample runs, since that call changes one
        // property and takes the others from the font already set.
        picSample->setSampleFont(sample);
        // This also stores the first family's name in the record chosen in cboChoice, so a saved
        // font has to be shown after the listing, not before it.
        UpdateSample(QStringLiteral("Name"));
    } catch (...) {
        es.report();
    }
}

void frmOptions::ShowCurrent(std::int16_t item)
{
    ErrorScope es(QStringLiteral("frmOptions-ShowCurrent"));
    try {
        es.at(10);
        // The index is checked by at(): a negative item turns into a huge unsigned number, throws,
        // and is reported without changing the page. It should match cboChoice, because the
        // UpdateSample calls below write to the record chosen there.
        const FontSetting& record = DialogFonts.at(std::size_t(item));
        QListWidgetItem* entry = nullptr;
        for (int i = 0; i < lvFonts->count() && !entry; ++i) {
            if (lvFonts->item(i)->text().compare(record.FontName, Qt::CaseInsensitive) == 0)
                entry = lvFonts->item(i);
        }
        // A family that is not offered leaves the page as it was.
        if (!entry)
            return;
        es.at(20);
        lvFonts->scrollToItem(entry);
        showFontName(entry->text());
        UpdateSample(QStringLiteral("Name"));
        es.at(30);
        const int size = DialogFonts.at(std::size_t(item)).FontSize;
        // QSlider would quietly pull an outside value to its nearest end, and the label and record
        // would follow it. Raising keeps the stored size, though the name has already been shown
        // by then.
        if (size < sldSize->minimum() || size > sldSize->maximum())
            Raise(kInvalidPropertyValue, QStringLiteral("sldSize"),
                  QStringLiteral("Invalid property value"));
        sldSize->setValue(size);
        // The label has to be set before the call below, which takes the size from the label and
        // not from the slider.
        lblFontSize->setText(QString::number(sldSize->value()));
        UpdateSample(QStringLiteral("Size"));
        es.at(40);
        const FontSetting& shown = DialogFonts.at(std::size_t(item));
        // Numbers the styles 0 regular, 1 italic, 2 bold, 3 bold italic, in the order of the style
        // buttons; bold without italic gives 2. UpdateSample turns the number back into the two
        // flags.
        const int styleIndex =
            shown.FontBold ? (shown.FontItalic ? 3 : 2) : (shown.FontItalic ? 1 : 0);
        selectStyle(styleIndex);
        es.at(50);
        setFontSwatch(DialogFonts.at(std::size_t(item)).FontColor);
        lvFonts->setCurrentItem(entry);
        enableApply();
    } catch (...) {
        es.report();
    }
}

void frmOptions::UpdateSample(const QString& what)
{
    ErrorScope es(QStringLiteral("frmOptions-UpdateSample"));
    // Each step goes on after a reported failure of the one before.
    auto step = [&es](int line, const auto& body) {
        try {
            es.at(line);
            body();
        } catch (...) {
            es.report();
        }
    };
    step(10, [this] { picSample->clear(); });
    step(20, [this, &what] {
        // With nothing chosen the index is -1, at() throws, and neither record nor sample changes.
        FontSetting& record = DialogFonts.at(std::size_t(cboChoice->currentIndex()));
        QFont sample = picSample->sampleFont();
        if (what == QLatin1String("Name")) {
            const QString name = lblFontName->text().trimmed();
            sample.setFamily(name);
            record.FontName = name;
        } else if (what == QLatin1String("Size")) {
            bool ok = false;
            const int size = lblFontSize->text().toInt(&ok);
            // The upper limit is the largest value the 16-bit FontSize can hold. The check comes
            // before both assignments, so a bad size leaves sample and record agreeing on the old
            // one.
            if (!ok || size < 1 || size > 32767)
                RaiseTypeMismatch();
            sample.setPointSize(size);
            record.FontSize = std::int16_t(size);
        } else if (what == QLatin1String("Style")) {
            // Reverses the numbering of ShowCurrent: 2 and 3 are bold, 1 and 3 are italic, so 3
            // sets both.
            const bool bold = StyleIndex >= 2;
            const bool italic = StyleIndex == 1 || StyleIndex == 3;
            sample.setBold(bold);
            sample.setItalic(italic);
            record.FontBold = bold;
            record.FontItalic = italic;
        } else {
            // Leaves this step alone, not the method; the drawing below still takes place for an
            // unknown word.
            return;
        }
        picSample->setSampleFont(sample);
    });
    step(30, [this] { picSample->draw(); });
}

void frmOptions::optStyle_Click(int index)
{
    ErrorScope es(QStringLiteral("frmOptions-optStyle_Click"));
    try {
        es.at(10);
        static const char* const names[] = {" Regular", " Italic", " Bold", " Bold Italic"};
        // The mask keeps the lookup inside the four names.
        lblFontStyle->setText(QString::fromLatin1(names[index & 3]));
        // Must be set before UpdateSample, which works out bold and italic from StyleIndex.
        StyleIndex = index;
        es.at(20);
        UpdateSample(QStringLiteral("Style"));
        enableApply();
    } catch (...) {
        es.report();
    }
}

void frmOptions::lvFonts_ItemClick(QListWidgetItem* item)
{
    if (!item)
        return;
    showFontName(item->text());
    UpdateSample(QStringLiteral("Name"));
    enableApply();
}

void frmOptions::sldSize_Change()
{
    // Runs for each new slider value, so the sample follows the movement. UpdateSample reads this
    // label, which is why it is written first.
    lblFontSize->setText(QString::number(sldSize->value()));
    UpdateSample(QStringLiteral("Size"));
}

void frmOptions::sldSize_MouseUp()
{
    if (picSample->isVisible())
        picSample->setFocus();
    // The size is already in the record through sldSize_Change; what remains is to enable Apply.
    enableApply();
}

void frmOptions::cmdColor_Click()
{
    ErrorScope es(QStringLiteral("frmOptions-cmdColor_Click"));
    try {
        es.at(10);
        clsDIALOGS* dialogs = RequireDialogs();
        dialogs->setLngHWnd(this);
        es.at(20);
        // The result is wider than a colour, so a negative value can mean that none was chosen
        // without clashing with any 32-bit colour.
        const std::int64_t chosen = dialogs->lngChooseColor(cmdColorValue_);
        if (chosen < 0)
            return;
        es.at(30);
        const auto color = std::uint32_t(chosen);
        const int item = cboChoice->currentIndex();
        setFontSwatch(color);
        // The font colours sit behind the two window colours, so font 1 uses swatch 3. Button,
        // swatch and record are set together to keep both pages showing the same colour.
        setSwatch(item + 2, color);
        DialogFonts.at(std::size_t(item)).FontColor = color;
        enableApply();
    } catch (...) {
        es.report();
    }
}

void frmOptions::cmdColSelect_Click(int index)
{
    ErrorScope es(QStringLiteral("frmOptions-cmdColSelect_Click"));
    try {
        es.at(10);
        clsDIALOGS* dialogs = RequireDialogs();
        dialogs->setLngHWnd(this);
        es.at(20);
        const std::int64_t chosen = dialogs->lngChooseColor(swatchColor(index));
        if (chosen < 0)
            return;
        es.at(30);
        const auto color = std::uint32_t(chosen);
        setSwatch(index, color);
        // Swatches 0 and 1 are window colours and have no font record; ApplyOptions reads them
        // directly. From 2 on the offset is taken off again, so swatch 4 changes font 2.
        if (index >= 2) {
            DialogFonts.at(std::size_t(index - 2)).FontColor = color;
            // The colour button on the fonts page shows the chosen font, so it changes only when
            // that is the font just recoloured.
            if (cboChoice->currentIndex() == index - 2)
                setFontSwatch(color);
        }
        enableApply();
    } catch (...) {
        es.report();
    }
}

} // namespace qv
