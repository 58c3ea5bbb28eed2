#include "app/window/ToolBarControls.h"

#include "app/window/ControlFactory.h"
#include "app/window/ControlSizes.h"
#include "app/window/MainWindowControls.h"
#include "platform/system/NarrowControlStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

using namespace controls;

namespace {

// The top tool bar, whose controls sit edge to edge: the buttons share the bar's width less a
// fixed room for the others (ToolBarButtons.h). A change of the application's style gives a tool
// bar the style's margins and spacing again; this one keeps none.
class EdgeToEdgeToolBar : public QToolBar {
public:
    explicit EdgeToEdgeToolBar(QWidget* parent) : QToolBar(parent) { CloseUp(); }

protected:
    void changeEvent(QEvent* event) override
    {
        QToolBar::changeEvent(event);
        if (event->type() == QEvent::StyleChange)
            CloseUp();
    }

private:
    void CloseUp()
    {
        layout()->setSpacing(0);
        layout()->setContentsMargins(0, 0, 0, 0);
    }
};

}  // namespace

void BuildToolBar(QMainWindow& window, MainWindowControls& c)
{
    QToolBar* bar = c.ToolBar1 = Named<EdgeToEdgeToolBar>(&window, "ToolBar1");
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setFixedHeight(ToolBarHeight);
    bar->setAutoFillBackground(true);  // it lies over the chart while the chart takes the top

    auto once = [bar](const char* name, const char* text, const char* hint = nullptr) {
        return AddToolButton(bar, name, text, hint, Press::Once, ToolButtonSize);
    };
    auto toggle = [bar](const char* name, const char* text, const char* hint = nullptr) {
        return AddToolButton(bar, name, text, hint, Press::Toggle, ToolButtonSize);
    };

    c.ExitBtn = once("ExitBtn", "Exit");
    c.Daylight = Combo(bar, "Daylight", {"1", "2", "3", "4", "5"});
    c.Daylight->setFixedWidth(DaylightWidth);
    platform::UseNarrowControlStyle(c.Daylight);
    bar->addWidget(c.Daylight);
    c.DispMode = Combo(bar, "DispMode", {"1", "2", "3", "4"});
    c.DispMode->setFixedWidth(DispModeWidth);
    platform::UseNarrowControlStyle(c.DispMode);
    bar->addWidget(c.DispMode);
    c.S52Btn = toggle("S52Btn", "S52");
    c.Show2DBtn = toggle("Show2DBtn", "2D");
    c.Show3DBtn = toggle("Show3DBtn", "3D");
    c.WeatherBtn = toggle("WeatherBtn", "Wx");
    c.RadarBtn = toggle("RadarBtn", "Radar");
    c.ZoomInBtn = once("ZoomInBtn", "+");
    c.ZoomPanel = Label(bar, "ZoomPanel", "1:30000");
    c.ZoomPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    c.ZoomPanel->setAlignment(Qt::AlignCenter);
    c.ZoomPanel->setFixedWidth(ZoomPanelWidth);
    c.ZoomPanel->setAutoFillBackground(true);
    QFont scaleFont = c.ZoomPanel->font();
    scaleFont.setBold(true);
    scaleFont.setPixelSize(13);
    c.ZoomPanel->setFont(scaleFont);
    bar->addWidget(c.ZoomPanel);
    c.ZoomOutBtn = once("ZoomOutBtn", "-");
    c.Wbtn = toggle("Wbtn", "Global", "Global");
    c.Abtn = toggle("Abtn", "World", "Zone");
    c.Bbtn = toggle("Bbtn", "Overview", "Overview");
    c.Cbtn = toggle("Cbtn", "Crossing", "General");
    c.Dbtn = toggle("Dbtn", "Coastal", "Coastal");
    c.Ebtn = toggle("Ebtn", "Approach", "Approach");
    c.Fbtn = toggle("Fbtn", "Harbour", "Harbour");
    c.Gbtn = toggle("Gbtn", "Plan", "Berthing");
    c.AutoBtn = toggle("AutoBtn", "Auto", "Auto");
    c.AutoBtn->setEnabled(false);
    c.QueryBtn = toggle("QueryBtn", "?");
    c.BearingBtn = toggle("BearingBtn", "Brg");
    c.Arpa1Btn = toggle("Arpa1Btn", "ARPA");
    c.Arpa2Btn = toggle("Arpa2Btn", "ARPA2");
    c.AisBtn = toggle("AisBtn", "AIS");
    c.EventMarkBtn = once("EventMarkBtn", "Mark");
    c.EventMarkBtn->setEnabled(false);  // a fix with way on the ship enables it
    c.RouteBtn = toggle("RouteBtn", "Route");
    c.TrackBtn = toggle("TrackBtn", "Track");
    c.SymbolBtn = toggle("SymbolBtn", "Symbol");
    c.ToolBtn = toggle("ToolBtn", "Tools");
    c.ToolBtn->setChecked(true);  // the tool dialog shows from the start
    bar->addSeparator();
    c.ckHide = Check(bar, "ckHide", "Hide");
    bar->addWidget(c.ckHide);
    bar->hide();  // shown at the end of the start-up
}
