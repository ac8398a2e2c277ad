#pragma once

#include "reports/engine/ReportDocument.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace qv::reports
{

// The preview of one report: a child window of the main window showing the
// pages as printed, with page navigation, zoom and Print. One per report:
// running the report again replaces its pages.
class ReportPreview : public QWidget
{
    Q_OBJECT

public:
    // The open preview of a report (by its layout's name), or nullptr.
    static ReportPreview* find(const QString& report);
    // Shows a report's pages in its preview (an open one is reused) as the
    // front child window of the main window.
    static ReportPreview* show(const QString& report, const QString& caption, Document doc);

    const Document& document() const { return doc_; }
    int page() const { return page_; }
    void setPage(int page);
    // Zoom in percent of the printed size; 0 fits the page's width.
    void setZoom(int percent);
    int zoom() const { return zoom_; }
    // The print dialog (through the message service), then every page to
    // the printer.
    bool print();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ReportPreview();
    void setDocument(Document doc);
    void render();

    Document doc_;
    int page_ = 0;
    int zoom_ = 0;
    QLabel* image_ = nullptr;
    QLabel* pageText_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QList<QPushButton*> buttons_;
};

} // namespace qv::reports
