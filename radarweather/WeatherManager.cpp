/*
 * Creates the weather tool and update services through the maker, connects an event sink to each
 * of them and to the client the tool creates, and attaches that client to the map view. It also
 * keeps the six weather groups in step with the parameters the data hold and with what is shown.
 * Init must succeed before any query; a query on a manager that is not initialised returns 0 or
 * false and sets the error text. A critical Init error leaves state -1, and only UnInit clears it.
 * Sinks forward service events to the manager only while their owner link is set; both the
 * destructor and UnInit clear that link.
 */
#include "radarweather/WeatherManager.h"

#include "chart/MapManager.h"
#include "chart/MapView.h"
#include "frame/SharedTables.h"
#include "platform/chartengine/SymbolizationRegistry.h"
#include "radarweather/WeatherDates.h"


#include <algorithm>

using namespace chartengine;

// Stays null until the program sets it; the status dialog checks it before every use.
WeatherManager* WeatherService = nullptr;

namespace {

// Sinks return this dispatch error for an event or argument count they do not handle.
constexpr int32_t kDispatchMemberNotFound = static_cast<int32_t>(0x80020003u);
// The bits under 0xFF00 of each code are its group code, so 0x501 and 0x502 both belong to group
// 0x500. Init passes the whole list to the tool, and UpdateParams checks each code against its
// group.
constexpr int32_t kParameterCodes[] = {0x101, 0x103, 0x201, 0x301, 0x401, 0x501, 0x502, 0x701};
// Gives the order of records in groups, so GroupCode(1) is 0x300. There are six entries to match
// groups.assign(6, ...).
constexpr int32_t kGroupOrder[] = {0x100, 0x300, 0x200, 0x400, 0x500, 0x700};
// The count Initialize takes: minutes between two forecast steps of the client.
constexpr int32_t kSmoothingMinutes = 30;

}  // namespace

class WeatherManager::WeatherToolSink : public Sink {
public:
    // With no owner, every event is answered as handled so that it is ignored. Otherwise only
    // event 1 with two arguments is accepted, and nothing is done with it.
    int32_t InvokeEvent(int32_t dispatchId, const std::vector<int32_t>& arguments) override
    {
        if (!owner)
            return 0;
        return dispatchId == 1 && arguments.size() == 2 ? 0 : kDispatchMemberNotFound;
    }
};

class WeatherManager::WeatherClientSink : public Sink {
public:
    int32_t InvokeEvent(int32_t dispatchId, const std::vector<int32_t>& arguments) override
    {
        if (!owner)
            return 0;
        // Event 1 is accepted without action. Event 2 reaches OnClientNotify, which reports kind 6
        // so the dialog redraws the chart.
        if (dispatchId == 1)
            return 0;
        if (dispatchId == 2 && arguments.size() == 1) {
            owner->OnClientNotify();
            return 0;
        }
        return kDispatchMemberNotFound;
    }
};

class WeatherManager::WeatherUpdateSink : public Sink {
public:
    int32_t InvokeEvent(int32_t dispatchId, const std::vector<int32_t>& arguments) override
    {
        if (!owner)
            return 0;
        if (dispatchId == 1 && arguments.size() == 3) {
            // The event's arguments come in reverse order: the last one is the status and the
            // first one becomes b.
            owner->OnProgress(arguments[2], arguments[1], arguments[0]);
            return 0;
        }
        return kDispatchMemberNotFound;
    }
};

WeatherServiceMaker ProgramWeatherServices()
{
    WeatherServiceMaker maker;
    maker.tool = [] { return std::make_shared<WeatherTool>(ProgramFolder); };
    maker.update = [] {
        // The config file is looked for in the engine's folder when the engine exists and gives
        // one, and otherwise in the program folder.
        const auto engine = ChartEngine ? ChartEngine->EngineFolder() : std::nullopt;
        const std::filesystem::path config = (engine ? *engine : ProgramFolder) / kWeatherConfigFileName;
        return std::make_shared<WeatherUpdate>(ProgramFolder, config);
    };
    return maker;
}

WeatherManager::WeatherManager(WeatherServiceMaker services) : now(WeatherNowDays), services_(std::move(services)) {}

WeatherManager::~WeatherManager()
{
    // Whatever exists goes, in any state: a sink must never call into a deleted manager.
    for (Sink* sink : {toolSink_.get(), clientSink_.get(), updateSink_.get()})
        if (sink)
            sink->owner = nullptr;
    // UnInit clears the owners again, unadvises and releases every service. It can do this
    // whatever state Init left.
    UnInit();
}

// Sets a state above 0, so the manager still counts as initialised: a failed call blocks neither
// queries nor a second Init refusal.
void WeatherManager::fail(const std::string& text)
{
    state_ = WeatherCallFailed;
    errorText_ = text;
}

void WeatherManager::report(int32_t kind, int32_t code, int32_t a, int32_t b, const char* text)
{
    if (statusCallback)
        statusCallback(kind, code, a, b, text);
}

int32_t WeatherManager::Init(MapView* view)
{
    // Both Ready and CallFailed count as initialised here.
    if (state_ > 0) {
        errorText_ = "<WeatherManager::Init()> Manager already initialized.";
        return 1;
    }
    if (state_ == WeatherInitFailed) {
        errorText_ = "<WeatherManager::Init> Call UnInit before Init after critical error.";
        return 1;
    }
    if (!view) {
        errorText_ = "<WeatherManager::Init()> Specified MapView was NULL.";
        return 1;
    }
    // Returns at once and leaves the services made so far in place. The state -1 forces the caller
    // to run UnInit, which releases them.
    const auto critical = [this](const char* text) {
        state_ = WeatherInitFailed;
        errorText_ = text;
        return 1;
    };
    view_ = view;
    tool_ = services_.tool ? services_.tool() : nullptr;
    if (!tool_)
        return critical("<WeatherManager::Init()> failed to initialize ICMWeatherTool interface");
    update_ = services_.update ? services_.update() : nullptr;
    if (!update_)
        return critical("<WeatherManager::Init()> failed to initialize ICMWeatherUpdate interface");

    // Subscribes a forwarder to the source's events. The cookie written into the sink is what
    // UnInit later hands to Unadvise.
    const auto connect = [](Sink* sink, auto& source) {
        return source->Advise([sink](int32_t event, const std::vector<int32_t>& arguments) {
            sink->InvokeEvent(event, arguments);
        }, &sink->cookie);
    };
    toolSink_ = std::make_unique<WeatherToolSink>();
    toolSink_->owner = this;
    if (Failed(connect(toolSink_.get(), tool_)))
        return critical("<WeatherManager::Init()> failed to connect Weather tool event sink.");
    updateSink_ = std::make_unique<WeatherUpdateSink>();
    updateSink_->owner = this;
    if (Failed(connect(updateSink_.get(), update_)))
        return critical("<WeatherManager::Init()> failed to connect Weather Update event sink.");

    const WeatherProperty codes = std::vector<int32_t>(std::begin(kParameterCodes), std::end(kParameterCodes));
    // Errors from Initialize and AttachUpdates are not critical. Init records them and goes on,
    // and it still returns 0 with the state left at CallFailed.
    switch (tool_->Initialize("gribdata.grb", "cyclone.xml", codes, kSmoothingMinutes)) {
    case kOk: break;
    case kAbort: fail("<WeatherManager::Init()> m_pICMWeatherTool->Initialize failed to open data file."); break;
    case kFail: fail("<WeatherManager::Init()> m_pICMWeatherTool->Initialize failed to calculate itenerary."); break;
    case kUnexpected:
        fail("<WeatherManager::Init()> m_pICMWeatherTool->Initialize returned unexpected failure.");
        break;
    default: fail("<WeatherManager::Init()> m_pICMWeatherTool->Initialize default failure (SHOULD NOT HAPPEN).");
    }
    switch (tool_->AttachUpdates(update_.get())) {
    case kOk: break;
    case kFalse: fail("<WeatherManager::Init()> m_pICMWeatherTool->AttachUpdates update pointer is NULL."); break;
    case kInvalidArgument:
        fail("<WeatherManager::Init()> m_pICMWeatherTool->AttachUpdates invalid argument failure.");
        break;
    case kUnexpected: fail("<WeatherManager::Init()> m_pICMWeatherTool->AttachUpdates Unexpected error."); break;
    case kFail: fail("<WeatherManager::Init()> m_pICMWeatherTool->AttachUpdates internal error."); break;
    default: fail("<WeatherManager::Init()> m_pICMWeatherTool->AttachUpdates default failure (SHOULD NOT HAPPEN).");
    }

    if (Failed(tool_->CreateClient(&client_)))
        return critical("<WeatherManager::Init()> m_pICMWeatherTool->CreateClient failed.");
    if (!client_)
        return critical("<WeatherManager::Init()> failed to initialize ICMWeatherClient interface");
    clientSink_ = std::make_unique<WeatherClientSink>();
    clientSink_->owner = this;
    if (Failed(connect(clientSink_.get(), client_)))
        return critical("<WeatherManager::Init()> failed to connect Weather Client event sink.");

    groups.assign(6, WeatherGroup{});
    for (size_t i = 0; i < groups.size(); ++i) {
        groups[i].code = kGroupOrder[i];
        groups[i].name = GroupName(kGroupOrder[i]);
    }
    // Fills the available lists of all groups. No group is shown yet, so no ShowParameter call is
    // made here.
    UpdateParams(0);
    InitGeo();
    _UpdateProperties();
    // Becomes Ready only if no step failed. After a recorded failure the state stays CallFailed.
    if (state_ == WeatherNotInitialised)
        state_ = WeatherReady;
    return 0;
}

int32_t WeatherManager::UnInit()
{
    groups.clear();
    subZones.clear();
    rememberedGroups.clear();
    // A sink is disconnected only if it exists. It is unadvised only while its source still
    // exists. A failed Unadvise records the error, but the sink is still unlinked and dropped.
    const auto disconnect = [this](std::unique_ptr<Sink>& sink, auto& source, const char* text) {
        if (!sink)
            return;
        if (source && Failed(source->Unadvise(sink->cookie)))
            fail(text);
        sink->owner = nullptr;
        sink.reset();
    };
    disconnect(clientSink_, client_, "<WeatherManager::UnInit()> failed to disconnect Weather Client event sink.");
    disconnect(updateSink_, update_, "<WeatherManager::UnInit()> failed to disconnect Weather Update event sink.");
    disconnect(toolSink_, tool_, "<WeatherManager::UnInit()> failed to disconnect Weather tool event sink.");
    tool_.reset();
    update_.reset();
    if (client_) {
        // Detaches the view only if InitGeo attached it, as marked by viewAttached.
        if (viewAttached) {
            client_->Attach(nullptr);
            viewAttached = 0;
        }
        client_.reset();
    }
    // This overwrites any CallFailed set during the disconnects, but errorText_ keeps the message.
    state_ = WeatherNotInitialised;
    return 0;
}

void WeatherManager::InitGeo()
{
    if (!client_ || !view_) {
        fail("<WeatherManager::InitGeo()> WeatherClient or MapView interface NULL.");
        return;
    }
    // A MapView state of 1 is taken here as a view ready for drawing.
    if (view_->state != 1) {
        fail("<WeatherManager::InitGeo()> MapView not initialized.");
        return;
    }
    Symbolization* weather = nullptr;
    if (!ChartEngine || Failed(ChartEngine->FindSymbolization(kWeatherSymbolizationName, &weather)) || !weather) {
        fail("<WeatherManager::InitGeo()> Failed to get weather symbolization.");
        return;
    }
    // Hands the client the view's draw companion, projection, viewport and the weather
    // symbolization. viewAttached records this so that UnInit can detach them.
    client_->Attach(view_->drawCompanion.get());
    client_->Attach(std::shared_ptr<const GeoProjection>(view_->projection));
    client_->Attach(static_cast<const MapViewport*>(view_->viewport.get()));
    client_->Attach(static_cast<const Symbolization*>(weather));
    viewAttached = 1;
}

void WeatherManager::UpdateParams(int32_t group)
{
    if (!client_ || !tool_) {
        fail("<WeatherManager::UpdateParams()> WeatherClient or WeatherTool interface NULL.");
        return;
    }
    // A group of 0 refreshes every group; any other value refreshes just the record with that
    // code.
    for (WeatherGroup& record : groups) {
        if (group != 0 && record.code != group)
            continue;
        for (int32_t code : kParameterCodes) {
            // For example, 0x502 & 0xFF00 gives 0x500, so that code is checked only for the Wave
            // group.
            if ((code & 0xFF00) != record.code)
                continue;
            WeatherProperty value;
            bool held = false;
            // The property key puts the code in the upper 16 bits. A failed call or a non-integer
            // value counts as not held, which removes the code from the available list.
            if (Failed(tool_->GetProperty((code << 16) | kToolHoldsParameter, &value)))
                fail("<WeatherManager::UpdateParams()> WeatherTool->get_Property failed.");
            else if (const auto* number = std::get_if<int32_t>(&value))
                held = *number != 0;
            // Adds or removes the code so that each code appears in the list at most once.
            const auto listed = std::find(record.available.begin(), record.available.end(), code);
            if (!held && listed != record.available.end())
                record.available.erase(listed);
            if (held && listed == record.available.end())
                record.available.push_back(code);
            // A shown group has the change applied to the client at once, switching each parameter
            // on or off as held.
            if (record.shown)
                client_->ShowParameter(code, held ? 1 : 0);
        }
    }
}

void WeatherManager::ShowGroup(int32_t group, int32_t on)
{
    if (state_ <= 0) {
        // Refused without a state change: a never-initialised manager stays one.
        errorText_ = "<WeatherManager::ShowGroup()> WeatherManager not initialized.";
        return;
    }
    if (!client_) {
        fail("<WeatherManager::ShowGroup()> WeatherClient interface NULL.");
        return;
    }
    // Only the Temperature group needs a ready map view before it is switched.
    if (group == 0x300) {
        if (!view_) {
            fail("<WeatherManager::InitGeo()> MapView interface NULL.");
            return;
        }
        if (view_->state != 1) {
            fail("<WeatherManager::InitGeo()> MapView not initialized.");
            return;
        }
    }
    // Toggling parameters can move the client's shown forecast step. The step read here is put
    // back afterwards if it changed.
    const int32_t shownStep = GetActivePredictionIndex();
    // No group record has code 0, so with 0 the loop below touches nothing. Only the client-wide
    // switch and the shown flags are set.
    if (group == 0) {
        client_->ShowParameter(0, on);
        // Every record follows, so that an unticked group is not drawn after all were shown.
        for (WeatherGroup& record : groups)
            record.shown = on != 0 ? 1 : 0;
    }
    for (WeatherGroup& record : groups) {
        if (record.code != group)
            continue;
        record.shown = on != 0 ? 1 : 0;
        for (int32_t code : record.available)
            client_->ShowParameter(code, on);
    }
    if (GetActivePredictionIndex() != shownStep)
        SetActivePredictionIndex(shownStep);
}

// 0x1000 has a name but no record in groups. Any unknown code gives an empty name.
std::string WeatherManager::GroupName(int32_t group)
{
    switch (group) {
    case 0x100: return "Pressure";
    case 0x200: return "Wind";
    case 0x300: return "Temperature";
    case 0x400: return "Current";
    case 0x500: return "Wave";
    case 0x700: return "Precipitation";
    case 0x1000: return "Tropical Storms";
    default: return "";
    }
}

int32_t WeatherManager::GroupCode(int32_t index) const
{
    // Gives 0 for an index outside 0 to 5, or before Init has built the groups.
    return index >= 0 && index < 6 && static_cast<size_t>(index) < groups.size() ? groups[static_cast<size_t>(index)].code : 0;
}

std::string WeatherManager::DataFileProblem() const
{
    std::error_code error;
    // With no tool, or no data file on disk, there is nothing to explain, so the result is empty.
    if (!tool_ || !std::filesystem::exists(tool_->DataFile(), error))
        return {};
    const chartengine::ForecastLoadReport& report = tool_->LoadReport();
    const std::string name = tool_->DataFile().filename().string();
    // A forecast that loaded is reported only when the load report names a damaged point. That
    // point is where reading stopped.
    if (!tool_->Forecast().Empty())
        return report.damage.empty() ? std::string()
                                     : "The weather data file " + name + " is damaged; its forecast is read up to " +
                                           report.damage + ".";
    std::string text = "The weather data file " + name + " holds no usable forecast";
    // If no messages were read and none were skipped, the file is taken not to be GRIB. Otherwise
    // each skipped-message line is added on its own line.
    if (report.messages == 0 && report.skipped.empty())
        return text + ": it is not a GRIB file.";
    text += ":";
    for (const std::string& line : report.skipped)
        text += "\n" + line;
    return text;
}

bool WeatherManager::GroupHasData(int32_t group) const
{
    return std::any_of(groups.begin(), groups.end(),
                       [group](const WeatherGroup& g) { return g.code == group && !g.available.empty(); });
}

bool WeatherManager::IsGroupShown(int32_t group) const
{
    return std::any_of(groups.begin(), groups.end(), [group](const WeatherGroup& g) { return g.code == group && g.shown; });
}

bool WeatherManager::AnyGroupShown() const
{
    return std::any_of(groups.begin(), groups.end(), [](const WeatherGroup& g) { return g.shown != 0; });
}

bool WeatherManager::refuseUninitialised(const char* operation)
{
    // A manager that was never initialised only gets error text, and its state is not changed. A
    // missing client, by contrast, is marked as a failed call.
    if (state_ <= 0) {
        errorText_ = std::string("<WeatherManager::") + operation + "()> WeatherManager not initialized.";
        return true;
    }
    if (!client_) {
        fail(std::string("<WeatherManager::") + operation + "()> WeatherClient interface NULL.");
        return true;
    }
    return false;
}

// Sets ok only when the call succeeds and the value is an integer. On any failure the value is
// left unchanged, so callers fall back to 0.
void WeatherManager::clientProperty(int32_t code, int32_t* value, bool* ok) const
{
    WeatherProperty property;
    *ok = false;
    if (Failed(client_->GetProperty(code, &property)))
        return;
    if (const auto* number = std::get_if<int32_t>(&property)) {
        *value = *number;
        *ok = true;
    }
}

int32_t WeatherManager::GetPredictionsCount()
{
    if (refuseUninitialised("GetPredictionsCount"))
        return 0;
    int32_t value = 0;
    bool ok = false;
    clientProperty(kClientStepCount, &value, &ok);
    return ok ? value : 0;
}

int32_t WeatherManager::GetActivePredictionIndex()
{
    if (refuseUninitialised("GetActivePredictionIndex"))
        return 0;
    int32_t value = 0;
    bool ok = false;
    clientProperty(kClientStepShown, &value, &ok);
    return ok ? value : 0;
}

int32_t WeatherManager::GetSmooth()
{
    if (refuseUninitialised("GetSmooth"))
        return 0;
    int32_t value = 0;
    bool ok = false;
    clientProperty(kClientSmoothing, &value, &ok);
    return ok ? value : 0;
}

// Refuses without setting any error text, unlike the getters. The result is true only for kOk.
bool WeatherManager::SetActivePredictionIndex(int32_t index)
{
    if (state_ <= 0 || !client_)
        return false;
    return client_->PutProperty(kClientStepShown, index) == kOk;
}

bool WeatherManager::isReady()
{
    if (refuseUninitialised("isReady"))
        return false;
    // With no group shown there is nothing to wait for, so the manager counts as ready.
    if (!AnyGroupShown())
        return true;
    int32_t value = 0;
    bool ok = false;
    clientProperty(kClientDataReady, &value, &ok);
    return ok && value != 0;
}

void WeatherManager::OnClientNotify()
{
    report(6, 0, 0, 0, "");
}
