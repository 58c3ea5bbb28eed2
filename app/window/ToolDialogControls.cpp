/*
 * Builds the tool dialog: a tab widget of seven pages (setup, chart, boat, 2D/3D, target, data,
 * log) whose controls are made through the control factory and stored in MainWindowControls for
 * the rest of the window to use. Each page builder first calls PageGrid, which puts a PageRows
 * scroll area on the page and returns the grid on its Rows widget. The builder fills that grid row
 * by row, closes it with EndPage and only then adds the page as a tab. BuildToolDialog is the one
 * entry point, and the order of its calls fixes each page's tab index.
 */
#include "app/window/ToolDialogControls.h"

#include "app/window/ControlFactory.h"
#include "app/window/ControlSizes.h"
#include "app/window/MainWindowControls.h"
#include "platform/system/NarrowControlStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using namespace controls;

// A page's rows ask for no more than their least height: the whole page then shows without a
// scroll bar.
class Rows : public QWidget {
public:
    // Both size hints are the same, so PageRows, which passes this hint on, never asks for more
    // height than the rows can shrink to.
    QSize sizeHint() const override { return minimumSizeHint(); }
};

// A page's rows in a scroll area that fills the page. It asks for the rows' least height, so that
// the tool dialog takes the room to show the tallest page whole where the side panel has it;
// given less, the rows scroll instead of lying over each other, and the row that takes the
// keyboard's focus is scrolled into view.
class PageRows : public QScrollArea {
public:
    // The page passed in becomes both the scroll area's parent and the owner of the layout that
    // holds it, so the page owns everything built here.
    explicit PageRows(QWidget* page) : QScrollArea(page)
    {
        // Without a frame the page shows no border between its edge and the rows.
        setFrameShape(QFrame::NoFrame);
        // No bar takes width from the rows' captions: the wheel and the keyboard's focus scroll.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // With a resizable widget the rows are stretched to the viewport's width, so the grid's
        // columns follow the page width; otherwise the rows would keep their own hinted size.
        setWidgetResizable(true);
        // Neither the viewport nor the rows paint a background, so the tab page's own background
        // shows through behind the controls.
        viewport()->setAutoFillBackground(false);
        // The scroll area takes ownership of the new Rows; PageGrid relies on widget() returning
        // this Rows to put the grid on it.
        setWidget(new Rows);
        widget()->setAutoFillBackground(false);
        // A margin-free column on the page whose only item is this scroll area, so the rows fill
        // the page up to its edges.
        auto* fill = new QVBoxLayout(page);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(this);
    }

    // Passes on the rows' hint, which equals their least size, so the tool dialog's size hint
    // grows with the tallest page.
    QSize sizeHint() const override { return widget()->sizeHint(); }
};

// The grid of a page's rows; the controls made on the page go into it.
QGridLayout* PageGrid(QWidget* page)
{
    // Each call makes a new scroll area on the page, so a page calls this once and adds all of its
    // rows to the grid it returns.
    return Grid((new PageRows(page))->widget());
}

// Controls are made with the page as parent; once the grid on the Rows widget takes them, Qt moves
// them under that widget.
void BuildSetupPage(QTabWidget* dialog, MainWindowControls& c)
{
    QWidget* page = c.TabSetup = Named<QWidget>(dialog, "TabSetup");
    QGridLayout* grid = PageGrid(page);
    c.txLanguage = Label(page, "txLanguage", "Language");
    c.cmbLanguage = Named<QComboBox>(page, "cmbLanguage");
    AddWide(grid, {c.txLanguage, c.cmbLanguage});
    c.cmbSetup = Combo(page, "cmbSetup",
                       {"System setup:", "Mnea data ports", "Own ship and sensors",
                        "CM93/3 database", "C-Map online chart update"});
    AddWide(grid, {c.cmbSetup});
    c.edMonitor = ValueEdit(page, "edMonitor");
    // The row has no caption: nullptr takes the caption's place, and the edit and its arrows run
    // from 10 to 50.
    c.udMonitor = UpDown(page, "udMonitor", 10, 50);
    AddRow(grid, {nullptr, c.edMonitor, c.udMonitor});
    c.ckAltNight = Check(page, "ckAltNight", "Night colours");
    c.ckRouteLeg = Check(page, "ckRouteLeg", "Route legs");
    c.ckHints = Check(page, "ckHints", "Hints");
    c.ckScreenKeyb = Check(page, "ckScreenKeyb", "Screen keyboard");
    c.ckLoranPos = Check(page, "ckLoranPos", "LORAN-C");
    c.ckDeccaPos = Check(page, "ckDeccaPos", "Decca");
    AddWide(grid, {c.ckAltNight, c.ckRouteLeg, c.ckHints, c.ckScreenKeyb, c.ckLoranPos,
                   c.ckDeccaPos});

    // The alarm checks go into the group's own column, not the page grid; the whole group then
    // takes one wide row.
    c.cbSetupAlarm = Group(page, "cbSetupAlarm", "Alarms");
    QVBoxLayout* alarms = Column(c.cbSetupAlarm);
    c.ckAlarmGps = Check(c.cbSetupAlarm, "ckAlarmGps", "GPS");
    c.ckAlarmWp = Check(c.cbSetupAlarm, "ckAlarmWp", "Waypoint");
    c.ckAlarmXte = Check(c.cbSetupAlarm, "ckAlarmXte", "Cross track");
    c.ckAlarmSafety = Check(c.cbSetupAlarm, "ckAlarmSafety", "Safety contour");
    c.ckAlarmWarning = Check(c.cbSetupAlarm, "ckAlarmWarning", "Warning");
    AddAll(alarms, {c.ckAlarmGps, c.ckAlarmWp, c.ckAlarmXte, c.ckAlarmSafety, c.ckAlarmWarning});
    AddWide(grid, {c.cbSetupAlarm});
    // Closes the grid after its last row; each page calls it before addTab.
    EndPage(grid);
    // The tab's index is set by the order of the calls in BuildToolDialog: Setup is tab 0.
    dialog->addTab(page, Text("Setup"));
}

void BuildChartPage(QTabWidget* dialog, MainWindowControls& c)
{
    QWidget* page = c.TabChart = Named<QWidget>(dialog, "TabChart");
    QGridLayout* grid = PageGrid(page);
    c.txShallow = Label(page, "txShallow", "Shallow");
    c.edShallowCont = ValueEdit(page, "edShallowCont");
    // Each depth row pairs an edit with arrows of its own range: shallow 1..10, safety 0..30, deep
    // 1..6.
    c.udShallowCont = UpDown(page, "udShallowCont", 1, 10);
    AddRow(grid, {c.txShallow, c.edShallowCont, c.udShallowCont});
    c.txSafety = Label(page, "txSafety", "Safety");
    c.edSafety = ValueEdit(page, "edSafety");
    c.udSafety = UpDown(page, "udSafety", 0, 30);
    AddRow(grid, {c.txSafety, c.edSafety, c.udSafety});
    c.txDeep = Label(page, "txDeep", "Deep");
    c.edDeepCont = ValueEdit(page, "edDeepCont");
    c.udDeepCont = UpDown(page, "udDeepCont", 1, 6);
    AddRow(grid, {c.txDeep, c.edDeepCont, c.udDeepCont});
    c.edFwd = ValueEdit(page, "edFwd");
    c.udFwd = UpDown(page, "udFwd", 1, 30);
    AddRow(grid, {nullptr, c.edFwd, c.udFwd});
    c.edSector = ValueEdit(page, "edSector");
    c.udSector = UpDown(page, "udSector", 5, 45);
    AddRow(grid, {nullptr, c.edSector, c.udSector});
    c.txResolution = Label(page, "txResolution", "Resolution");
    c.edResolution = ValueEdit(page, "edResolution");
    c.udResolution = UpDown(page, "udResolution", 1, 12);
    AddRow(grid, {c.txResolution, c.edResolution, c.udResolution});
    c.txDptUnit = Label(page, "txDptUnit", "Depth unit");
    c.cmbDepthUnit = Combo(page, "cmbDepthUnit", {"mtr.", "feet", "fath"});
    // The combo box takes the room of the edits and their arrows, so that it does not widen the
    // edits' column at the cost of the captions.
    grid->addWidget(c.txDptUnit, grid->rowCount(), 0);
    // So rowCount() - 1 is the caption's row again (8 - 1 = 7); the combo spans the two columns
    // that the edits and their arrows take in the rows above.
    grid->addWidget(c.cmbDepthUnit, grid->rowCount() - 1, 1, 1, 2);
    c.cklChart = CheckList(page, "cklChart",
                           {"Layer 1", "Layer 2", "Layer 3", "Layer 4", "Layer 5", "Layer 6",
                            "Layer 7", "Layer 8", "Layer 9", "Layer 10", "Layer 11", "Layer 12",
                            "Layer 13", "Layer 14", "Layer 15", "Layer 16"});
    ShowEveryRow(c.cklChart);
    AddWide(grid, {c.cklChart});

    // The three presentation choices share the group as parent and sit in its column, one under
    // the other.
    c.gbPres = Group(page, "gbPres", "Presentation");
    QVBoxLayout* presentation = Column(c.gbPres);
    c.rbBase = Radio(c.gbPres, "rbBase", "Base");
    c.rbStd = Radio(c.gbPres, "rbStd", "Standard");
    c.rbFull = Radio(c.gbPres, "rbFull", "Full");
    AddAll(presentation, {c.rbBase, c.rbStd, c.rbFull});
    AddWide(grid, {c.gbPres});
    EndPage(grid);
    dialog->addTab(page, Text("Chart"));
}

void BuildBoatPage(QTabWidget* dialog, MainWindowControls& c)
{
    QWidget* page = c.TabBoat = Named<QWidget>(dialog, "TabBoat");
    QGridLayout* grid = PageGrid(page);
    c.txBoatOff = Label(page, "txBoatOff", "Offset");
    // Offset and sensitivity both run 0..10; with their captions they stack as four wide rows.
    c.tbBoatOff = TrackBar(page, "tbBoatOff", 0, 10);
    c.txBoatSens = Label(page, "txBoatSens", "Sensitivity");
    c.tbBoatSens = TrackBar(page, "tbBoatSens", 0, 10);
    AddWide(grid, {c.txBoatOff, c.tbBoatOff, c.txBoatSens, c.tbBoatSens});

    c.gbBoatVector = Group(page, "gbBoatVector", "Vector");
    QGridLayout* vector = Grid(c.gbBoatVector);
    c.edBoatVector = ValueEdit(c.gbBoatVector, "edBoatVector");
    c.udBoatVector = UpDown(c.gbBoatVector, "udBoatVector", 0, 60);
    c.rbVectorMin = Radio(c.gbBoatVector, "rbVectorMin", "min");
    c.rbVectorNm = Radio(c.gbBoatVector, "rbVectorNm", "Nm");
    // Two rows in the vector group's own grid: the value with its arrows above, the unit choice
    // below.
    AddRow(vector, {c.edBoatVector, c.udBoatVector});
    AddRow(vector, {c.rbVectorMin, c.rbVectorNm});
    AddWide(grid, {c.gbBoatVector});

    c.gbBoatConv = Group(page, "gbBoatConv", "Track");
    QGridLayout* conversion = Grid(c.gbBoatConv);
    c.ckTrack2Route = Check(c.gbBoatConv, "ckTrack2Route", "Track to route");
    // The check sits in row 0 and spans three columns, over the caption, edit and arrows of the
    // tolerance row below it.
    conversion->addWidget(c.ckTrack2Route, 0, 0, 1, 3);
    c.txBoatConv = Label(c.gbBoatConv, "txBoatConv", "Tolerance");
    c.edBoatConv = ValueEdit(c.gbBoatConv, "edBoatConv");
    c.udBoatConv = UpDown(c.gbBoatConv, "udBoatConv", 0, 100);
    AddRow(conversion, {c.txBoatConv, c.edBoatConv, c.udBoatConv});
    AddWide(grid, {c.gbBoatConv});

    c.txLane = Label(page, "txLane", "Lane");
    c.edWpLane = ValueEdit(page, "edWpLane");
    c.udWpLane = UpDown(page, "udWpLane", 0, 100);
    AddRow(grid, {c.txLane, c.edWpLane, c.udWpLane});
    c.ckShowLane = Check(page, "ckShowLane", "Show lane");
    AddWide(grid, {c.ckShowLane});
    c.txWpRadius = Label(page, "txWpRadius", "Radius");
    c.edWpRadius = ValueEdit(page, "edWpRadius");
    c.udWpRadius = UpDown(page, "udWpRadius", -1, 100);
    AddRow(grid, {c.txWpRadius, c.edWpRadius, c.udWpRadius});
    c.txBoatMag = Label(page, "txBoatMag", "Variation");
    c.edBoatMag = ValueEdit(page, "edBoatMag");
    c.udBoatMag = UpDown(page, "udBoatMag", -500, 500);
    AddRow(grid, {c.txBoatMag, c.edBoatMag, c.udBoatMag});
    EndPage(grid);
    dialog->addTab(page, Text("Boat"));
}

void Build3DPage(QTabWidget* dialog, MainWindowControls& c)
{
    QWidget* page = c.Tab3D = Named<QWidget>(dialog, "Tab3D");
    QGridLayout* grid = PageGrid(page);
    c.tx3Ddata = Label(page, "tx3Ddata", "Data");
    c.cmb3Ddata = Combo(page, "cmb3Ddata", {"chart", "sound", "both"});
    AddRow(grid, {c.tx3Ddata, c.cmb3Ddata});
    c.tx3DPal = Label(page, "tx3DPal", "Palette");
    c.cmb3DPal = Combo(page, "cmb3DPal", {"grey", "blue", "blue-red", "multi"});
    AddRow(grid, {c.tx3DPal, c.cmb3DPal});
    c.tx3DFrom = Label(page, "tx3DFrom", "From");
    c.ed3DFrom = ValueEdit(page, "ed3DFrom");
    c.ud3DFrom = UpDown(page, "ud3DFrom", 0, 100);
    AddRow(grid, {c.tx3DFrom, c.ed3DFrom, c.ud3DFrom});
    c.tx3DTo = Label(page, "tx3DTo", "To");
    c.ed3DTo = ValueEdit(page, "ed3DTo");
    c.ud3DTo = UpDown(page, "ud3DTo", 0, 101);
    AddRow(grid, {c.tx3DTo, c.ed3DTo, c.ud3DTo});

    c.gb3DCont = Group(page, "gb3DCont", "Contours");
    QGridLayout* contours = Grid(c.gb3DCont);
    c.ck3DCont = Check(c.gb3DCont, "ck3DCont", "Show");
    contours->addWidget(c.ck3DCont, 0, 0, 1, 3);
    c.tx3DCont = Label(c.gb3DCont, "tx3DCont", "Interval");
    c.ed3DCont = ValueEdit(c.gb3DCont, "ed3DCont");
    c.ud3DCont = UpDown(c.gb3DCont, "ud3DCont", 1, 8);
    AddRow(contours, {c.tx3DCont, c.ed3DCont, c.ud3DCont});
    c.cmb3DCont =
        Combo(c.gb3DCont, "cmb3DCont", {"black", "grey", "white", "blue", "green", "brown"});
    // The same next-free-row rule: the colour combo goes under the interval row and spans all
    // three of its columns.
    contours->addWidget(c.cmb3DCont, contours->rowCount(), 0, 1, 3);
    AddWide(grid, {c.gb3DCont});

    c.ck3DRelief = Check(page, "ck3DRelief", "Relief");
    c.ck3DMark = Check(page, "ck3DMark", "Marks");
    c.btn3DCheck = Button(page, "btn3DCheck", "Check");
    c.btn3DCheck->hide();  // shown on a 2D view east of longitude 0
    AddWide(grid, {c.ck3DRelief, c.ck3DMark, c.btn3DCheck});
    c.ed3DDepth = ValueEdit(page, "ed3DDepth");
    c.ud3DDepth = UpDown(page, "ud3DDepth", 1, 20);
    // Another row without a caption; the depth edit and its arrows line up with the edits above,
    // range 1..20.
    AddRow(grid, {nullptr, c.ed3DDepth, c.ud3DDepth});

    c.gb3DTide = Group(page, "gb3DTide", "Tide");
    QGridLayout* tide = Grid(c.gb3DTide);
    c.tx3DPrediction = Label(c.gb3DTide, "tx3DPrediction", "Prediction");
    c.txTide = Readout(c.gb3DTide, "txTide");
    AddRow(tide, {c.tx3DPrediction, c.txTide});
    c.btn3DTide = Button(c.gb3DTide, "btn3DTide", "Tide port");
    // The tide port button takes the next free row of the tide grid across all three columns,
    // between the prediction and the correction.
    tide->addWidget(c.btn3DTide, tide->rowCount(), 0, 1, 3);
    c.tx3DTideCorr = Label(c.gb3DTide, "tx3DTideCorr", "Correction");
    c.ed3DTide = ValueEdit(c.gb3DTide, "ed3DTide");
    c.ud3DTide = UpDown(c.gb3DTide, "ud3DTide", -100, 100);
    AddRow(tide, {c.tx3DTideCorr, c.ed3DTide, c.ud3DTide});
    AddWide(grid, {c.gb3DTide});

    c.gb3DDot = Group(page, "gb3DDot", "Dots");
    // A row layout set straight on the group puts the three dot sizes side by side instead of in a
    // column.
    auto* dots = new QHBoxLayout(c.gb3DDot);
    c.rb3DDot5 = Radio(c.gb3DDot, "rb3DDot5", "5");
    c.rb3DDot10 = Radio(c.gb3DDot, "rb3DDot10", "10");
    c.rb3DDot20 = Radio(c.gb3DDot, "rb3DDot20", "20");
    AddAll(dots, {c.rb3DDot5, c.rb3DDot10, c.rb3DDot20});
    AddWide(grid, {c.gb3DDot});
    EndPage(grid);
    dialog->addTab(page, Text("2D/3D"));
}

void BuildDataPage(QTabWidget* dialog, MainWindowControls& c)
{
    QWidget* page = c.TabData = Named<QWidget>(dialog, "TabData");
    QGridLayout* grid = PageGrid(page);

    c.gbDataBase = Group(page, "gbDataBase", "Select databases");
    QGridLayout* inUse = Grid(c.gbDataBase);
    c.ckDbA = Radio(c.gbDataBase, "ckDbA", "A");
    c.ckDbB = Radio(c.gbDataBase, "ckDbB", "B");
    c.ckDbC = Radio(c.gbDataBase, "ckDbC", "C");
    c.ckDbD = Radio(c.gbDataBase, "ckDbD", "D");
    c.ckDbE = Radio(c.gbDataBase, "ckDbE", "E");
    c.ckDbF = Radio(c.gbDataBase, "ckDbF", "F");
    // Six database choices in two rows of three in the group's grid; the display checks below use
    // the same layout.
    AddRow(inUse, {c.ckDbA, c.ckDbB, c.ckDbC});
    AddRow(inUse, {c.ckDbD, c.ckDbE, c.ckDbF});
    AddWide(grid, {c.gbDataBase});

    c.gbDisplayData = Group(page, "gbDisplayData", "Display");
    QGridLayout* drawn = Grid(c.gbDisplayData);
    c.ckDbxA = Check(c.gbDisplayData, "ckDbxA", "A");
    c.ckDbxB = Check(c.gbDisplayData, "ckDbxB", "B");
    c.ckDbxC = Check(c.gbDisplayData, "ckDbxC", "C");
    c.ckDbxD = Check(c.gbDisplayData, "ckDbxD", "D");
    c.ckDbxE = Check(c.gbDisplayData, "ckDbxE", "E");
    c.ckDbxF = Check(c.gbDisplayData, "ckDbxF", "F");
    AddRow(drawn, {c.ckDbxA, c.ckDbxB, c.ckDbxC});
    AddRow(drawn, {c.ckDbxD, c.ckDbxE, c.ckDbxF});
    AddWide(grid, {c.gbDisplayData});

    // A radio group: its items are its radio buttons, in order.
    c.rgDataData = Group(page, "rgDataData", "Function");
    // The three function items have no named pointers; they are reached as the group's radio
    // buttons, in the order made here.
    QVBoxLayout* function = Column(c.rgDataData);
    for (const char* item : {"Copy OUT", "Copy IN", "Delete"})
        function->addWidget(new QRadioButton(Text(item), c.rgDataData));
    AddWide(grid, {c.rgDataData});

    c.cklDataCopy = CheckList(page, "cklDataCopy",
                              {"Routes", "Tracks", "Symbols", "Line/areas", "3D Depths"});
    c.cklDataCopy->setToolTip(Text("Select objects"));
    AddWide(grid, {c.cklDataCopy});

    c.gbDataSelection = Group(page, "gbDataSelection", "Selection");
    QVBoxLayout* selection = Column(c.gbDataSelection);
    c.rbDataAll = Radio(c.gbDataSelection, "rbDataAll", "All");
    c.rbDataShown = Radio(c.gbDataSelection, "rbDataShown", "Display selection");
    c.ckDataArea = Check(c.gbDataSelection, "ckDataArea", "Limited area");
    // The date picker shows its date in the given format, arrow included.
    c.dtCopyFrom = DatePicker(c.gbDataSelection, "dtCopyFrom", "dd.MMM.yy -->");
    AddAll(selection, {c.rbDataAll, c.rbDataShown, c.ckDataArea, c.dtCopyFrom});
    AddWide(grid, {c.gbDataSelection});

    c.ckDataPass = Check(page, "ckDataPass", "Password protect");
    AddWide(grid, {c.ckDataPass});
    c.btnDataExecute = Button(page, "btnDataExecute", "Execute");
    c.btnDataInfo = Button(page, "btnDataInfo", "Info");
    c.btnFiles = Button(page, "btnFiles", "Files");
    AddRow(grid, {c.btnDataExecute, c.btnDataInfo, c.btnFiles});
    // The grid is closed before the file panel is made, because the panel is not one of the page's
    // rows.
    EndPage(grid);

    // The file list of data set F lies over the page while it is open.
    c.pnFiles = Panel(page, "pnFiles");
    // The panel's list and its three buttons stack in one column.
    QVBoxLayout* files = Column(c.pnFiles);
    c.lbFiles = Named<QListWidget>(c.pnFiles, "lbFiles");
    // Extended selection lets the user pick several files at once, for the delete-selected button.
    c.lbFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    c.btnFilesOk = Button(c.pnFiles, "btnFilesOk", "OK");
    c.btnFilesAllDel = Button(c.pnFiles, "btnFilesAllDel", "Delet ALL (incl. stored)");
    c.btnFilesSelDel = Button(c.pnFiles, "btnFilesSelDel", "Delete selected data");
    AddAll(files, {c.lbFiles, c.btnFilesOk, c.btnFilesAllDel, c.btnFilesSelDel});
    // Outside any layout the panel needs a geometry of its own: from the page's top left corner,
    // MainPanelWidth - 8 wide and 300 high. Being made after the page's scroll area, it is stacked
    // above it.
    c.pnFiles->setGeometry(0, 0, MainPanelWidth - 8, 300);
    // Stays hidden until the file list is opened.
    c.pnFiles->hide();
    dialog->addTab(page, Text("Data"));
}

void BuildLogPage(QTabWidget* dialog, MainWindowControls& c)
{
    QWidget* page = c.TabLog = Named<QWidget>(dialog, "TabLog");
    QGridLayout* grid = PageGrid(page);

    c.gbLogFile = Group(page, "gbLogFile", "Log text file");
    QGridLayout* log = Grid(c.gbLogFile);
    c.ckLogActive = Check(c.gbLogFile, "ckLogActive", "Activate auto log");
    // The activate check spans both columns over the interval caption and its combo.
    log->addWidget(c.ckLogActive, 0, 0, 1, 2);
    c.txLogInterval = Label(c.gbLogFile, "txLogInterval", "Interval");
    c.cbLogInterval = Combo(c.gbLogFile, "cbLogInterval",
                            {"20 min", "1 hour", "4 hour", "1 min", "2 min", "5 min", "10 min"});
    AddRow(log, {c.txLogInterval, c.cbLogInterval});
    AddWide(grid, {c.gbLogFile});

    c.boxLogData = Group(page, "boxLogData", "Date");
    QGridLayout* day = Grid(c.boxLogData);
    c.dtLogDate = DatePicker(c.boxLogData, "dtLogDate", " dd. MMM. yyyy");
    day->addWidget(c.dtLogDate, 0, 0, 1, 2);
    c.btnLogLog = Button(c.boxLogData, "btnLogLog", "Access");
    c.btnLogRoute = Button(c.boxLogData, "btnLogRoute", "As route");
    // Both date buttons start disabled.
    c.btnLogLog->setEnabled(false);
    c.btnLogRoute->setEnabled(false);
    AddRow(day, {c.btnLogLog, c.btnLogRoute});
    AddWide(grid, {c.boxLogData});

    c.gbHistory = Group(page, "gbHistory", "History ");
    QVBoxLayout* history = Column(c.gbHistory);
    // The three history buttons here stay down when pressed; the screenshots button is a plain
    // press.
    c.btnReplay = Button(c.gbHistory, "btnReplay", "Replay situation", Press::Toggle);
    c.btnAisDb = Button(c.gbHistory, "btnAisDb", "Query ais ship data", Press::Toggle);
    c.btnAisLog = Button(c.gbHistory, "btnAisLog", "Ais guardzone log", Press::Toggle);
    c.btnScreenshots = Button(c.gbHistory, "btnScreenshots", "Screenshots");
    AddAll(history, {c.btnReplay, c.btnAisDb, c.btnAisLog, c.btnScreenshots});
    AddWide(grid, {c.gbHistory});
    EndPage(grid);
    dialog->addTab(page, Text("Log"));
}

void BuildTargetPage(QTabWidget* dialog, MainWindowControls& c)
{
    QWidget* page = c.TabAis = Named<QWidget>(dialog, "TabAis");
    QGridLayout* grid = PageGrid(page);
    c.txAisRange = Label(page, "txAisRange", "Range");
    // The range choices are fixed text, the last one without a limit.
    c.cmbAisRange = Combo(page, "cmbAisRange", {"5 Nm", "10 Nm", "15 Nm", "20 Nm", "30 Nm", "40 Nm",
                                                "50 Nm", "no limit"});
    AddRow(grid, {c.txAisRange, c.cmbAisRange});
    c.txTrackTime = Label(page, "txTrackTime", "Tracks");
    c.cmbAisTrack = Combo(page, "cmbAisTrack",
                          {"3 min.", "6 min.", "12 min.", "20 min.", "30 min.", "45 min.", "1 h.",
                           "1.5 h.", "2 h.", "4 h.", "6 h.", "12 h.", "24 h."});
    AddRow(grid, {c.txTrackTime, c.cmbAisTrack});
    c.ckAisTracks = Check(page, "ckAisTracks", "Show tracks");
    c.ckAisNames = Check(page, "ckAisNames", "Show names");
    AddWide(grid, {c.ckAisTracks, c.ckAisNames});

    c.gbCpa = Group(page, "gbCpa", "CPA");
    QGridLayout* cpa = Grid(c.gbCpa);
    c.txCpaDist = Label(c.gbCpa, "txCpaDist", "Distance");
    c.edCpaDist = ValueEdit(c.gbCpa, "edCpaDist");
    c.udCpaDist = UpDown(c.gbCpa, "udCpaDist", 0, 20);
    AddRow(cpa, {c.txCpaDist, c.edCpaDist, c.udCpaDist});
    c.txCpaTime = Label(c.gbCpa, "txCpaTime", "Time");
    c.cmbCpaTime =
        Combo(c.gbCpa, "cmbCpaTime", {"3 min.", "6 min.", "12 min.", "20 min.", "30 min."});
    AddRow(cpa, {c.txCpaTime, c.cmbCpaTime});
    c.ckCpaShow = Check(c.gbCpa, "ckCpaShow", "Show CPA");
    // The show-CPA check takes the next free row of the CPA grid across its three columns.
    cpa->addWidget(c.ckCpaShow, cpa->rowCount(), 0, 1, 3);
    AddWide(grid, {c.gbCpa});

    c.ckAisWarnings = Check(page, "ckAisWarnings", "Warnings");
    c.ckAisMsgs = Check(page, "ckAisMsgs", "Messages");
    c.ckAisLog = Check(page, "ckAisLog", "Guard zone log");
    AddWide(grid, {c.ckAisWarnings, c.ckAisMsgs, c.ckAisLog});
    EndPage(grid);
    dialog->addTab(page, Text("Target"));
}

}  // namespace

// The parent owns the tab widget, which is stored in c.ToolDlg before the page builders use it.
void BuildToolDialog(QWidget* parent, MainWindowControls& c)
{
    c.ToolDlg = Named<QTabWidget>(parent, "ToolDlg");
    // QTabWidget makes its tab bar when it is constructed, so findChild finds it here and the
    // narrow style reaches the tabs.
    platform::UseNarrowControlStyle(c.ToolDlg->findChild<QTabBar*>());
    BuildSetupPage(c.ToolDlg, c);
    BuildChartPage(c.ToolDlg, c);
    BuildBoatPage(c.ToolDlg, c);
    // "2D/3D" and "Target" take turns in one place, so the hidden one is never the last tab:
    // a hidden last tab leaves the tab bar's scroll arrows unable to reach the tabs after the
    // first few in the narrow side panel.
    Build3DPage(c.ToolDlg, c);
    // Target goes straight after 2D/3D, at index 4 beside it at 3.
    BuildTargetPage(c.ToolDlg, c);
    // Data and Log follow, so either of the pair that takes turns is followed by tabs that are
    // always shown.
    BuildDataPage(c.ToolDlg, c);
    BuildLogPage(c.ToolDlg, c);
}
