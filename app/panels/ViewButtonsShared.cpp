#include "app/panels/ViewButtonsShared.h"

#include "app/panels/DataPage.h"
#include "app/window/ControlBehaviour.h"
#include "app/window/TForm1.h"
#include "app/window/ToolTabs.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QToolButton>

#include <system_error>

namespace {

// The data tab's functions.
constexpr int32_t DataCopyIn = 1;
constexpr int32_t DataDelete = 2;

}  // namespace

void EnterProgramFolder()
{
    std::error_code ignored;
    std::filesystem::current_path(ProgramFolder, ignored);
}

void EnableOrientationChoice(TForm1& form)
{
    form.DispMode->setEnabled(!form.Show2DBtn->isChecked() && !form.Show3DBtn->isChecked());
}

void ChooseFullPresentation(TForm1& form)
{
    if (form.rbFull->isChecked())
        return;
    form.rbFull->setChecked(true);
}

void LeaveDataDelete(TForm1& form)
{
    if (SetupParameters.DataChoice != DataDelete && RadioGroupItem(form.rgDataData) != DataDelete)
        return;
    SetupParameters.DataChoice = DataCopyIn;
    SetRadioGroupItem(form.rgDataData, DataCopyIn);
}

void ShowToolTabsForViews(TForm1& form)
{
    const bool viewOn = form.Show2DBtn->isChecked() || form.Show3DBtn->isChecked();
    ShowToolTabSide(form, viewOn ? ToolTabSide::ThreeD : ToolTabSide::Target);
}
