// The sensor set-up dialog with the hooks the start-up installs: the files it writes, the
// settings the sensor side reads again, and its texts from the shipped language file.

#include "SetupTestSupport.h"

#include "CheckoutPaths.h"

#include "app/program/MainIni.h"
#include "app/program/SetupLoad.h"
#include "app/window/ControlBehaviour.h"
#include "app/window/LanguageLoader.h"
#include "app/window/LanguageTable.h"
#include "app/window/TForm1.h"
#include "app/wiring/SetupSensorWiring.h"
#include "frame/SharedTables.h"
#include "frame/ShipGeometry.h"
#include "platform/system/IniFile.h"
#include "sensors/SensorSettings.h"
#include "sensors/SetupSensorHooks.h"
#include "sensors/TSetupSensor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <cstring>

namespace {

class SetupSensorWindowTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        // The screen size is set before any dialog is made.
        ScreenWidth = 1280;
        ScreenHeight = 1024;
        StartupDone = true;
        // The tests expect the dialog's defaults after this load and clamp, such as a length of
        // 20. The closing test shows no dta.res exists before OK.
        LoadSetupParameters();
        ClampSetupParameters();
        // The hooks are wired before the dialog is created.
        WireSetupSensor();
        SetupSensor = new TSetupSensor;
    }

    void TearDown() override
    {
        delete SetupSensor;
        SetupSensor = nullptr;
        // The hooks, the sensor settings and the ship geometry that OK writes are reset, so they
        // do not carry into the next test.
        SetupSensorHook = SetupSensorHooks{};
        SensorSetup = SensorSettings{};
        ShipGeometry = ShipGeometryRecord{};
        Form1 = nullptr;
        form.reset();
        SetupTest::TearDown();
    }

    std::unique_ptr<TForm1> form;
};

TEST_F(SetupSensorWindowTest, OkWritesDtaResAndTheMainIniFileWithTheDialogsValues)
{
    // The tool dialog is hidden so the test can see that OK shows it again.
    form->ToolDlg->hide();
    form->cmbSetup->setCurrentIndex(2);  // "Own ship and sensors"
    emit form->cmbSetup->activated(2);
    EXPECT_EQ(form->cmbSetup->currentIndex(), 0);
    TSetupSensor& d = *SetupSensor;
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(d.csLength->value(), 20);
    d.csLength->setValue(40);
    d.csWidth->setValue(10);
    d.csGpsBow->setValue(12);
    d.csGpsStbd->setValue(3);
    d.csDepth->setValue(6);
    d.csDptDpt->setValue(2);
    d.ckGyro->setChecked(true);
    d.ckTrueRadar->click();
    d.edMmsi->setText("244123456");
    d.OKBtn->click();

    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(form->ToolDlg->isHidden());
    EXPECT_EQ(SensorSetup.depthSurface, 2);
    EXPECT_TRUE(SensorSetup.trueRadar);
    // The geometry is derived from the dialog's values: stern = length 40 - bow 12 = 28, and port
    // side = beam 10 - starboard 3 = 7.
    EXPECT_FLOAT_EQ(ShipGeometry.bowMetres, 12.0f);
    EXPECT_FLOAT_EQ(ShipGeometry.sternMetres, 28.0f);
    EXPECT_FLOAT_EQ(ShipGeometry.portMetres, 7.0f);

    const auto expectTaken = [](const char* file) {
        EXPECT_EQ(Value(SetupParameters.Length), 40) << file;
        EXPECT_EQ(Value(SetupParameters.Beam), 10) << file;
        EXPECT_EQ(Value(SetupParameters.GpsBow), 12) << file;
        EXPECT_EQ(Value(SetupParameters.GpsStbd), 3) << file;
        EXPECT_EQ(Value(SetupParameters.Draught), 6) << file;
        EXPECT_EQ(Value(SetupParameters.DepthSurf), 2) << file;
        EXPECT_EQ(Value(SetupParameters.AutoGyro), 1) << file;
        EXPECT_EQ(Value(SetupParameters.Mmsi), 244123456u) << file;
    };
    EXPECT_EQ(FileBytes(folder / "dta.res").size(), sizeof(SetupParametersRecord));
    // The record is cleared before each load, so the checks can only pass on what the file holds.
    SetupParameters = SetupParametersRecord{};
    ASSERT_TRUE(LoadSetupParameters());
    expectTaken("dta.res");
    EXPECT_EQ(Value(SetupParameters.TrueRadar), 1);

    SetupParameters = SetupParametersRecord{};
    LoadMainIni();
    expectTaken("VarnikV3.ini");
}

TEST_F(SetupSensorWindowTest, ClosingWithoutOkWritesOnlyTheMainIniFile)
{
    ShowForm(SetupSensor);
    SetupSensor->csDepth->setValue(8);
    // Closing without OK writes no dta.res. The INI file still gets the edited draught, 8, and the
    // default length, 20.
    SetupSensor->close();

    EXPECT_FALSE(SetupSensor->isVisible());
    EXPECT_FALSE(std::filesystem::exists(folder / "dta.res"));
    const platform::IniFile ini(folder / "VarnikV3.ini");
    EXPECT_EQ(ini.readString("OwnShip", "Draught", ""), "8");
    EXPECT_EQ(ini.readString("OwnShip", "Length", ""), "20");
}

TEST_F(SetupSensorWindowTest, WithoutARadarServiceTheOverlayCannotBeAdjusted)
{
    // The radar is available but no radar service runs, so the overlay box is shown but disabled.
    RadarAvailable = true;
    ShowForm(SetupSensor);
    EXPECT_TRUE(SetupSensor->ckOverlay->isVisible());
    EXPECT_FALSE(SetupSensor->ckOverlay->isEnabled());
}

TEST_F(SetupSensorWindowTest, TheLanguageFileReachesTheControlsAndLeavesNoTextMissing)
{
    // Every SensorDlg row of the language table, except the window caption, must name a control
    // that exists.
    for (const LanguageRow& row : LanguageRows()) {
        if (row.section && std::strcmp(row.section, "SensorDlg") == 0 &&
            row.kind != TextKind::WindowCaption) {
            EXPECT_NE(FindFormControl(row.control), nullptr) << row.control;
        }
    }

    LoadLanguage(checkout::SourceDir() / "data/english.lng");
    EXPECT_EQ(SetupSensor->windowTitle(), "Setup Sensors");
    EXPECT_EQ(SetupSensor->txBow4->text(), "m. from bow");
    EXPECT_EQ(SetupSensor->gbConning->title(), "Conning");
    int checked = 0;
    for (QWidget* widget : SetupSensor->findChildren<QWidget*>()) {
        // "!" is the text this check treats as missing.
        for (const QString& text : ShownTexts(widget))
            EXPECT_NE(text, "!") << widget->objectName().toStdString();
        ++checked;
    }
    // More than 60 widgets must be checked, so an empty child search cannot pass.
    EXPECT_GT(checked, 60);
}

}  // namespace
