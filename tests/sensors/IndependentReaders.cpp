/*
 * Runs two outside decoders over test text and turns their output into values the tests can
 * compare. A Node script using nmea-simple splits sentences into talker, id, checksum state and
 * fields, and gpsdecode turns AIS sentences into JSON objects. Both go through Run, which writes
 * the input to a temporary file and reads the command's standard output through a pipe.
 * OnAirMessage rebuilds the radio message that a parsed sequence of sending sentences describes,
 * addressed when the id is ABM. BinaryMessageBits lays out a decoded binary message as a string of
 * bits, so the two results can be compared bit for bit.
 */
#include "sensors/IndependentReaders.h"

#include "CheckoutPaths.h"

#include "sensors/AisTestSupport.h"

#include <QJsonDocument>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

const std::filesystem::path NodeModules = checkout::SourceDir() / "bench/nmea/node/node_modules";
const std::string NmeaSimpleScript = (checkout::SourceDir() / "tests/sensors/node/ReadWithNmeaSimple.js").string();

// The standard output of `command` with `input` on its standard input.
std::string Run(const std::string& command, const std::string& input)
{
    // mkstemp replaces the XXXXXX with a unique name and creates the file; if it fails, the result
    // is empty. The descriptor is closed and the file reopened as a stream, so the input is
    // written in binary.
    char path[] = "/tmp/independent-reader-XXXXXX";
    const int file = mkstemp(path);
    if (file < 0)
        return {};
    close(file);
    std::ofstream(path, std::ios::binary) << input;
    std::string output;
    // The path is single-quoted in the shell command and fed in by redirection. A failed popen
    // leaves the output empty, and the file is removed either way.
    if (FILE* pipe = popen((command + " < '" + path + "'").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        pclose(pipe);
    }
    std::remove(path);
    return output;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty pieces are kept, so text ending in a newline yields a final empty part, which the
    // callers skip.
    for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The six bits of an armoured payload character, as ITU-R M.1371 defines the armour.
int SixBit(char c)
{
    // Worked: '0' gives 0 and 'W' gives 39, and characters past that skip eight codes, so '`'
    // gives 40 and 'w' gives 63.
    const int value = c - 48;
    return value > 40 ? value - 8 : value;
}

}  // namespace

bool NmeaSimpleInstalled()
{
    return std::filesystem::exists(NodeModules / "nmea-simple");
}

std::vector<NmeaSimpleSentence> ReadWithNmeaSimple(const std::string& text)
{
    const std::string output = Run("NODE_PATH='" + NodeModules.string() + "' node '" + NmeaSimpleScript + "'", text);
    std::vector<NmeaSimpleSentence> sentences;
    for (const std::string& line : Split(output, '\n')) {
        if (line.empty())
            continue;
        const std::vector<std::string> parts = Split(line, '\t');
        NmeaSimpleSentence sentence;
        // A line with fewer than three tab-separated parts is an error. With exactly two parts the
        // second is the message; otherwise the whole line is.
        if (parts.size() < 3) {
            sentence.error = parts.size() == 2 ? parts[1] : line;
        } else {
            sentence.talker = parts[0];
            sentence.id = parts[1];
            sentence.checksumOk = parts[2] == "ok";
            sentence.fields.assign(parts.begin() + 3, parts.end());
        }
        sentences.push_back(sentence);
    }
    return sentences;
}

std::vector<QJsonObject> DecodeWithGpsdecode(const std::string& sentences)
{
    std::vector<QJsonObject> messages;
    for (const std::string& line : Split(Run("gpsdecode -u", sentences), '\n'))
        if (!line.empty())
            messages.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line)).object());
    return messages;
}

std::string OnAirMessage(const std::vector<NmeaSimpleSentence>& sentences, uint32_t source)
{
    // The first sentence needs at least seven fields. The type sits one field later in ABM, at
    // index 5 instead of 4.
    if (sentences.empty() || sentences.front().fields.size() < 7)
        return {};
    const bool addressed = sentences.front().id == "ABM";
    const std::vector<std::string>& first = sentences.front().fields;
    const int type = std::stoi(first[addressed ? 5 : 4]);
    std::string payload;
    for (const NmeaSimpleSentence& sentence : sentences)
        payload += sentence.fields[sentence.fields.size() - 2];
    const int fill = std::stoi(sentences.back().fields.back());

    AisBitWriter message;
    // Type in 6 bits, two zero bits and the 30-bit source come first. ABM then adds two zero bits,
    // the 30-bit number from field 3 and two single zero bits; other sentences add only two zero
    // bits.
    message.put(type, 6).put(0, 2).put(source, 30);
    if (addressed)
        message.put(0, 2).put(std::stoll(first[3]), 30).put(0, 1).put(0, 1);
    else
        message.put(0, 2);
    // Worked: a 3-character payload with fill 2 gives 18 - 2 = 16 bits, each character read from
    // its most significant bit down.
    const int bits = int(payload.size()) * 6 - fill;
    for (int bit = 0; bit < bits; ++bit)
        message.put(SixBit(payload[size_t(bit / 6)]) >> (5 - bit % 6) & 1, 1);
    return AisSentence(message);
}

std::string BinaryMessageBits(const QJsonObject& message)
{
    auto bits = [](long long value, int width) {
        std::string text;
        for (int i = width - 1; i >= 0; --i)
            text += (value >> i & 1) ? '1' : '0';
        return text;
    };
    // dac takes 10 bits and fid 6 bits, most significant first.
    std::string text = bits(message["dac"].toInteger(), 10) + bits(message["fid"].toInteger(), 6);
    const std::vector<std::string> data = Split(message["data"].toString().toStdString(), ':');
    // data must have the form count:hex; otherwise only the 16 header bits are returned.
    if (data.size() != 2)
        return text;
    const int count = std::stoi(data[0]);
    std::string all;
    for (const char digit : data[1])
        all += bits(std::stoi(std::string(1, digit), nullptr, 16), 4);
    // Each hex digit gives 4 bits, and the string is cut to the count, so 10:abc keeps 10 of the
    // 12 bits and drops the last 2.
    return text + all.substr(0, size_t(count));
}
