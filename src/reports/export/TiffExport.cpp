/*
 * Paints the pages of a report document as 8-bit grey images and writes them through libtiff, one
 * directory per page, into a staged temporary file. The ok flag gathers the results of the
 * scanlines, the directories and the last flush, and the first failure ends both loops. The commit
 * takes that flag once the handle is closed, and a failure is raised as an error that names the
 * path.
 */
#include "ReportExport.h"

#include "core/ErrorHandler.h"
#include "platform/WholeFile.h"
#include "reports/engine/ReportPainter.h"

#include <QFile>
#include <tiffio.h>

namespace qv::reports
{

void WriteTiff(const Document& doc, const QString& path, double dotsPerInch)
{
    // The pages go to a temporary file that takes the name only when
    // the library finished it.
    StagedFile out(path);
    if (out.tempPath().isEmpty())
        Raise(kWriteFailureError, QStringLiteral("Quorvane"),
              WriteFailureText(path, out.errorString()));
    TIFF* tif = TIFFOpen(QFile::encodeName(out.tempPath()).constData(), "w");
    if (!tif)
        Raise(kWriteFailureError, QStringLiteral("Quorvane"),
              WriteFailureText(path, QStringLiteral("the image file could not be made")));
    bool ok = true;
    for (int p = 0; p < doc.pages.size() && ok; ++p) {
        const QImage page = RenderPage(doc, p, dotsPerInch, QImage::Format_RGB32)
                                .convertToFormat(QImage::Format_Grayscale8);
        // TIFFWriteDirectory starts the next page with default tags, so they are set again for
        // every page, ahead of its first scanline.
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(page.width()));
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(page.height()));
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(64));
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(dotsPerInch));
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(dotsPerInch));
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        // Pages count from 0 here: the first of three is stored as 0 of 3.
        TIFFSetField(tif, TIFFTAG_PAGENUMBER, uint16_t(p), uint16_t(doc.pages.size()));
        // Rows go out one by one because QImage pads a scan line to a multiple of four bytes,
        // while libtiff reads just the page's width in bytes.
        for (int y = 0; y < page.height() && ok; ++y)
            ok = TIFFWriteScanline(tif, const_cast<uchar*>(page.constScanLine(y)), uint32_t(y),
                                   0) >= 0;
        ok = ok && TIFFWriteDirectory(tif);
    }
    // Closing writes what is still buffered; a failure there shows in the
    // library's error flag.
    ok = TIFFFlush(tif) && ok;
    TIFFClose(tif);
    if (!out.commit(ok, QStringLiteral("the image could not be written")))
        Raise(kWriteFailureError, QStringLiteral("Quorvane"),
              WriteFailureText(path, out.errorString()));
}

} // namespace qv::reports
