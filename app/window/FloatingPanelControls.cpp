/*
 * Builds the main window's floating panels, each a Panel child of the window laid out by Grid or
 * Column, with its controls stored in MainWindowControls. Each panel is resized to a design size
 * from ControlSizes.h or to fixed numbers. BuildSmallPanels ends by hiding SlavePanel, LoranPanel
 * and ChainPanel along with its own five panels, dereferencing their pointers. It must therefore
 * run after the other three panel builders. BuildSwatches adds the seven colour swatch labels,
 * hidden.
 */
#include "app/window/FloatingPanelControls.h"

#include "app/window/ControlFactory.h"
#include "app/window/ControlSizes.h"
#include "app/window/MainWindowControls.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

using namespace controls;

void BuildSlavePanel(QMainWindow& window, MainWindowControls& c)
{
    QFrame* panel = c.SlavePanel = Panel(&window, "SlavePanel");
    QGridLayout* grid = Grid(panel);
    c.txCursor2 = Label(panel, "txCursor2", "Cursor");
    // This label stays empty until UpdateCursorReadout writes "3D" into it. While MainPanel is
    // hidden, FollowCursorOnRedrawnChart reads it so as to leave a 3D readout alone.
    c.txCurs3D2 = Label(panel, "txCurs3D2", "");
    // These are SlavePanel's copies of the side panel's readouts, which CursorReadout.cpp writes
    // only while MainPanel is hidden.
    c.txCursLat2 = Readout(panel, "txCursLat2");
    c.txCursLon2 = Readout(panel, "txCursLon2");
    c.txCursEBL2 = Readout(panel, "txCursEBL2");
    c.txCursVRM2 = Readout(panel, "txCursVRM2");
    c.btnPosition2 = Button(panel, "btnPosition2", "Pos", Press::Toggle);
    c.btnBearNm2 = Button(panel, "btnBearNm2", "Nm");
    FitReadoutButton(c.btnPosition2);
    FitReadoutButton(c.btnBearNm2);
    AddRow(grid, {c.txCursor2, c.txCursLat2, c.btnPosition2});
    AddRow(grid, {c.txCurs3D2, c.txCursLon2});
    AddRow(grid, {nullptr, c.txCursEBL2, c.btnBearNm2});
    AddRow(grid, {nullptr, c.txCursVRM2});
    panel->resize(SlavePanelSize);
}

void BuildLoranPanel(QMainWindow& window, MainWindowControls& c)
{
    QFrame* panel = c.LoranPanel = Panel(&window, "LoranPanel");
    QGridLayout* grid = Grid(panel);
    c.txLn1 = Label(panel, "txLn1", "V:");
    c.txLnVal1 = Label(panel, "txLnVal1", "");
    // The V pair is hidden from the start, while W to Z show with the panel.
    c.txLn1->hide();
    c.txLnVal1->hide();
    c.txLn2 = Label(panel, "txLn2", "W:");
    c.txLnVal2 = Label(panel, "txLnVal2", "");
    c.txLn3 = Label(panel, "txLn3", "X:");
    c.txLnVal3 = Label(panel, "txLnVal3", "");
    c.txLn4 = Label(panel, "txLn4", "Y:");
    c.txLnVal4 = Label(panel, "txLnVal4", "");
    c.txLn5 = Label(panel, "txLn5", "Z:");
    c.txLnVal5 = Label(panel, "txLnVal5", "");
    AddRow(grid, {c.txLn1, c.txLnVal1});
    AddRow(grid, {c.txLn2, c.txLnVal2});
    AddRow(grid, {c.txLn3, c.txLnVal3});
    AddRow(grid, {c.txLn4, c.txLnVal4});
    AddRow(grid, {c.txLn5, c.txLnVal5});
    panel->resize(LoranPanelSize);
}

void BuildChainPanel(QMainWindow& window, MainWindowControls& c)
{
    QFrame* panel = c.ChainPanel = Panel(&window, "ChainPanel");
    QGridLayout* grid = Grid(panel);
    c.cmbLoran = Named<QComboBox>(panel, "cmbLoran");
    c.btnChainOk = Button(panel, "btnChainOk", "OK");
    // The combo box spans columns 0 and 1 of row 0 and OK takes column 2, matching the three
    // correction boxes in the row below.
    grid->addWidget(c.cmbLoran, 0, 0, 1, 2);
    grid->addWidget(c.btnChainOk, 0, 2);
    // Each correction can be set from -9999 to 9999.
    c.csRedCorr = SpinEdit(panel, "csRedCorr", -9999, 9999);
    c.csGreenCorr = SpinEdit(panel, "csGreenCorr", -9999, 9999);
    c.csPurpleCorr = SpinEdit(panel, "csPurpleCorr", -9999, 9999);
    AddRow(grid, {c.csRedCorr, c.csGreenCorr, c.csPurpleCorr});
    panel->resize(ChainPanelSize);
}

void BuildSmallPanels(QMainWindow& window, MainWindowControls& c)
{
    c.CrossPanel = Panel(&window, "CrossPanel");
    c.edCross = Named<QLineEdit>(c.CrossPanel, "edCross");
    c.edCross->setMaxLength(3);
    Column(c.CrossPanel)->addWidget(c.edCross);
    c.CrossPanel->resize(60, 30);

    c.CheckPanel = Panel(&window, "CheckPanel");
    // The panel fills its background from the palette, so the chart does not show through it while
    // data is checked.
    c.CheckPanel->setAutoFillBackground(true);
    auto* wait = new QLabel(Text("Wait while checking data !"), c.CheckPanel);
    wait->setAlignment(Qt::AlignCenter);
    Column(c.CheckPanel)->addWidget(wait);
    c.CheckPanel->resize(CheckPanelSize);

    c.EtaPanel = Panel(&window, "EtaPanel");
    // UpdateRangeBearingReadout writes the arrival time here.
    c.txEtaEta = Readout(c.EtaPanel, "txEtaEta");
    Column(c.EtaPanel)->addWidget(c.txEtaEta);
    c.EtaPanel->resize(70, 30);

    c.pnDR = Panel(&window, "pnDR");
    auto* deadReckoning = new QHBoxLayout(c.pnDR);
    deadReckoning->setContentsMargins(2, 2, 2, 2);
    c.csDRcrs = SpinEdit(c.pnDR, "csDRcrs", 0, 359);
    c.csDRcrs->setWrapping(true);  // a course stepped past 359 comes round to 0 and back
    // Speed steps from 0 to 100 and, unlike the course, stops at its ends.
    c.csDRspd = SpinEdit(c.pnDR, "csDRspd", 0, 100);
    deadReckoning->addWidget(c.csDRcrs);
    deadReckoning->addWidget(c.csDRspd);
    // The panel is as wide as LoranPanel, 113 pixels, and 30 high.
    c.pnDR->resize(LoranPanelSize.width(), 30);

    c.F1Panel = Panel(&window, "F1Panel");
    c.gbF1 = Group(c.F1Panel, "gbF1", "Keys");
    Column(c.F1Panel)->addWidget(c.gbF1);
    c.F1Text = Named<QListWidget>(c.gbF1, "F1Text");
    constexpr const char* DigitKeys[] = {"1   2D chart", "2   Weather", "3   Radar", "4   Query",
                                         "5   Bearing",  "6   ARPA",    "7   AIS",   "8   Route",
                                         "9   Track",    "0   Symbol"};
    for (const char* key : DigitKeys)
        c.F1Text->addItem(Text(key));
    // The ten digit-key rows are padded with ten empty ones to make 20 rows.
    while (c.F1Text->count() < 20)
        c.F1Text->addItem(QString());
    // The list asks for the height of all its rows, so that the panel shown by F1 holds every
    // key of the loaded language whole.
    c.F1Text->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    Column(c.gbF1)->addWidget(c.F1Text);
    c.F1Panel->resize(320, 480);

    // Every panel starts hidden. The list includes the three panels built elsewhere in this file,
    // which must exist by now.
    for (QWidget* panel : {c.SlavePanel, c.LoranPanel, c.ChainPanel, c.CrossPanel, c.CheckPanel,
                           c.EtaPanel, c.pnDR, c.F1Panel})
        panel->hide();
}

void BuildSwatches(QMainWindow& window, MainWindowControls& c)
{
    using Swatch = QLabel* MainWindowControls::*;
    const std::pair<Swatch, const char*> swatches[] = {
        {&MainWindowControls::imgRed, "imgRed"},
        {&MainWindowControls::imgBlue, "imgBlue"},
        {&MainWindowControls::imgGreen, "imgGreen"},
        {&MainWindowControls::imgYellow, "imgYellow"},
        {&MainWindowControls::imgMagenta, "imgMagenta"},
        {&MainWindowControls::imgBlack, "imgBlack"},
        {&MainWindowControls::imgOrange, "imgOrange"}};
    for (const auto& [member, name] : swatches) {
        // Each swatch is a child of the window itself, 20 by 20 pixels, and hidden. The pairs hold
        // member and name together, so one loop fills all seven.
        QLabel* swatch = c.*member = Named<QLabel>(&window, name);
        swatch->resize(SwatchSize, SwatchSize);
        swatch->hide();
    }
}
