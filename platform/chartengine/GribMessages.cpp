/*
 * Splits a file into GRIB messages and checks each message's framing. The constructor notes the
 * file's size and whether its first four bytes are GRIB; if they are not, Read ends at once. Each
 * Read scans for the next GRIB, takes the declared length from the header and reads the whole
 * message. It then hands the message to GribFrameFault, which checks the closing 7777 and that the
 * sections chain up inside the length; kDamaged comes with the reason in why.
 */
#include "platform/chartengine/GribMessages.h"

#include <algorithm>
#include <string_view>

namespace chartengine {

namespace {

constexpr std::string_view kStart = "GRIB";
constexpr std::string_view kEnd = "7777";
constexpr size_t kEdition1Header = 8, kEdition2Header = 16;
// A GRIB 1 length with its top bit set counts in units of 120 bytes (messages over 8 MB); it is
// not read.
constexpr uint64_t kEdition1LargeFlag = 0x800000;

// Reads width bytes big-endian: 0x00 0x01 0x2C gives 300.
uint64_t Unsigned(const std::string& bytes, size_t at, size_t width)
{
    uint64_t value = 0;
    for (size_t k = 0; k < width; ++k)
        value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
    return value;
}

// GRIB 1: section 1, the grid and bitmap sections its flags announce, the data section.
std::string Edition1Fault(const std::string& message)
{
    // end is where 7777 begins, and no section may run past it.
    const size_t end = message.size() - kEnd.size();
    size_t at = kEdition1Header;
    if (at + 8 > end)
        return "the message is shorter than its first section";
    // The flags octet of section 1 says whether the grid and bitmap sections follow it.
    const auto flags = static_cast<unsigned char>(message[at + 7]);
    const struct {
        bool present;
        const char* name;
        uint64_t least;
    } sections[] = {{true, "section 1", 28},
                    {(flags & 0x80) != 0, "the grid section", 6},
                    {(flags & 0x40) != 0, "the bitmap section", 6},
                    {true, "the data section", 11}};
    for (const auto& section : sections) {
        if (!section.present)
            continue;
        // Too few bytes left for a length reads as 0, which fails the least length of every
        // section.
        const uint64_t length = at + 3 <= end ? Unsigned(message, at, 3) : 0;
        if (length < section.least || length > end - at)
            return std::string(section.name) + " does not fit the message's declared length";
        at += length;
    }
    return {};
}

// GRIB 2: sections 1 to 7, each with its length and number, up to the end section.
std::string Edition2Fault(const std::string& message)
{
    const size_t end = message.size() - kEnd.size();
    size_t at = kEdition2Header;
    // The sections are walked until one ends exactly at end; a length under 5 or a number outside
    // 1..7 stops the walk. When fewer than five bytes remain, the number reported is 0.
    while (at < end) {
        const uint64_t length = at + 5 <= end ? Unsigned(message, at, 4) : 0;
        const auto number = at + 5 <= end ? static_cast<unsigned char>(message[at + 4]) : 0;
        if (length < 5 || length > end - at || number < 1 || number > 7)
            return "section " + std::to_string(number) + " does not fit the message's declared length";
        at += length;
    }
    return {};
}

}  // namespace

std::string GribFrameFault(const std::string& message)
{
    if (message.size() < kEdition1Header || message.compare(0, kStart.size(), kStart) != 0)
        return "the message does not begin with GRIB";
    const auto edition = static_cast<unsigned char>(message[7]);
    // Any edition other than 1 is held to the 16-byte header before it is refused below.
    const size_t header = edition == 1 ? kEdition1Header : kEdition2Header;
    if (message.size() < header + kEnd.size())
        return "the message is shorter than its own header";
    if (message.compare(message.size() - kEnd.size(), kEnd.size(), kEnd) != 0)
        return "the message does not end with 7777 where its length says";
    if (edition == 1)
        return Edition1Fault(message);
    if (edition == 2)
        return Edition2Fault(message);
    return "GRIB edition " + std::to_string(edition) + " is not read";
}

GribMessages::GribMessages(const std::filesystem::path& file) : in_(std::fopen(file.c_str(), "rb"))
{
    if (!in_ || std::fseek(in_.get(), 0, SEEK_END) != 0)
        return;
    const long size = std::ftell(in_.get());
    char magic[4] = {};
    std::rewind(in_.get());
    // A negative size from ftell counts as 0.
    size_ = size > 0 ? static_cast<uint64_t>(size) : 0;
    grib_ = std::fread(magic, 1, 4, in_.get()) == 4 && std::string_view(magic, 4) == kStart;
    std::rewind(in_.get());
}

GribMessages::Next GribMessages::Read(std::string* message, std::string* why)
{
    if (!grib_)
        return Next::kEnd;
    // The next "GRIB".
    std::string header;
    // Keeps the last four bytes read, so any bytes between messages are skipped.
    for (int c; header != kStart;) {
        if ((c = std::fgetc(in_.get())) == EOF)
            return Next::kEnd;
        header.push_back(static_cast<char>(c));
        if (header.size() > kStart.size())
            header.erase(0, 1);
    }
    const uint64_t start = static_cast<uint64_t>(std::ftell(in_.get())) - kStart.size();
    header.resize(kEdition2Header);
    // Up to 16 header bytes are read for either edition; near the end of the file fewer arrive,
    // and held counts them.
    const size_t got = std::fread(header.data() + kStart.size(), 1, kEdition2Header - kStart.size(), in_.get());
    const size_t held = kStart.size() + got;
    const auto edition = held > 7 ? static_cast<unsigned char>(header[7]) : 0;
    uint64_t length = 0;
    if (edition == 1 && held >= kEdition1Header) {
        // GRIB 1 keeps its length in 3 bytes at offset 4, and GRIB 2 keeps it in 8 bytes at offset
        // 8.
        length = Unsigned(header, 4, 3);
        if (length & kEdition1LargeFlag) {
            *why = "a GRIB 1 message over 8 MB is not read";
            return Next::kDamaged;
        }
    } else if (edition == 2 && held >= kEdition2Header) {
        length = Unsigned(header, 8, 8);
    } else if (edition != 1 && edition != 2 && held > 7) {
        *why = "GRIB edition " + std::to_string(edition) + " is not read";
        return Next::kDamaged;
    } else {
        *why = "the file ends inside a message's header";
        return Next::kDamaged;
    }
    const uint64_t left = size_ - start;
    if (length > left) {
        *why = "the message declares " + std::to_string(length) + " bytes but the file holds " +
               std::to_string(left) + " more";
        return Next::kDamaged;
    }
    const size_t headerLength = edition == 1 ? kEdition1Header : kEdition2Header;
    // The length must cover every byte already read, and also the header plus 7777. Resizing below
    // then drops nothing that was read, and GribFrameFault has its header.
    if (length < std::max(held, headerLength + kEnd.size())) {
        *why = "the message declares " + std::to_string(length) + " bytes, fewer than its own header";
        return Next::kDamaged;
    }
    // What was read past a GRIB 1 header belongs to the message's first section.
    message->assign(header, 0, held);
    message->resize(static_cast<size_t>(length));
    if (std::fread(message->data() + held, 1, message->size() - held, in_.get()) != message->size() - held) {
        *why = "the file cannot be read";
        return Next::kDamaged;
    }
    *why = GribFrameFault(*message);
    // After kDamaged, the next call scans on from where reading stopped, so a later message can
    // still be found.
    return why->empty() ? Next::kMessage : Next::kDamaged;
}

}  // namespace chartengine
