/*
 * Converts a position into LORAN-C time differences or Decca lane readings through the global
 * converters. It writes them as text into the LORAN panel's value labels, and each of the two
 * setup switches gates its own system.
 */
#include "app/window/NavigationAidReadout.h"

#include "app/window/TForm1.h"
#include "frame/SetupParameters.h"
#include "sensors/DeccaConverter.h"
#include "sensors/LoranConverter.h"

#include <QLabel>

namespace {

// The converter gives 0.0 where there is no time difference; every real one is thousands of
// microseconds.
QString TimeDifferenceText(double microseconds)
{
    if (microseconds == 0.0)
        return {};
    // The format is nine characters wide with three decimals and zero padding, so 1234.5 becomes
    // "01234.500" and 12345.678 stays "12345.678".
    return QString::asprintf("%09.3f", microseconds);
}

}  // namespace

void ShowNavigationAidReadings(TForm1& form, const cmgbase::GeoPoint& position)
{
    if (SetupParameters.LoranPosition && Loran) {
        const LoranTimeDifferences tds = Loran->TimeDifferences(position.x, position.y);
        QLabel* values[] = {form.txLnVal1, form.txLnVal2, form.txLnVal3, form.txLnVal4,
                            form.txLnVal5};
        // The values array holds five labels, so tds must have at most five entries.
        for (size_t slot = 0; slot < tds.size(); ++slot)
            values[slot]->setText(TimeDifferenceText(tds[slot]));
    }
    if (SetupParameters.DeccaPosition && Decca) {
        const DeccaPos readings = Decca->ComputeReadings(position.x, position.y);
        form.txLnVal2->setText(QString::fromStdString(FormatDeccaRedReading(readings)));
        form.txLnVal3->setText(QString::fromStdString(FormatDeccaGreenReading(readings)));
        form.txLnVal4->setText(QString::fromStdString(FormatDeccaPurpleReading(readings)));
    }
}
