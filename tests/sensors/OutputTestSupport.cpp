/*
 * Helpers for the output tests. They read what the program writes to the master side of a
 * pseudo-terminal, split a sentence body into its fields, and have a Python script parse text with
 * pynmea2, turning each JSON line it prints into one Pynmea2Sentence. ResetOutputSide clears the
 * route-following and output globals. OutputTest::SetUp runs the sensor fixture's set-up, then
 * that reset, then opens each com port on its pseudo-terminal's path. TearDown stops the output
 * thread before it resets that state and clears the paths.
 */
#include "sensors/OutputTestSupport.h"

#include "CheckoutPaths.h"

#include "frame/SetupParameters.h"
#include "sensors/ComOutThread.h"
#include "sensors/ComPortControl.h"
#include "sensors/NmeaOutput.h"
#include "userdata/RouteFollowing.h"
#include "userdata/RouteTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <fstream>
#include <poll.h>
#include <unistd.h>

namespace {

// Resolved once, from the source checkout, to the script that ParseWithPynmea2 runs.
const std::string Script = (checkout::SourceDir() / "tests/sensors/ParseWithPynmea2.py").string();

// Reads what the master holds, waiting at most `wait` for the first byte.
std::string ReadSome(int master, std::chrono::milliseconds wait)
{
    pollfd ready{master, POLLIN, 0};
    // A timeout, a poll error or readiness without POLLIN all give an empty string, and ReadFor
    // takes empty as the sign of a quiet line; one call returns at most 4096 bytes.
    if (poll(&ready, 1, int(wait.count())) <= 0 || !(ready.revents & POLLIN))
        return {};
    char buffer[4096];
    const ssize_t n = read(master, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

int LineEnds(const std::string& text)
{
    int count = 0;
    // Each search starts past the last CRLF found, so "\r\n\r\n" counts as two line ends.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++count;
    return count;
}

}  // namespace

std::vector<Pynmea2Sentence> ParseWithPynmea2(const std::string& text)
{
    char path[] = "/tmp/nmea-output-XXXXXX";
    // mkstemp fills in the XXXXXX of path itself; the descriptor is closed and the file is written
    // again by name.
    const int file = mkstemp(path);
    if (file < 0) {
        Pynmea2Sentence failure;
        failure.error = "no temporary file";
        return {failure};
    }
    close(file);
    std::ofstream(path, std::ios::binary) << text;
    // The script reads the text on its standard input; both paths are wrapped in single quotes for
    // the shell.
    const std::string command = "/usr/bin/python3 '" + Script + "' < '" + path + "'";
    std::string output;
    // If popen fails, output stays empty and the result is an empty vector.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        pclose(pipe);
    }
    std::remove(path);

    std::vector<Pynmea2Sentence> sentences;
    for (const QByteArray& line : QByteArray::fromStdString(output).split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        Pynmea2Sentence sentence;
        // An error line becomes "message in line", and an object without "type" is kept as an
        // error too; the other fields are still filled in, left empty when they are absent.
        if (object.contains("error")) {
            sentence.error = (object["error"].toString() + " in " + object["line"].toString()).toStdString();
        } else if (!object.contains("type")) {
            sentence.error = "not pynmea2's answer: " + line.toStdString();
        }
        sentence.type = object["type"].toString().toStdString();
        sentence.talker = object["talker"].toString().toStdString();
        for (const QJsonValue& field : object["data"].toArray())
            sentence.data.push_back(field.toString().toStdString());
        if (object.contains("latitude")) {
            sentence.latitude = object["latitude"].toDouble();
            sentence.longitude = object["longitude"].toDouble();
        }
        sentences.push_back(sentence);
    }
    return sentences;
}

// Returns the fields after the first comma, so the address before it is dropped: "GPGLL,a,,b"
// gives "a", "" and "b", and a trailing comma gives a last empty field; a body without any comma
// gives none.
std::vector<std::string> Fields(std::string_view body)
{
    std::vector<std::string> fields;
    size_t at = body.find(',');
    while (at != std::string_view::npos) {
        const size_t next = body.find(',', at + 1);
        // With no comma after at, the substr count is npos and the last field runs to the end of
        // the body.
        fields.emplace_back(body.substr(at + 1, next == std::string_view::npos ? next : next - at - 1));
        at = next;
    }
    return fields;
}

// Stops at the first read that brings the count to `lines` or more, or at the deadline, so the
// text can hold extra lines or a part of one.
std::string ReadLines(const PseudoTerminal& terminal, int lines, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string text;
    while (LineEnds(text) < lines) {
        // The time left is worked out again on each pass, so the whole call waits at most
        // `timeout`.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        text += ReadSome(terminal.master(), left);
    }
    return text;
}

// Keeps reading until one read waits `quiet` and gets nothing.
std::string ReadFor(const PseudoTerminal& terminal, std::chrono::milliseconds quiet)
{
    std::string text;
    for (std::string piece; !(piece = ReadSome(terminal.master(), quiet)).empty();)
        text += piece;
    return text;
}

void ResetOutputSide()
{
    // Clears the route table and every route-following value, so no route or waypoint state
    // carries over from an earlier test.
    ClearRouteTable();
    RouteId = 0;
    RouteEditMode = 0;
    CurrentWaypoint = 0;
    OwnPositionInserted = 0;
    DistanceToGo = 0.0f;
    CrossTrackError = 0.0;
    BearingToSteer = 0.0f;
    NearNextLeg = PastAbeam = Turning = 0;
    StartGrace = 0;
    NewWaypoint = RouteStartRequest = RouteStopRequest = 0;
    OneOffText.clear();
    OneOffPending = false;
    OutputMutedByReplay = false;
    ComOutHook = {};
    // Whatever TCP text is pending is taken and thrown away.
    TakeTcpText();
    SetupParameters.OutputSentences = 0;
}

void OutputTest::SetUp()
{
    // For each port, the serial device path is set to its pseudo-terminal before the port is
    // opened; ASSERT_TRUE ends SetUp if a port fails to open.
    SensorTest::SetUp();
    ResetOutputSide();
    for (int port = 0; port < int(com.size()); ++port) {
        platform::SetSerialDevicePath(port, com[size_t(port)].path());
        ASSERT_TRUE(OpenComPort(port));
    }
}

void OutputTest::TearDown()
{
    // The output thread is stopped before the state it works with is reset.
    StopComOutThread();
    ResetOutputSide();
    for (int port = 0; port < int(com.size()); ++port)
        platform::SetSerialDevicePath(port, "");
    SensorTest::TearDown();
}
