#pragma once

#include "ReportCriteria.h"
#include "core/loader/WindowCalls.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace qv
{
class DateInput;
class LookupCombo;
} // namespace qv

namespace qv::reports
{

class CriteriaWindow;

// One control of a criteria window, by its name ("fraSort", "cmbLookup(0)",
// "optDate(2)", ...). Places are twips, within the parent frame when there
// is one.
struct CriteriaControl {
    enum class Kind { Frame, List, Label, Option, Spin, Date, Check, Button };
    Kind kind = Kind::Label;
    QString name;
    QString parent; // a frame's name, or empty for the window
    QString caption;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool bold = true;
    bool visible = true;
    QString toolTip;
};

// A criteria window as a description: its controls, its load-time settings,
// its layout per report code and the runners of its codes.
struct CriteriaDescription {
    QString name;
    QString designCaption;
    int width = 0;  // twips
    int height = 0; // twips
    QList<CriteriaControl> controls;
    std::function<void(CriteriaWindow&)> defaultSettings;
    std::function<void(CriteriaWindow&, int code)> layout;
    // A list's selection changed (by the user or by code).
    std::function<void(CriteriaWindow&, int list)> listChanged;
};

// The criteria windows of the reports: one machine for the contract,
// proposal and vendor windows, each a description.
class CriteriaWindow : public QWidget, public ReportCriteriaCalls, public ComboListWindow
{
    Q_OBJECT

public:
    explicit CriteriaWindow(CriteriaDescription description);

    // Lays the window out for a report code, starting from its load-time
    // layout (also when it is laid out again for another code).
    void TypeofReport(int code) override;
    bool RefreshComboLists(int kind) override;
    void cmdAction_Click(int index);

    int ReportType = -1;
    const CriteriaDescription& description() const { return d_; }
    Criteria criteria() const;

    // Controls by name.
    QWidget* control(const QString& name) const;
    QGroupBox* frame(const QString& name) const;
    LookupCombo* list(int index) const;
    QLabel* label(const QString& name) const;
    QRadioButton* option(int index) const;
    QSpinBox* spin(int index) const;
    DateInput* date(const QString& name) const;
    QCheckBox* check(const QString& name) const;
    QPushButton* button(int index) const;

    // Places and sizes in twips (frames' children within the frame).
    int top(const QString& name) const;
    int height(const QString& name) const;
    void setTop(const QString& name, int twipTop);
    void setShown(const QString& name, bool shown);
    bool isShown(const QString& name) const;
    void setCaption(const QString& name, const QString& caption);
    void setWindowHeight(int twipHeight);
    int windowHeight() const;

    // Runs the window's own error-reporting steps under its name.
    QString routine(const QString& procedure) const
    {
        return d_.name + QLatin1Char('-') + procedure;
    }

    void optDate_Event9(int index);
    void wwInput_Event9(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool centred_ = false;
    struct Saved {
        QRect geometry;
        QVariant twipsTop;
        bool shown = true;
        QString caption;
        bool enabled = true;
    };
    void snapshot();
    void restore();

    CriteriaDescription d_;
    QHash<QString, QWidget*> controls_;
    QHash<QString, Saved> loadState_;
    QString loadCaption_;
    int loadHeight_ = 0;
};

// The "Export Report" check box and the two buttons every criteria window
// carries, placed for a window of this design.
QList<CriteriaControl> CriteriaFooter(int exportLeft, int exportTop, int okLeft, int okTop,
                                      int cancelLeft);

// The runner of a report code in a criteria window; the reports register
// theirs, and "O&K" starts the one of the window's stored code.
using ReportRunner = std::function<void(CriteriaWindow&)>;
void RegisterReportRunner(const QString& window, int code, ReportRunner runner);
ReportRunner FindReportRunner(const QString& window, int code);

CriteriaDescription ContractCriteriaDescription(); // frmReportContract
CriteriaDescription ProposalCriteriaDescription(); // frmReportProp
CriteriaDescription VendorCriteriaDescription();   // frmReportVendor

} // namespace qv::reports
