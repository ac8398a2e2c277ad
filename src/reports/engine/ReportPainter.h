#pragma once

#include "ReportDocument.h"

#include <QImage>
#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace qv::reports
{

// The one painter of laid-out pages, for the preview, the printer, PDF and
// TIFF. The painter's coordinates must be twips of the page (see
// PaintScale).
void PaintPage(QPainter& painter, const Document& doc, int page);

// Sets a painter up so that one unit is one twip on a device of this many
// dots per inch.
void PaintScale(QPainter& painter, double dotsPerInch);

// A page as an image of this resolution (white paper).
QImage RenderPage(const Document& doc, int page, double dotsPerInch,
                  QImage::Format format = QImage::Format_RGB32);

// Paints every page onto a paged device (a PDF writer or a printer) whose
// page size and orientation have been set; false when it cannot paint.
bool PaintDocument(const Document& doc, QPagedPaintDevice& device, double dotsPerInch);

} // namespace qv::reports
