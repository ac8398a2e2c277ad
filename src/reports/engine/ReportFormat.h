#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace qv::reports {

// The one formatter of the layouts' output formats:
// - dates and times: "mm/dd/yyyy", "mm/dd/yyyy  hh:nn:ss AMPM", "hh:nn AMPM",
//   "mmmm d, yyyy" (mm after hh is minutes; AMPM gives a 12-hour clock);
// - numbers: the toolkit's display formats ("#,##0.00", "$#,##0.00;
//   ($#,##0.00)", "0%");
// - masks of digits: "(000) 000-0000", "000-00-0000";
// - no format: the value as stored (dates as mm/dd/yyyy).
QString FormatValue(const QVariant& value, const QString& format);

// A stored value as a date and time (dates kept as text included).
std::optional<QDateTime> AsDateTime(const QVariant& value);
// A stored value as a number (numeric text included).
std::optional<double> AsNumber(const QVariant& value);
// Whether a format is one of dates and times.
bool IsDateFormat(const QString& format);

} // namespace qv::reports
