#include "frame/PickerDate.h"

#include <cmath>

namespace {

const QDate DayZero(1899, 12, 30);
// Far beyond any date a picker shows, and far inside what a day count and QDate hold.
constexpr double MostDays = 1e8;

}  // namespace

QDate DateFromDays(double days)
{
    // A damaged record's day count (huge, infinite, not a number) gives no date, which a picker
    // ignores, rather than an integer conversion out of range.
    if (!(std::fabs(days) <= MostDays))
        return {};
    return DayZero.addDays(static_cast<qint64>(days));
}

double DaysFromDate(const QDate& date)
{
    return static_cast<double>(DayZero.daysTo(date));
}
