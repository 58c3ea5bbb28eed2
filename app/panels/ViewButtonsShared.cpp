/*
 * Steps that the 2D and 3D view handlers run after each press of a view button.
 */
#include "app/panels/ViewButtonsShared.h"

#include "app/window/TForm1.h"
#include "app/window/ToolTabs.h"
#include "frame/SharedTables.h"

#include <QComboBox>
#include <QRadioButton>
#include <QToolButton>

#include <system_error>

void EnterProgramFolder()
{
    // A failed change of folder is ignored, and the working folder stays as it was.
    std::error_code ignored;
    std::filesystem::current_path(ProgramFolder, ignored);
}

void EnableOrientationChoice(TForm1& form)
{
    form.DispMode->setEnabled(!form.Show2DBtn->isChecked() && !form.Show3DBtn->isChecked());
}

void ChooseFullPresentation(TForm1& form)
{
    // An already checked rbFull is not set again.
    if (form.rbFull->isChecked())
        return;
    form.rbFull->setChecked(true);
}

void ShowToolTabsForViews(TForm1& form)
{
    const bool viewOn = form.Show2DBtn->isChecked() || form.Show3DBtn->isChecked();
    ShowToolTabSide(form, viewOn ? ToolTabSide::ThreeD : ToolTabSide::Target);
}
