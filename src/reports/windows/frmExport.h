#pragma once

#include "reports/engine/ReportDocument.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qv
{
class LookupCombo;
}

namespace qv::reports
{

// The export dialog: the user picks a type, the report's pages are
// written into the "Export" folder, and "&Preview" opens the file.
class frmExport : public QDialog
{
    Q_OBJECT

public:
    explicit frmExport(QWidget* owner = nullptr);

    // The produced report and its export name (the file-name prefix).
    std::shared_ptr<const Document> ReportObject;
    QString ReportName;

    // Writes the report as the type of a key ("PDF", "TIF", ...).
    void ExportReport(const QString& key);
    void cmdAction_Click(int index);
    // The written file, empty until an export has finished.
    QString exportedFile() const { return exported_; }

    LookupCombo* typeList() const { return cmbLookup_; }
    QPushButton* button(int index) const { return cmdAction_[index]; }
    QLabel* progress() const { return lblProgress_; }

    // The file an export of a report name and type key would write now.
    static QString ExportFileName(const QString& reportName, const QString& key);

    // Tests drive the dialog through this instead of a modal run.
    using Driver = std::function<void(frmExport&)>;
    static void SetDriver(Driver driver);
    // Shows the dialog modal (or hands it to the test driver).
    void run();

private:
    void centreClose();

    QGroupBox* fraExport_ = nullptr;
    LookupCombo* cmbLookup_ = nullptr;
    QLabel* lblProgress_ = nullptr;
    QPlainTextEdit* txtFilename_ = nullptr;
    std::array<QPushButton*, 2> cmdAction_{};
    QString exported_;
};

} // namespace qv::reports
