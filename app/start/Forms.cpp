/*
 * Creates the main window and each dialog through their global pointers. Each one is recorded in a
 * single list together with a callback that nulls its pointer. DestroyForms walks that list
 * backwards, clearing each pointer before deleting its form, and CreatedFormNames reads the list
 * in creation order.
 */
#include "app/start/Forms.h"

#include "app/panels/TDlgFileEdit.h"
#include "app/start/TOffDlg.h"
#include "app/window/TForm1.h"
#include "chart/TCM93Inspector.h"
#include "chart/TPositionDlg.h"
#include "chart/TTideWin.h"
#include "chart/TUpdateMsgDlg.h"
#include "radarweather/TRadar.h"
#include "radarweather/TRadarCtrl.h"
#include "radarweather/TWeatherDlg.h"
#include "sensors/TArpaDlg.h"
#include "sensors/TSetupPort.h"
#include "sensors/TSetupSensor.h"
#include "sensors/TSimDlg.h"
#include "userdata/TAisDbDlg.h"
#include "userdata/TDbObj.h"
#include "userdata/TDptEdit.h"
#include "userdata/TListDlg.h"
#include "userdata/TQueryDlg.h"
#include "userdata/TReplayDlg.h"
#include "userdata/TSarDlg.h"
#include "userdata/TSymbDlg.h"
#include "userdata/TTrackDlg.h"
#include "userdata/TWpDlg.h"

#include <functional>
#include <vector>

namespace {

// Every form in creation order with the way to clear its global pointer, so that creation and
// destruction use one list.
struct CreatedForm {
    QWidget* form;
    std::function<void()> clearPointer;
};
std::vector<CreatedForm> CreatedForms;

template <typename Form>
void Create(Form*& pointer)
{
    pointer = new Form;
    // The lambda holds a reference to the global pointer itself, which outlives the list, so
    // clearing it later reaches the right variable.
    CreatedForms.push_back({pointer, [&pointer] { pointer = nullptr; }});
}

}  // namespace

void CreateForms()
{
    Create(Form1);
    Create(OffDlg);
    Create(SymbDlg);
    Create(ArpaDlg);
    Create(TrackDlg);
    Create(SetupPort);
    Create(SetupSensor);
    Create(DbObj);
    Create(QueryDlg);
    Create(PositionDlg);
    Create(SimDlg);
    Create(DptEdit);
    Create(SarDlg);
    Create(WpDlg);
    Create(Radar);
    Create(RadarCtrl);
    Create(TideWin);
    Create(CM93Inspector);
    Create(ListDlg);
    Create(ReplayDlg);
    Create(AisDbDlg);
    Create(WeatherDlg);
    Create(UpdateMsgDlg);
    Create(DlgFileEdit);
}

void DestroyForms()
{
    while (!CreatedForms.empty()) {
        // The entry is copied before pop_back, which destroys the element in the vector.
        const CreatedForm created = CreatedForms.back();
        CreatedForms.pop_back();
        // The pointer is nulled before the delete, so code that runs during the form's destruction
        // finds nullptr rather than a half-destroyed form.
        created.clearPointer();
        delete created.form;
    }
}

// Only listed forms are named, so the list is empty before CreateForms and after DestroyForms.
std::vector<std::string> CreatedFormNames()
{
    std::vector<std::string> names;
    for (const CreatedForm& created : CreatedForms)
        names.push_back(created.form->objectName().toStdString());
    return names;
}
