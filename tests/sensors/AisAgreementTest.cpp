// The AIS decoding against an independent decoder: every message of the approach fixture, fed
// sentence by sentence through the sentence input, is compared field by field with what
// gpsdecode (gpsd-clients, unscaled values, message 24 parts apart) makes of the same file.

#include "platform/geodesy/NormalisedCoordinates.h"

#include "CheckoutPaths.h"
#include "sensors/AisHooks.h"
#include "sensors/AisMessageHeader.h"
#include "sensors/OwnShipState.h"
#include "sensors/SensorSettings.h"
#include "sensors/SensorTestSupport.h"
#include "sensors/AisTestSupport.h"
#include "sensors/TargetTable.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Records for this MMSI are stored in the own-ship target record, not the staging area, so the
// test compares them against a separate pair of observation kinds.
constexpr uint32_t OwnMmsi = 211000001;
const std::string Fixture = (checkout::FixturesDir() / "ais/approach.nmea").string();

// What one complete message did.
struct Observation {
    // Each kind names the block that changed or a stored text. One fed line can add several
    // observations, all sharing the same snapshot and differing only in kind.
    enum Kind { Target, Static, Own, OwnStatic, Text } kind = Target;
    char channel = 0;  // of the message's last sentence
    StagedAisTarget staged{};
    SensorRecord record{};
    std::string stagedName;
    TargetRecord own{};
    std::string text;
};

// Runs gpsdecode over the fixture and parses each output line as one JSON object. A line that is
// not a JSON object gives an empty object. If the process cannot be started, the result is empty
// and the test's size assertion stops the run.
std::vector<QJsonObject> GpsdecodeMessages()
{
    std::vector<QJsonObject> messages;
    const std::string command = "gpsdecode -u -s < '" + Fixture + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return messages;
    char line[2048];
    while (std::fgets(line, sizeof line, pipe) != nullptr)
        messages.push_back(QJsonDocument::fromJson(QByteArray(line)).object());
    pclose(pipe);
    return messages;
}

// The channel field of a VDM / VDO sentence.
char ChannelOf(const std::string& sentence)
{
    // Skips four commas so the next character is the channel. In "!AIVDM,1,1,,A,..." the fourth
    // comma is the one before 'A'. With fewer commas the result is 0.
    size_t at = 0;
    for (int field = 0; field < 4 && at != std::string::npos; ++field)
        at = sentence.find(',', at + 1);
    return at == std::string::npos ? 0 : sentence[at + 1];
}

std::string Text(const QJsonObject& m, const char* key)
{
    return m.value(key).toString().toStdString();
}

int Int(const QJsonObject& m, const char* key)
{
    // Uses -99999 when the key is absent or not an integer, so a missing field fails the
    // comparisons instead of reading as 0.
    return m.value(key).toInt(-99999);
}

class AisAgreementTest : public SensorTest {
protected:
    void SetUp() override
    {
        SensorTest::SetUp();
        SensorSetup.ownMmsi = OwnMmsi;
        SensorSetup.aisRange = AisRangeUnlimited;
        // Collects every text message the decoder stores during one fed line. FeedFixture clears
        // the list before each line.
        AisHook.storeTextMessage = [this](uint32_t, const std::string& text) {
            texts.push_back(text);
        };
    }

    // Feeds the fixture line by line and notes what each line that completed a message did.
    std::deque<Observation> FeedFixture()
    {
        std::deque<Observation> seen;
        std::ifstream file(Fixture, std::ios::binary);
        std::string line;
        // The sentinel is written into every watched block before each line. Any block whose bytes
        // differ afterwards was filled by that line, which is how a completed message is told
        // apart from a partial multi-sentence one.
        const StagedAisTarget sentinel = SentinelStaging();
        TargetRecord& own = TargetTable[OwnAisRecord];
        while (std::getline(file, line)) {
            // Restores the newline that getline strips. Binary mode leaves any carriage return in
            // place, so Feed gets the line as the file holds it.
            line += '\n';
            OwnShip.stagedAis = sentinel;
            // The own-ship record's dynamic and static blocks are reset from the sentinel's blocks
            // by raw copy, so own-ship output is detected the same way as staged output.
            std::memcpy(static_cast<void*>(&own.dynamic), &sentinel.dynamic, sizeof own.dynamic);
            std::memcpy(static_cast<void*>(&own.staticData), &sentinel.staticData,
                        sizeof own.staticData);
            texts.clear();
            Feed(0, line);
            Observation o;
            o.channel = ChannelOf(line);
            o.staged = OwnShip.stagedAis;
            o.record = OwnShip.sensorRecord;
            o.stagedName = OwnShip.stagedTargetName;
            o.own = own;
            // Appends a copy of the snapshot tagged with the given kind only when the block no
            // longer matches the sentinel.
            auto note = [&](Observation::Kind kind, const void* block, const void* unchanged,
                            size_t size) {
                if (!SameBytes(block, unchanged, size)) {
                    o.kind = kind;
                    seen.push_back(o);
                }
            };
            // The checks run in a fixed order (staged dynamic, staged static, own dynamic, own
            // static, then texts). The test pops observations in gpsdecode's message order, so
            // this order decides the pairing when one line fills more than one block.
            note(Observation::Target, &o.staged.dynamic, &sentinel.dynamic, sizeof sentinel.dynamic);
            note(Observation::Static, &o.staged.staticData, &sentinel.staticData,
                 sizeof sentinel.staticData);
            note(Observation::Own, &own.dynamic, &sentinel.dynamic, sizeof sentinel.dynamic);
            note(Observation::OwnStatic, &own.staticData, &sentinel.staticData,
                 sizeof sentinel.staticData);
            for (const std::string& text : texts) {
                o.kind = Observation::Text;
                o.text = text;
                seen.push_back(o);
            }
        }
        return seen;
    }

    std::vector<std::string> texts;
};

// The vendor id as seven six-bit characters: gpsdecode's manufacturer (its first three) and its
// model and serial number, trailing blanks and at signs removed.
std::string VendorText(const QJsonObject& m)
{
    std::string text = Text(m, "vendorid").substr(0, 3);
    // Rebuilds the 24 bits after the three manufacturer characters: the model in the top four
    // bits, the serial in the low twenty. The four six-bit groups taken from shift 18 down to 0
    // give the last four characters.
    const uint32_t unit = uint32_t(Int(m, "model")) << 20 | uint32_t(Int(m, "serial"));
    for (int shift = 18; shift >= 0; shift -= 6) {
        const uint32_t value = unit >> shift & 63;
        // AIS six-bit text: values 0–31 map to '@'–'_' (1 becomes 'A'), and 32–63 map to ' '–'?'.
        text += char(value < 32 ? value + 64 : value);
    }
    // If every character is a blank or '@', find_last_not_of returns npos, npos + 1 wraps to 0,
    // and the result is empty.
    return text.substr(0, text.find_last_not_of(" @") + 1);
}

void ExpectPosition(const QJsonObject& m, const AisDynamicBlock& d, char channel)
{
    const int type = Int(m, "type");
    EXPECT_EQ(+d.mmsi, uint32_t(Int(m, "mmsi")));
    // Message 18 carries no navigation status or rate of turn, so the decoded block is expected to
    // hold the fixed values 9 and -128 there.
    EXPECT_EQ(+d.navigationStatus, type == 18 ? 9 : Int(m, "status"));
    EXPECT_EQ(+d.rateOfTurn, type == 18 ? -128 : Int(m, "turn"));
    EXPECT_EQ(+d.sogTenths, Int(m, "speed"));
    EXPECT_EQ(d.positionAccuracy != 0, m.value("accuracy").toBool());
    EXPECT_EQ(+d.rawLongitude, Int(m, "lon"));
    EXPECT_EQ(+d.rawLatitude, Int(m, "lat"));
    // With -u, gpsdecode gives coordinates in ten-thousandths of a minute, that is degrees ×
    // 600000. The normalised position must convert back to the same raw value within 0.1.
    EXPECT_NEAR(cmgbase::nrm2deg(d.positionX) * 600000.0, Int(m, "lon"), 0.1);
    EXPECT_NEAR(cmgbase::nrm2deg(d.positionY) * 600000.0, Int(m, "lat"), 0.1);
    EXPECT_EQ(+d.cogTenths, Int(m, "course"));
    EXPECT_EQ(+d.trueHeading, Int(m, "heading"));
    EXPECT_EQ(+d.reportSecond, Int(m, "second"));
    EXPECT_EQ(+d.channel, +channel);
}

void ExpectVoyageData(const QJsonObject& m, const AisStaticBlock& s)
{
    EXPECT_EQ(+s.mmsi, uint32_t(Int(m, "mmsi")));
    EXPECT_EQ(+s.imoNumber, uint32_t(Int(m, "imo")));
    EXPECT_EQ(s.callSign, Text(m, "callsign"));
    EXPECT_EQ(s.name, Text(m, "shipname"));
    EXPECT_EQ(+s.shipType, Int(m, "shiptype"));
    EXPECT_EQ(+s.dimensionA, Int(m, "to_bow"));
    EXPECT_EQ(+s.dimensionB, Int(m, "to_stern"));
    EXPECT_EQ(+s.dimensionC, Int(m, "to_port"));
    EXPECT_EQ(+s.dimensionD, Int(m, "to_starboard"));
    int month = 0, day = 0, hour = 0, minute = 0;
    // The unscaled ETA is read as month, day, hour and minute. Any other format ends this check.
    ASSERT_EQ(std::sscanf(Text(m, "eta").c_str(), "%d-%dT%d:%dZ", &month, &day, &hour, &minute), 4);
    EXPECT_EQ(+s.etaMonth, month);
    EXPECT_EQ(+s.etaDay, day);
    EXPECT_EQ(+s.etaHour, hour);
    EXPECT_EQ(+s.etaMinute, minute);
    EXPECT_EQ(+s.draughtDecimetres, Int(m, "draught"));
    EXPECT_EQ(s.destination, Text(m, "destination"));
    EXPECT_EQ(+s.dteFlag, Int(m, "dte"));
}

TEST_F(AisAgreementTest, EveryMessageOfTheApproachAsGpsdecodeReadsIt)
{
    const std::vector<QJsonObject> reference = GpsdecodeMessages();
    // More than 2000 reference messages shows that gpsdecode ran and read the whole fixture.
    ASSERT_GT(reference.size(), 2000u) << "gpsdecode (gpsd-clients) is needed: scripts/install-deps";
    std::deque<Observation> seen = FeedFixture();
    int compared = 0;
    for (const QJsonObject& m : reference) {
        const int type = Int(m, "type");
        const uint32_t mmsi = uint32_t(Int(m, "mmsi"));
        const bool own = mmsi == OwnMmsi;
        // Must match exactly the message types the decoder reports. Type 12 counts only when
        // addressed to own ship. Any mismatch shifts every later pairing.
        const bool taken = (type >= 1 && type <= 3) || type == 5 || type == 18 || type == 24 ||
                           type == 14 || (type == 12 && uint32_t(Int(m, "dest_mmsi")) == OwnMmsi);
        if (!taken)
            continue;
        // Attaches the reference message as compact JSON to every failure in this iteration.
        SCOPED_TRACE(QJsonDocument(m).toJson(QJsonDocument::Compact).toStdString());
        ASSERT_FALSE(seen.empty()) << "gpsdecode read more messages";
        // Observations are matched strictly in order; none is looked up by MMSI.
        const Observation o = seen.front();
        seen.pop_front();
        ++compared;
        switch (type) {
        case 1:
        case 2:
        case 3:
        case 18:
            ASSERT_EQ(o.kind, own ? Observation::Own : Observation::Target);
            ExpectPosition(m, own ? o.own.dynamic : o.staged.dynamic, o.channel);
            if (!own) {
                EXPECT_EQ(+o.record.targetId, int32_t(mmsi));
                EXPECT_EQ(+o.record.targetStatus, +'T');
            }
            break;
        case 5:
            ASSERT_EQ(o.kind, own ? Observation::OwnStatic : Observation::Static);
            ExpectVoyageData(m, own ? o.own.staticData : o.staged.staticData);
            if (own) {
                EXPECT_EQ(std::string(o.own.label), Text(m, "shipname"));
            } else {
                EXPECT_EQ(o.staged.staticPart, AisMessage5);
                EXPECT_EQ(o.staged.positionFixDevice, Int(m, "epfd"));
                EXPECT_EQ(o.stagedName, Text(m, "shipname"));
                EXPECT_EQ(+o.record.targetId, int32_t(mmsi));
                EXPECT_EQ(+o.record.targetStatus, +'T');
            }
            break;
        case 24: {
            ASSERT_EQ(o.kind, Observation::Static);
            const AisStaticBlock& s = o.staged.staticData;
            EXPECT_EQ(+s.mmsi, mmsi);
            // Message 24 has no draught, so both parts are expected to leave 255 there.
            EXPECT_EQ(+s.draughtDecimetres, 255);
            EXPECT_EQ(+o.record.targetId, int32_t(mmsi));
            // With -s the parts arrive as separate objects, and only part B has shiptype.
            if (m.contains("shiptype")) {
                EXPECT_EQ(o.staged.staticPart, AisPartB);
                EXPECT_EQ(+s.shipType, Int(m, "shiptype"));
                // Part B's destination is expected to hold the rebuilt vendor id followed by " AiS
                // class B".
                EXPECT_EQ(s.destination, VendorText(m) + " AiS class B");
                EXPECT_EQ(s.callSign, Text(m, "callsign"));
                EXPECT_EQ(+s.dimensionA, Int(m, "to_bow"));
                EXPECT_EQ(+s.dimensionB, Int(m, "to_stern"));
                EXPECT_EQ(+s.dimensionC, Int(m, "to_port"));
                EXPECT_EQ(+s.dimensionD, Int(m, "to_starboard"));
            } else {
                EXPECT_EQ(o.staged.staticPart, AisPartA);
                EXPECT_EQ(s.name, Text(m, "shipname"));
                EXPECT_EQ(o.stagedName, Text(m, "shipname"));
            }
            break;
        }
        default: {  // 12 and 14
            ASSERT_EQ(o.kind, Observation::Text);
            // The stored text is a header line, then the message body. The body after the first
            // newline must equal gpsdecode's text.
            const size_t newline = o.text.find('\n');
            ASSERT_NE(newline, std::string::npos);
            EXPECT_EQ(o.text.substr(newline + 1), Text(m, "text"));
            AisMessageHeader header;
            // Addressed message 12 is expected to parse with kind "Ad.Safe" and broadcast 14 with
            // "Bd.Safe".
            ASSERT_TRUE(ParseAisMessageHeader(o.text, header));
            EXPECT_EQ(header.mmsi, mmsi);
            EXPECT_EQ(header.kind, type == 12 ? "Ad.Safe" : "Bd.Safe");
        }
        }
    }
    // Leftover observations mean the decoder reported messages gpsdecode did not.
    EXPECT_TRUE(seen.empty()) << seen.size() << " messages more than gpsdecode read";
    // Guards against the filter skipping most of the reference, which would let the loop pass
    // while comparing almost nothing.
    EXPECT_GT(compared, 1900);
}

}  // namespace
