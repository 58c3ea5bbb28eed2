/*
 * Runs four kinds of request on the event loop: the last weather date, the last cyclone date, the
 * sub-zone list, and a weather update. Each request posts numbered stages to listeners, and ends
 * with Finish or Fail. An INI file names the source, either an http(s) address to download or an
 * inbox folder of GRIB files. A weather update takes the newest file, cuts its fields to the
 * chosen groups, area, step and horizon, and writes them to a .part file. It reads that file back
 * as a check and renames it over the target. Each step is queued through Next, and generation_ is
 * raised on cancel, failure and finish, so queued steps and network callbacks from an ended
 * request do nothing. Settings and results pass through properties_.
 */
#include "platform/chartengine/WeatherUpdate.h"

#include "platform/chartengine/GribReadProcess.h"
#include "platform/chartengine/GribWriter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QTimeZone>
#include <QTimer>

#include <cmath>
#include <fstream>
#include <system_error>

namespace chartengine {

namespace {

// These are compared with the lowercased extension.
constexpr const char* kGribSuffixes[] = {".grb", ".grib", ".grb2", ".grib2"};
// The download is written into the program folder under this name. StopDownload deletes it.
constexpr char kDownloadFileName[] = "weather-download.grb.part";
// Used both for a connection closed by the server and for a body shorter than its Content-Length.
constexpr char kIncomplete[] = "The weather server closed the connection before the forecast was complete.";

// What went wrong with a download, said plainly.
std::string DownloadFailure(const QNetworkReply& reply, const std::string& url)
{
    // A reply that never got an HTTP response has status 0 and falls through to the network-error
    // switch.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const std::string host = reply.url().host().toStdString();
    if (status >= 400) {
        const std::string code =
            "HTTP " + std::to_string(status) + " " +
            reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toStdString();
        if (status == 404 || status == 410)
            return "The weather server has no forecast at " + url + " (" + code + ").";
        if (status == 401 || status == 403)
            return "The weather server refused the forecast (" + code + "): check the address and the access to it.";
        if (status >= 500)
            return "The weather server failed (" + code + "); try again later.";
        return "The weather server did not give the forecast (" + code + ").";
    }
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError: return "The weather server " + host + " refused the connection.";
    case QNetworkReply::HostNotFoundError: return "The weather server " + host + " was not found.";
    case QNetworkReply::TimeoutError: return "The weather server " + host + " did not answer.";
    case QNetworkReply::RemoteHostClosedError: return kIncomplete;
    case QNetworkReply::SslHandshakeFailedError: return "The weather server's certificate was not accepted.";
    default: return "The forecast could not be downloaded: " + reply.errorString().toStdString() + ".";
    }
}

// Download progress in kilobytes, rounded up so that a small file shows too.
int32_t Kilobytes(qint64 bytes) { return static_cast<int32_t>(std::min<qint64>((bytes + 1023) / 1024, INT32_MAX)); }

// The extension is lowercased before matching, so "A.GRIB2" counts as a GRIB name.
bool IsGribName(const std::filesystem::path& file)
{
    std::string suffix = file.extension().string();
    for (char& c : suffix)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* s : kGribSuffixes)
        if (suffix == s)
            return true;
    return false;
}

// Counts days from 30 December 1899 in local time, with the time of day as a fraction. Noon on the
// 31st gives 1.5. Reference times and expiries are compared in this unit.
double LocalDays(const QDateTime& when)
{
    const QDateTime local = when.toLocalTime();
    return static_cast<double>(QDate(1899, 12, 30).daysTo(local.date())) +
           local.time().msecsSinceStartOfDay() / 86400000.0;
}

// Splits packed decimals: yyyymmdd by /10000, /100 % 100 and % 100, and hhmm by /100 and % 100, so
// 1830 gives 18:30 UTC.
QDateTime UtcOf(long yyyymmdd, long hhmm)
{
    return QDateTime(QDate(static_cast<int>(yyyymmdd / 10000), static_cast<int>(yyyymmdd / 100 % 100),
                           static_cast<int>(yyyymmdd % 100)),
                     QTime(static_cast<int>(hhmm / 100), static_cast<int>(hhmm % 100)), QTimeZone::utc());
}

// Returns the fallback when the code is absent or holds a different alternative. For example, a
// double stored for an int32_t setting yields the fallback.
template <typename T>
T PropertyOr(const std::map<int32_t, WeatherProperty>& properties, int32_t code, T fallback)
{
    const auto found = properties.find(code);
    if (found == properties.end())
        return fallback;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

}  // namespace

WeatherUpdate::WeatherUpdate(std::filesystem::path programFolder, std::filesystem::path configFile)
    : programFolder_(std::move(programFolder)), configFile_(std::move(configFile))
{
}

// Abandon stops queued steps and the download, and deletes any partial files.
WeatherUpdate::~WeatherUpdate() { Abandon(); }

bool WeatherUpdate::ReadConfiguration(Source* source, std::vector<Zone>* zones, std::string* why) const
{
    if (!std::filesystem::exists(configFile_)) {
        *why = "No weather source is configured (" + configFile_.filename().string() + " is missing).";
        return false;
    }
    QSettings ini(QString::fromStdString(configFile_.string()), QSettings::IniFormat);
    const QString location = ini.value("Source/Location").toString().trimmed();
    if (location.isEmpty()) {
        *why = "No weather source is configured.";
        return false;
    }
    // The scheme is matched without regard to case. Any other location is a folder, taken relative
    // to the program folder unless it is absolute.
    source->http = location.startsWith("http://", Qt::CaseInsensitive) ||
                   location.startsWith("https://", Qt::CaseInsensitive);
    if (source->http) {
        source->url = location.toStdString();
    } else {
        const std::filesystem::path folder(location.toStdString());
        source->folder = folder.is_absolute() ? folder : programFolder_ / folder;
    }
    const int count = ini.value("SubZones/Count", 0).toInt();
    // Zones are numbered from 1, up to at most 255. The index stored in a zone property code's low
    // byte then stays within 0..254.
    for (int i = 1; i <= count && i <= 255; ++i) {
        const QString key = QString("SubZones/%1/").arg(i);
        Zone zone;
        zone.name = ini.value(key + "Name").toString().toStdString();
        zone.south = ini.value(key + "South").toDouble();
        zone.west = ini.value(key + "West").toDouble();
        zone.north = ini.value(key + "North").toDouble();
        zone.east = ini.value(key + "East").toDouble();
        const QDate expiry = QDate::fromString(ini.value(key + "Expiry").toString(), Qt::ISODate);
        // A zone expires at the end of its expiry day, 23:59:59 local time. A missing or malformed
        // date gives 0.
        zone.expiry = expiry.isValid() ? LocalDays(QDateTime(expiry, QTime(23, 59, 59))) : 0.0;
        zones->push_back(zone);
    }
    return true;
}

HResult WeatherUpdate::ClearRequest(int32_t kind)
{
    // Refused while a request of the same kind runs. Only a weather request's settings are
    // cleared, which is the whole kUpdateGroups..kUpdateFileName range.
    if (running_ == kind)
        return kFail;
    if (kind == kRequestWeather)
        for (int32_t code = kUpdateGroups; code <= kUpdateFileName; ++code)
            properties_.erase(code);
    return kOk;
}

HResult WeatherUpdate::PutProperty(int32_t code, const WeatherProperty& value)
{
    // Only the weather-request settings can be written. Results are set by the running steps
    // themselves.
    if (code < kUpdateGroups || code > kUpdateFileName)
        return kInvalidArgument;
    properties_[code] = value;
    return kOk;
}

HResult WeatherUpdate::GetProperty(int32_t code, WeatherProperty* value) const
{
    if (!value)
        return kNullPointer;
    // Status and reason are read from live fields, not from properties_.
    if (code == kUpdateStatus) {
        *value = status_;
        return kOk;
    }
    if (code == kUpdateErrorReason) {
        *value = reason_;
        return kOk;
    }
    const auto found = properties_.find(code);
    if (found == properties_.end())
        return kInvalidArgument;
    *value = found->second;
    return kOk;
}

HResult WeatherUpdate::StartRequest(int32_t kind)
{
    // Only one request may run at a time, and running_ holds its kind.
    if (running_ != 0)
        return kFail;
    void (WeatherUpdate::*first)() = nullptr;
    switch (kind) {
    case kRequestLastWeatherDate:
    case kRequestLastCycloneDate: first = &WeatherUpdate::RunDateRequest; break;
    case kRequestSubZones: first = &WeatherUpdate::RunZoneRequest; break;
    case kRequestWeather: first = &WeatherUpdate::RunWeatherRequest; break;
    default: return kInvalidArgument;
    }
    running_ = kind;
    reason_.clear();
    // Raising the generation orphans any callback left from an earlier request. The first step is
    // queued rather than called, so it runs after StartRequest returns.
    ++generation_;
    Stage(1);
    Next(first);
    return kOk;
}

HResult WeatherUpdate::CancelRequest(int32_t kind)
{
    // Returns kFalse when that kind isn't running. Cancelling posts nothing to listeners.
    if (running_ != kind)
        return kFalse;
    Abandon();
    running_ = 0;
    status_ = 0;
    return kOk;
}

HResult WeatherUpdate::Advise(WeatherListeners::Listener listener, int32_t* cookie)
{
    return listeners_.Advise(std::move(listener), cookie);
}

HResult WeatherUpdate::Unadvise(int32_t cookie)
{
    return listeners_.Unadvise(cookie);
}

void WeatherUpdate::Stage(int32_t stage, int32_t total, int32_t done)
{
    // The status word is the running kind OR'd with the stage. It is posted together with the done
    // and total counts.
    status_ = running_ | stage;
    listeners_.PostLater(1, {done, total, status_});
}

void WeatherUpdate::Next(void (WeatherUpdate::*step)())
{
    // A zero-delay timer on the application object runs the step on a later pass of the event
    // loop. The step is skipped if this object has been destroyed, which lets lifetime_ expire, or
    // if the generation changed since it was queued.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [this, step, generation = generation_, lifetime = std::weak_ptr<int>(lifetime_)] {
                           if (!lifetime.expired() && generation == generation_)
                               (this->*step)();
                       });
}

void WeatherUpdate::Fail(const std::string& why)
{
    reason_ = why;
    // The word is built before Abandon and the resets clear running_ and status_. It keeps the
    // kind, the low 16 bits of the last status and the error flag.
    const int32_t word = kStatusError | running_ | (status_ & 0xFFFF);
    Abandon();
    running_ = 0;
    status_ = 0;
    listeners_.PostLater(1, {0, 0, word});
}

void WeatherUpdate::Finish()
{
    // Stage 8 marks completion. Raising the generation drops any step or network callback still
    // pending for this request.
    const int32_t word = running_ | 8;
    running_ = 0;
    status_ = 0;
    ++generation_;
    listeners_.PostLater(1, {0, 0, word});
}

bool WeatherUpdate::NewestSourceFile(const Source& source, std::filesystem::path* file, double* reference,
                                     std::string* why) const
{
    std::error_code error;
    // A missing inbox is created but still reported as a failure, because it can hold no file yet.
    if (!std::filesystem::is_directory(source.folder, error)) {
        std::filesystem::create_directories(source.folder, error);
        *why = "The weather inbox " + source.folder.string() + " was missing (now made); it holds no GRIB file.";
        return false;
    }
    *reference = 0;
    bool damaged = false;
    for (const auto& entry : std::filesystem::directory_iterator(source.folder, error)) {
        if (!entry.is_regular_file() || !IsGribName(entry.path()))
            continue;
        long date = 0, time = 0;
        // A GRIB-named file whose reference time can't be read is skipped, but marks the inbox as
        // damaged, which changes the failure reason when nothing readable is found.
        if (Failed(ReadGribReferenceApart(entry.path(), &date, &time))) {
            damaged = true;
            continue;
        }
        const double days = LocalDays(UtcOf(date, time));
        // Reference times are converted from UTC to local days and compared. The latest wins, and
        // on a tie the file seen first is kept. A result of 0 means no file was read.
        if (days > *reference) {
            *reference = days;
            *file = entry.path();
        }
    }
    if (*reference == 0) {
        *why = damaged ? "The weather inbox holds no readable GRIB file." : "The weather inbox holds no GRIB file.";
        return false;
    }
    return true;
}

// Stage 2: the configuration read; a request fails with its reason when it cannot be.
bool WeatherUpdate::ReadSource(Source* source, std::vector<Zone>* zones)
{
    Stage(2);
    std::string why;
    if (ReadConfiguration(source, zones, &why))
        return true;
    Fail(why);
    return false;
}

void WeatherUpdate::RunDateRequest()
{
    Source source;
    std::vector<Zone> zones;
    if (!ReadSource(&source, &zones))
        return;
    Stage(3);
    if (running_ == kRequestLastCycloneDate) {
        // Cyclone data: the time of "cyclone.xml" at a folder source; none at a server.
        const std::filesystem::path cyclone = source.folder / "cyclone.xml";
        const QFileInfo info(QString::fromStdString(cyclone.string()));
        // A server source has no cyclone data, so the result there is 0. A folder source uses the
        // file's modification time, or 0 if the file is absent.
        properties_[kUpdateLastCycloneDate] = !source.http && info.exists() ? LocalDays(info.lastModified()) : 0.0;
        return Finish();
    }
    // A server's date is known only after download. It is 0 until FetchDone reads it.
    if (source.http) {
        sourceFile_.clear();
        properties_[kUpdateLastWeatherDate] = 0.0;
        Fetch(source.url);
        return;
    }
    std::filesystem::path file;
    double reference = 0;
    std::string why;
    if (!NewestSourceFile(source, &file, &reference, &why)) {
        properties_[kUpdateLastWeatherDate] = 0.0;
        return Fail(why);
    }
    properties_[kUpdateLastWeatherDate] = reference;
    Finish();
}

// Streams the source's GRIB file into the download file; its progress is stage 4, FetchDone
// takes it.
void WeatherUpdate::Fetch(const std::string& url)
{
    // The network manager is made on first use and kept for later requests.
    if (!network_)
        network_ = std::make_unique<QNetworkAccessManager>();
    downloadFile_ = programFolder_ / kDownloadFileName;
    download_ = std::make_unique<QFile>(QString::fromStdString(downloadFile_.string()));
    // Truncation drops whatever an earlier download left behind.
    if (!download_->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Fail("The forecast cannot be downloaded: " + downloadFile_.string() + " cannot be written.");
    QNetworkReply* reply = network_->get(QNetworkRequest(QUrl(QString::fromStdString(url))));
    reply_ = reply;
    const int32_t generation = generation_;
    // Each handler captures the generation, so a signal that arrives after a cancel or failure is
    // ignored. Using the reply as context ends the connections when the reply is deleted.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [this, reply, generation] {
        if (generation != generation_)
            return;
        const QByteArray bytes = reply->readAll();
        if (download_->write(bytes) != bytes.size())
            return Fail("The downloaded forecast could not be written to " + downloadFile_.string() + ".");
        // Progress as the bytes come (Qt's own progress signal is held back to a few a second).
        bool sized = false;
        const qint64 total = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&sized);
        const qint64 done = download_->pos();
        // The total is the Content-Length when one is sent, but never less than the bytes already
        // written. Without a Content-Length the total equals the bytes done.
        Stage(4, Kilobytes(sized ? std::max(total, done) : done), Kilobytes(done));
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, url, generation] {
        if (generation == generation_)
            FetchDone(url);
    });
}

void WeatherUpdate::FetchDone(const std::string& url)
{
    // reply_ is empty once StopDownload has taken the reply.
    QNetworkReply* reply = reply_;
    if (!reply)
        return;
    if (reply->error() != QNetworkReply::NoError)
        return Fail(DownloadFailure(*reply, url));
    const QByteArray rest = reply->readAll();
    bool sized = false;
    const qint64 expected = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&sized);
    // Whatever remains unread is written and flushed. The file's size then gives the byte count
    // received.
    const bool written = download_->write(rest) == rest.size() && download_->flush();
    const qint64 received = download_->size();
    // The reply and the file handle are released before the checks. A failure then runs Abandon,
    // which still deletes the download file through downloadFile_.
    reply_.clear();
    reply->deleteLater();
    download_.reset();
    if (!written)
        return Fail("The downloaded forecast could not be written to " + downloadFile_.string() + ".");
    // Fewer bytes than the Content-Length announced means the body was cut short.
    if (sized && received < expected)
        return Fail(kIncomplete);
    sourceFile_ = downloadFile_;
    long date = 0, time = 0;
    std::string why;
    // Reading the reference time also confirms the download is GRIB. An empty reason is reported
    // as no GRIB file at all.
    if (Failed(ReadGribReferenceApart(sourceFile_, &date, &time, &why)))
        return Fail(why.empty() ? "The weather server sent no GRIB file."
                                : "The downloaded forecast could not be read: " + why + ".");
    // A date request ends here and deletes the download. A weather request keeps the download as
    // sourceFile_ and queues the cut.
    if (running_ == kRequestLastWeatherDate) {
        properties_[kUpdateLastWeatherDate] = LocalDays(UtcOf(date, time));
        StopDownload();
        return Finish();
    }
    Next(&WeatherUpdate::CutAndReplace);
}

void WeatherUpdate::Abandon()
{
    ++generation_;
    StopDownload();
    // A .part file left by CutAndReplace is removed, so a failed update never leaves a partial
    // forecast.
    if (!temporaryFile_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporaryFile_, ignored);
        temporaryFile_.clear();
    }
}

void WeatherUpdate::StopDownload()
{
    // reply_ is cleared before abort, so a finished signal raised by the abort finds no reply in
    // FetchDone.
    if (QNetworkReply* reply = reply_) {
        reply_.clear();
        reply->abort();
        reply->deleteLater();
    }
    download_.reset();
    if (!downloadFile_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(downloadFile_, ignored);
        downloadFile_.clear();
    }
}

void WeatherUpdate::RunZoneRequest()
{
    Source source;
    std::vector<Zone> zones;
    if (!ReadSource(&source, &zones))
        return;
    // The whole range of zone codes is erased first, so zones left from a longer earlier list
    // don't survive.
    for (int32_t code = kUpdateZoneCount; code <= (kUpdateZoneExpiry | 0xFF); ++code)
        properties_.erase(code);
    properties_[kUpdateZoneCount] = static_cast<int32_t>(zones.size());
    for (size_t i = 0; i < zones.size(); ++i) {
        const auto n = static_cast<int32_t>(i);
        // The zone's index is OR'd into each per-zone code, starting from 0 for the first zone.
        properties_[kUpdateZoneName | n] = zones[i].name;
        properties_[kUpdateZoneSouth | n] = zones[i].south;
        properties_[kUpdateZoneWest | n] = zones[i].west;
        properties_[kUpdateZoneNorth | n] = zones[i].north;
        properties_[kUpdateZoneEast | n] = zones[i].east;
        properties_[kUpdateZoneExpiry | n] = zones[i].expiry;
    }
    Finish();
}

void WeatherUpdate::RunWeatherRequest()
{
    Source source;
    std::vector<Zone> zones;
    if (!ReadSource(&source, &zones))
        return;
    Stage(3);
    // FetchDone sees that the running kind is a weather request and queues CutAndReplace.
    if (source.http) {
        // The same fetch as the date request, then the cut.
        Fetch(source.url);
        return;
    }
    double reference = 0;
    std::string why;
    // The newest inbox file becomes sourceFile_ and is read in place. It is never deleted.
    if (!NewestSourceFile(source, &sourceFile_, &reference, &why))
        return Fail(why);
    Next(&WeatherUpdate::CutAndReplace);
}

void WeatherUpdate::CutAndReplace()
{
    // With no groups, every field is skipped, and the request fails for holding none of the
    // selected quantities.
    const auto* groupList = std::get_if<std::vector<int32_t>>(&properties_[kUpdateGroups]);
    const std::vector<int32_t> groups = groupList ? *groupList : std::vector<int32_t>{};
    // The defaults are a 240-hour horizon, a 6-hour step, the whole globe and gribdata.grb. A step
    // below 1 becomes 1.
    const int32_t length = PropertyOr<int32_t>(properties_, kUpdateLength, 240);
    const int32_t step = std::max(1, PropertyOr<int32_t>(properties_, kUpdateStep, 6));
    const double south = PropertyOr<double>(properties_, kUpdateSouth, -90);
    const double north = PropertyOr<double>(properties_, kUpdateNorth, 90);
    const double west = PropertyOr<double>(properties_, kUpdateWest, -180);
    const double east = PropertyOr<double>(properties_, kUpdateEast, 180);
    const std::string fileName = PropertyOr<std::string>(properties_, kUpdateFileName, "gribdata.grb");
    const QDateTime now = QDateTime::currentDateTimeUtc();

    Stage(4, 1, 0);
    std::string bytes;
    bool anyQuantity = false;
    ForecastLoadReport report;
    const HResult read = ReadGribFieldsApart(sourceFile_, &report, [&](GribMessageField&& field) {
        // The group is the second byte of the field's code.
        const int32_t group = field.code & 0xFF00;
        // Wave direction rides with the wave group, as it does in the display.
        if (std::find(groups.begin(), groups.end(), group) == groups.end())
            return;
        // Set before the time and area tests, so an unselected file and a file with nothing in the
        // area or time get separate failure reasons.
        anyQuantity = true;
        const QDateTime valid = UtcOf(field.validityDate, field.validityTime);
        // A field is kept when its step is a multiple of the chosen step and within the horizon,
        // and its valid time plus one step is still ahead. With a 6-hour step at 14:00, a field
        // valid at 12:00 ends at 18:00 and is kept. One valid at 06:00 ends at 12:00 and is
        // dropped.
        if (field.stepHours % step != 0 || field.stepHours > length || valid.addSecs(step * 3600LL) <= now)
            return;
        const ForecastGrid& g = field.grid;
        // The east offset of the grid's last column from its west edge. For a grid that circles
        // the globe, this is one step short of 360.
        const double lastLon = g.wraps ? 360.0 - g.lonStep : g.lonStep * (g.columns - 1);
        // The area's west edge east of the grid's: 0..360 round a grid that circles the globe,
        // else -180..180, so that an area reaching past the grid's west edge starts at its first
        // column.
        double dw = std::fmod(west - g.west + 720.0, 360.0);
        // With west = -10 and a grid starting at 0: fmod(710, 360) = 350. For a non-circling grid
        // 350 becomes -10, and column 0 is then the first column.
        if (!g.wraps && dw > 180.0)
            dw -= 360.0;
        // An area across the date line has its east edge below its west edge.
        const double width = east >= west ? east - west : east - west + 360.0;
        // An area of a full turn or more takes the whole grid. Otherwise the east edge is capped
        // at the last column, one turn further for a circling grid.
        const double de = std::min(width >= 360.0 ? lastLon : dw + width, lastLon + (g.wraps ? 360 : 0));
        // The 1e-9 nudges stop an edge lying exactly on a column from gaining an extra column
        // through rounding.
        const int c0 = std::max(0, static_cast<int>(std::floor(dw / g.lonStep + 1e-9)));
        // For a circling grid, c1 may run past the last column, but never more than one turn past
        // c0. Such columns are read modulo the column count.
        const int c1 = std::min(static_cast<int>(std::ceil(de / g.lonStep - 1e-9)), g.wraps ? c0 + g.columns - 1 : g.columns - 1);
        const int r0 = std::max(0, static_cast<int>(std::floor((south - g.south) / g.latStep + 1e-9)));
        const int r1 = std::min(g.rows - 1, static_cast<int>(std::ceil((north - g.south) / g.latStep - 1e-9)));
        // Fewer than two columns or rows leaves no cell, so the field is dropped.
        if ((!g.wraps && c0 > g.columns - 1) || c1 - c0 < 1 || r1 - r0 < 1)
            return;
        GribGridField cut;
        cut.edition = static_cast<int>(field.edition);
        // "tp" is written as "prate", with each value multiplied by the field's scale and divided
        // by 3600.
        const bool total = field.shortName == "tp";
        cut.shortName = total ? "prate" : field.shortName;
        cut.west = g.west + c0 * g.lonStep;
        cut.south = g.south + r0 * g.latStep;
        cut.increment = g.lonStep;
        cut.latIncrement = g.latStep;
        cut.columns = c1 - c0 + 1;
        cut.rows = r1 - r0 + 1;
        cut.referenceDate = field.dataDate;
        cut.referenceTime = field.dataTime;
        cut.stepHours = field.stepHours;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                // c % g.columns wraps a column past the grid's last one back to its start.
                const float v = field.values[static_cast<size_t>(r) * g.columns + (c % g.columns)];
                cut.values.push_back(total ? v * field.scale / 3600.0 : v);
            }
        // The encoded fields are appended into one byte string, which is written as a single file.
        bytes += EncodeGribField(cut);
    });
    if (Failed(read))
        return Fail("The newest forecast file " + sourceFile_.filename().string() + " is not a GRIB file.");
    // A file cut short (an attachment broken off, a file still being written) would replace a
    // whole forecast by its first steps: it is refused, and the loaded forecast stays.
    if (!report.damage.empty())
        return Fail("The newest forecast file " + sourceFile_.filename().string() + " is damaged (" +
                    report.damage + ").");
    if (!anyQuantity)
        return Fail("The newest forecast file holds none of the selected quantities.");
    if (bytes.empty())
        return Fail("The newest forecast file holds no data for the request area and time.");
    Stage(5, 1, 1);

    const std::filesystem::path target = programFolder_ / fileName;
    // The file is written beside the target with ".part" added. temporaryFile_ is recorded so that
    // Fail or Abandon deletes it.
    temporaryFile_ = target;
    temporaryFile_ += ".part";
    {
        std::ofstream out(temporaryFile_, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // The stream's state after close catches any failed write.
        if (!out)
            return Fail("The new forecast could not be written.");
    }
    Stage(6);
    Stage(7);
    GribForecast check;
    // The written file must load as a forecast before it may replace the target.
    if (Failed(check.Load(temporaryFile_)))
        return Fail("The new forecast could not be read back.");
    std::error_code error;
    std::filesystem::rename(temporaryFile_, target, error);
    if (error)
        return Fail("The new forecast could not replace " + target.filename().string() + ".");
    // Cleared before StopDownload and Finish, so the renamed target is never deleted as a leftover
    // part file.
    temporaryFile_.clear();
    StopDownload();
    // If a tool is attached, it is told to reload the replaced forecast.
    if (tool_)
        tool_->Reload();
    Finish();
}

}  // namespace chartengine
