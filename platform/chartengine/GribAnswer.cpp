/*
 * Carries a GRIB reading from the decoding process to the program as tagged records: a one-byte
 * tag, then raw values in this machine's byte order, and texts as a 32-bit length followed by
 * their bytes. The writer puts out one record per call and flushes it. ReadGribAnswer reads the
 * records back in the same order and hands each field to its callback as it arrives.
 */
#include "platform/chartengine/GribAnswer.h"

#include <algorithm>
#include <type_traits>

namespace chartengine {

namespace {

// The first byte of every record; any other byte where a tag is expected makes the reading broken.
enum Tag : char { kMessageTag = 'M', kFieldTag = 'F', kReferenceTag = 'R', kEndTag = 'E', kCheckTag = 'C' };

// Texts longer than this are not ours (names, report lines, ecCodes' messages).
constexpr uint32_t kLongestText = 16384;
// Bounds the skipped-line count of an end record, so that a damaged count cannot grow the report
// without limit.
constexpr uint32_t kMostSkipped = 1u << 20;

template <typename T>
void Put(std::FILE* out, const T& value)
{
    // Values go out as their raw bytes, so only trivially copyable types can be written, and Get
    // reads them back the same way.
    static_assert(std::is_trivially_copyable_v<T>);
    std::fwrite(&value, sizeof value, 1, out);
}

void PutText(std::FILE* out, const std::string& text)
{
    // Longer texts are cut to kLongestText, so that GetText, which refuses longer lengths, always
    // reads back what was written.
    const auto length = static_cast<uint32_t>(std::min<size_t>(text.size(), kLongestText));
    Put(out, length);
    std::fwrite(text.data(), 1, length, out);
}

template <typename T>
bool Get(std::FILE* in, T* value)
{
    return std::fread(value, sizeof *value, 1, in) == 1;
}

bool GetText(std::FILE* in, std::string* text)
{
    uint32_t length = 0;
    if (!Get(in, &length) || length > kLongestText)
        return false;
    text->resize(length);
    return std::fread(text->data(), 1, length, in) == length;
}

bool GetField(std::FILE* in, GribMessageField* field)
{
    ForecastGrid& grid = field->grid;
    uint8_t wraps = 0;
    uint64_t count = 0;
    // The reads follow exactly the order in which GribAnswerWriter::Field writes, with wraps as
    // one byte and the five times as long; the && chain stops at the first short read.
    const bool read = Get(in, &field->code) && Get(in, &field->component) && GetText(in, &field->shortName) &&
                      Get(in, &field->edition) && Get(in, &grid.west) && Get(in, &grid.south) &&
                      Get(in, &grid.lonStep) && Get(in, &grid.latStep) && Get(in, &grid.columns) &&
                      Get(in, &grid.rows) && Get(in, &wraps) && Get(in, &field->scale) && Get(in, &field->dataDate) &&
                      Get(in, &field->dataTime) && Get(in, &field->validityDate) &&
                      Get(in, &field->validityTime) && Get(in, &field->stepHours) && Get(in, &count);
    grid.wraps = wraps != 0;
    // component indexes a pair of arrays in GribForecast::Load, so only 0 and 1 pass. Dividing
    // kMaxGridPoints by rows bounds the product without overflowing it, and count must equal that
    // product: 360 columns by 181 rows need exactly 65160 values.
    if (!read || (field->component != 0 && field->component != 1) || grid.columns < 2 || grid.rows < 2 ||
        grid.columns > kMaxGridPoints / grid.rows || count != static_cast<uint64_t>(grid.columns) * grid.rows)
        return false;
    field->values.resize(count);
    return std::fread(field->values.data(), sizeof(float), count, in) == count;
}

}  // namespace

void GribAnswerWriter::Message(int32_t number)
{
    Put(out_, kMessageTag);
    Put(out_, number);
    // Flushing at once shows the reader which message was begun if the process stops inside it.
    std::fflush(out_);
}

void GribAnswerWriter::Field(const GribMessageField& field)
{
    const ForecastGrid& grid = field.grid;
    Put(out_, kFieldTag);
    Put(out_, field.code);
    Put(out_, field.component);
    PutText(out_, field.shortName);
    Put(out_, field.edition);
    Put(out_, grid.west);
    Put(out_, grid.south);
    Put(out_, grid.lonStep);
    Put(out_, grid.latStep);
    Put(out_, grid.columns);
    Put(out_, grid.rows);
    Put(out_, static_cast<uint8_t>(grid.wraps));
    Put(out_, field.scale);
    for (long value : {field.dataDate, field.dataTime, field.validityDate, field.validityTime, field.stepHours})
        Put(out_, value);
    Put(out_, static_cast<uint64_t>(field.values.size()));
    std::fwrite(field.values.data(), sizeof(float), field.values.size(), out_);
    std::fflush(out_);
}

void GribAnswerWriter::Reference(long date, long time)
{
    Put(out_, kReferenceTag);
    Put(out_, date);
    Put(out_, time);
    std::fflush(out_);
}

void GribAnswerWriter::End(HResult result, const ForecastLoadReport& report)
{
    Put(out_, kEndTag);
    Put(out_, result);
    Put(out_, report.messages);
    PutText(out_, report.damage);
    Put(out_, static_cast<uint32_t>(report.skipped.size()));
    for (const std::string& line : report.skipped)
        PutText(out_, line);
    std::fflush(out_);
}

void GribAnswerWriter::FailedCheck(const char* message)
{
    Put(out_, kCheckTag);
    PutText(out_, message ? message : "");
    std::fflush(out_);
}

void ReadGribAnswer(std::FILE* in, const std::function<void(GribMessageField&&)>& take, GribAnswer* out)
{
    GribAnswer& answer = *out;
    // Stops at the end record, at a broken record, or when no tag can be read. In the last case
    // ended stays false, and the fields already handed to take are kept.
    for (char tag = 0; !answer.ended && !answer.broken && Get(in, &tag);) {
        switch (tag) {
        case kFieldTag: {
            GribMessageField field;
            answer.broken = !GetField(in, &field);
            if (!answer.broken)
                take(std::move(field));
            break;
        }
        case kMessageTag: answer.broken = !Get(in, &answer.message); break;
        case kReferenceTag: answer.broken = !Get(in, &answer.date) || !Get(in, &answer.time); break;
        case kCheckTag: answer.broken = !GetText(in, &answer.failedCheck); break;
        case kEndTag: {
            uint32_t count = 0;
            ForecastLoadReport& report = answer.report;
            // report.used is not part of the record, since the reading side counts the fields it
            // takes. The line count is bounded before any line is read.
            answer.broken = !Get(in, &answer.result) || !Get(in, &report.messages) || !GetText(in, &report.damage) ||
                            !Get(in, &count) || count > kMostSkipped;
            for (uint32_t k = 0; !answer.broken && k < count; ++k)
                answer.broken = !GetText(in, &report.skipped.emplace_back());
            answer.ended = !answer.broken;
            break;
        }
        default: answer.broken = true;
        }
    }
}

}  // namespace chartengine
