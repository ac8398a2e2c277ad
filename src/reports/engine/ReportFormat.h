#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace qv::reports
{

// The one formatter of the layouts' output formats:
// - dates and times: "mm/dd/yyyy", "mm/dd/yyyy  hh:nn:ss AMPM", "hh:nn AMPM",
//   "mmmm d, yyyy", "dddd" (mm after h or before s is minutes; AMPM or AM/PM
//   gives a 12-hour clock); a format of the time alone ("h:mm:ss AM/PM",
//   "hh:mm") shows only the time of a date and time;
// - numbers: the toolkit's display formats ("#,##0.00", "$#,##0.00;
//   ($#,##0.00)", "0%");
// - the named formats "General Date", "Long Date", "Medium Date", "Short
//   Date", "Long Time", "Medium Time", "Short Time", "General Number",
//   "Currency", "Fixed", "Standard" and "Percent";
// - masks of digits: "(000) 000-0000", "000-00-0000";
// - no format: the value as stored (dates as mm/dd/yyyy).
QString FormatValue(const QVariant& value, const QString& format);
// A named format as the pattern it stands for ("Currency" is
// "$#,##0.00;($#,##0.00)", "Long Time" "h:mm:ss AM/PM"); any other format
// as it is.
QString ExpandFormat(const QString& format);

// The day a bare time (a time without a date) stands on, as in workbooks.
inline const QDate kTimeOnlyDay{1899, 12, 30};

// A stored value as a date and time (dates kept as text included).
std::optional<QDateTime> AsDateTime(const QVariant& value);
// A stored value as a number (numeric text included).
std::optional<double> AsNumber(const QVariant& value);
// Whether a format is one of dates and times (of the time alone included).
bool IsDateFormat(const QString& format);
// Whether a format is a mask of digits, which shows the value as text.
bool IsMaskFormat(const QString& format);

} // namespace qv::reports
