#pragma once

#include "ReportDocument.h"
#include "ReportLayout.h"
#include "ReportRows.h"

#include <QHash>
#include <QVariantMap>
#include <map>

namespace qv::reports
{

// A section formatted for the current row, as the hooks see it: a copy of
// its controls, whose texts, visibility and sizes they may change.
struct Band {
    QString name;
    QList<Control> controls;
    QVariantList values; // per control: the field's value, when it has one
    int height = 0;
    bool visible = true;

    Control* control(const QString& name);
    // Quietly ignores a name the band does not hold.
    void setText(const QString& name, const QString& text);
    void setVisible(const QString& name, bool visible);
    QString text(const QString& name) const;
};

// One run of a layout over its rows. The hooks read the current row, the
// layout's properties and the sums through it.
class ReportRun
{
public:
    explicit ReportRun(const Layout& layout, ReportRun* parent = nullptr);

    const Layout& layout() const { return layout_; }
    ReportRun* parent() const { return parent_; }

    // The layout's public properties, set by the runner or the parent.
    QVariantMap& properties() { return properties_; }
    // A text that every control of that name shows (as "txtDateTime").
    void setText(const QString& control, const QString& text) { texts_[control.toLower()] = text; }
    // Room for the hooks' own state between events.
    QVariant& data(const QString& key) { return data_[key]; }

    // The current row (in a group footer: the group's last row).
    Row& row() { return row_; }
    QVariant value(const QString& field) const { return row_.value(field); }
    // The running sum of a field: over the group that a group header name
    // starts, or the whole report for an empty name.
    double sum(const QString& field, const QString& group = QString()) const;
    // Rows read so far.
    int rowCount() const { return rowCount_; }

    // Lays the layout out over its rows (none: the report prints its
    // headers and footers only) into pages.
    Document run(Rows* rows);

private:
    friend class Engine;
    const Layout& layout_;
    ReportRun* parent_;
    QVariantMap properties_;
    QHash<QString, QString> texts_;
    QHash<QString, QVariant> data_;
    Row row_;
    int rowCount_ = 0;
    // Sums in ten-thousandths, so that amounts add up exactly: one map per
    // group level and a last one for the report.
    QList<std::map<QString, qint64>> sums_;
    QStringList groupNames_;
};

} // namespace qv::reports
