/*
 * Packs one file into a zip archive and unpacks it again through libzip. Both directions write to
 * a sibling path ending in ".part" and rename it over the target only after every step succeeded.
 * Packing deflates the entry at level 9 and encrypts it only when a password is given. Unpacking
 * takes the first entry whose leaf name matches the work entry name in any case and refuses unsafe
 * paths, unknown sizes, unreadable encryptions and oversized entries before inflating. It then
 * streams the entry in 64 KiB blocks, checking the running total against the declared size. The
 * handles close the archive and entry on every early return.
 */
#include "platform/zip/WorkArchive.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

namespace platform::zip {

namespace {

// Closing through the handle discards the archive, so nothing is written unless zip_close is
// called explicitly, as PackWorkFile does before releasing the handle.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchiveHandle = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using EntryHandle = std::unique_ptr<zip_file_t, EntryCloser>;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The suffix is added to the whole name, not put in place of the extension: "backup.zip" becomes
// "backup.zip.part".
std::filesystem::path PartName(const std::filesystem::path& target)
{
    std::filesystem::path part = target;
    part += ".part";
    return part;
}

// Errors are ignored; a missing file is the usual case here.
void RemoveQuietly(const std::filesystem::path& path)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// Compares byte by byte with tolower on each side; the cast to unsigned char keeps bytes above 127
// from reaching tolower as negative values.
bool SameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The last component of an entry name, with '/' and '\' both taken as separators.
std::string_view LeafOf(std::string_view name)
{
    // e.g. "data\VARNV.DAT" gives "VARNV.DAT"; a name ending in a separator gives an empty leaf.
    const size_t slash = name.find_last_of("/\\");
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// An absolute name (a leading separator or a drive letter) or one with a ".." component.
bool UnsafeName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\')
        return true;
    // Any name whose second byte is a colon is refused, which covers drive letters such as "C:".
    if (name.size() >= 2 && name[1] == ':')
        return true;
    // Walks every component: for "a/../b" they are "a", "..", "b" and the second returns true.
    // Looping while start is at most the size also checks the last component and the empty one
    // after a trailing separator.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

int PackWorkFile(const std::filesystem::path& archive, const std::filesystem::path& workFile,
                 std::string_view password)
{
    const std::filesystem::path part = PartName(archive);
    RemoveQuietly(part);
    int error = 0;
    ArchiveHandle zip(zip_open(part.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!zip)
        return ArchiveWriteFailed;
    // Offset 0 and length -1 take the whole work file.
    zip_source_t* source = zip_source_file(zip.get(), workFile.c_str(), 0, -1);
    if (!source)
        return ArchiveWriteFailed;
    const zip_int64_t index = zip_file_add(zip.get(), WorkEntryName, source, ZIP_FL_ENC_UTF_8);
    // After a failed add the source still belongs to the caller, so it is freed here; once added,
    // the archive owns it.
    if (index < 0) {
        zip_source_free(source);
        return ArchiveWriteFailed;
    }
    if (zip_set_file_compression(zip.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 9) != 0)
        return ArchiveWriteFailed;
    if (!password.empty()) {
        const std::string key(password);
        if (zip_file_set_encryption(zip.get(), zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, key.c_str()) != 0)
            return ArchiveWriteFailed;
    }
    // zip_close writes the archive; when it fails the handle stays open and is discarded on
    // return, and the partial file is removed.
    if (zip_close(zip.get()) != 0) {
        RemoveQuietly(part);
        return ArchiveWriteFailed;
    }
    // A successful zip_close has freed the archive, so the handle is released to keep the closer
    // from discarding it again.
    zip.release();
    std::error_code renamed;
    std::filesystem::rename(part, archive, renamed);
    if (renamed) {
        RemoveQuietly(part);
        return ArchiveWriteFailed;
    }
    return ArchiveOk;
}

int UnpackWorkFile(const std::filesystem::path& archive, const std::filesystem::path& folder,
                   std::string_view password, std::uintmax_t limit)
{
    int error = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency when it opens it, so a damaged
    // archive is reported as unreadable here.
    ArchiveHandle zip(zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!zip)
        return ArchiveUnreadable;
    const zip_int64_t entries = zip_get_num_entries(zip.get(), 0);
    zip_int64_t found = -1;
    // Raw names are compared as stored. A matching entry with an unsafe path fails the whole call
    // instead of being skipped, even when a later entry would be safe.
    for (zip_int64_t i = 0; i < entries && found < 0; ++i) {
        const char* name = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (name && SameLetters(LeafOf(name), WorkEntryName)) {
            if (UnsafeName(name))
                return ArchiveUnsafeEntry;
            found = i;
        }
    }
    if (found < 0)
        return ArchiveNoEntry;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Without a known uncompressed size none of the size checks below could hold, so such an entry
    // is refused.
    if (zip_stat_index(zip.get(), zip_uint64_t(found), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return ArchiveBadEntry;
    // An encryption libzip cannot read is refused before the entry is opened: the open would fail
    // anyway, and libzip's own refusal leaks the layers it built for the entry.
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE &&
        !zip_encryption_method_supported(stat.encryption_method, 0))
        return ArchiveBadEntry;
    std::error_code spaceError;
    const std::filesystem::space_info space = std::filesystem::space(folder, spaceError);
    // If the free space cannot be queried only the limit applies; with the default limit of 256
    // MiB, a 300 MiB entry returns ArchiveTooLarge before a byte is read.
    if (stat.size > limit || (!spaceError && stat.size > space.available))
        return ArchiveTooLarge;
    const std::string key(password);
    // An empty password is passed as null rather than as an empty key.
    EntryHandle entry(zip_fopen_index_encrypted(zip.get(), zip_uint64_t(found), 0,
                                                key.empty() ? nullptr : key.c_str()));
    if (!entry)
        return ArchiveBadEntry;

    const std::filesystem::path target = folder / WorkEntryName;
    const std::filesystem::path part = PartName(target);
    int result = ArchiveOk;
    {
        // Opened in its own block so the file is closed before the rename below.
        std::unique_ptr<std::FILE, FileCloser> out(std::fopen(part.c_str(), "wb"));
        if (!out)
            return ArchiveWriteFailed;
        char buffer[65536];
        zip_uint64_t total = 0;
        for (;;) {
            const zip_int64_t got = zip_fread(entry.get(), buffer, sizeof buffer);
            if (got < 0) {
                result = ArchiveBadEntry;  // the CRC is checked at the entry's end
                break;
            }
            if (got == 0)
                break;
            total += zip_uint64_t(got);
            // An entry that inflates beyond its declared size stops at the first block that
            // crosses it, so at most one block more than declared is read.
            if (total > stat.size) {
                result = ArchiveBadEntry;
                break;
            }
            if (std::fwrite(buffer, 1, size_t(got), out.get()) != size_t(got)) {
                result = ArchiveWriteFailed;
                break;
            }
        }
        // An entry that ended short of its declared size is a bad entry as well.
        if (result == ArchiveOk && total != stat.size)
            result = ArchiveBadEntry;
        // The file is closed directly, not by the closer, so a failure to flush the last data is
        // seen and reported as a write failure.
        if (std::fclose(out.release()) != 0 && result == ArchiveOk)
            result = ArchiveWriteFailed;
    }
    std::error_code renamed;
    if (result == ArchiveOk)
        std::filesystem::rename(part, target, renamed);
    // On any failure the partial file is removed; a failed rename alone reports
    // ArchiveWriteFailed.
    if (result != ArchiveOk || renamed) {
        RemoveQuietly(part);
        return result != ArchiveOk ? result : ArchiveWriteFailed;
    }
    return ArchiveOk;
}

}  // namespace platform::zip
