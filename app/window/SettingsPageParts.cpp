/*
 * Helpers the settings pages share: scaled value texts, the degree suffix, and check boxes whose
 * clicks write straight into SetupParameters.
 */
#include "app/window/SettingsPageParts.h"

#include "app/window/ControlBehaviour.h"

#include "platform/system/TextCodec.h"

#include <QCheckBox>

QString ScaledValueText(int value, double step)
{
    return QString::number(value * step, 'g', 15);
}

QString DegreeText()
{
    return platform::FromCp1252(" \xB0");
}

void StoreCheck(QCheckBox* box, uint8_t SetupParametersRecord::*field, std::function<void()> after)
{
    ConnectClick(box, [box, field, after = std::move(after)] {
        // The field gets 0 or 1. `after` runs only once the field already holds the new state.
        SetupParameters.*field = box->isChecked();
        if (after)
            after();
    });
}
