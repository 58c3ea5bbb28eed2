/*
 * Reads a folder of S-57 chart files and GeoJSON land files into a medium, gives the medium a
 * version, and plans an install against a kept medium. ReadChartMedium walks the folder through
 * SearchMedium, which is bounded in entries and depth and returns sorted paths. It groups the S-57
 * files by stem into cells, each with a base (.000) and numbered updates, and keys the land files
 * by file name. Problems become messages rather than failures. PlanInstall merges the kept and new
 * media cell by cell, choosing a base by edition, continuing its update chain through TakeUpdates,
 * and filing each cell or land file as touched or reused.
 */
#include "platform/chartengine/ChartMedium.h"

#include "platform/chartengine/ChartDatabaseInstaller.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace chartengine {

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The number of an S-57 file's extension (".000" 0, ".001" 1 ...), or -1.
int32_t S57FileNumber(const std::string& extension)
{
    // Only a dot and exactly three digits pass, so ".012" gives 12 while ".ab1" or ".0001" give
    // -1; the digit check also keeps stoi from throwing.
    if (extension.size() != 4 || extension[0] != '.' ||
        !std::all_of(extension.begin() + 1, extension.end(), [](unsigned char c) { return std::isdigit(c); }))
        return -1;
    return std::stoi(extension.substr(1));
}

std::string UpdateFileName(const std::string& cell, int32_t number)
{
    char extension[8];
    // The number is zero-padded to three digits, so cell "CELL" with 7 gives "CELL.007".
    std::snprintf(extension, sizeof extension, ".%03d", number);
    return cell + extension;
}

bool UsableUsage(const MediumFile& base)
{
    // Bases whose intended usage falls outside 1 to 6 are left out of MediumVersion and dropped by
    // PlanInstall.
    return base.identification.intendedUsage >= 1 && base.identification.intendedUsage <= 6;
}

bool SameContent(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    // Both size calls share one error code; a failed call returns the same maximal size, so two
    // failed calls would compare equal without the error check, which makes any failure count as
    // differing content.
    if (std::filesystem::file_size(a, error) != std::filesystem::file_size(b, error) || error)
        return false;
    std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    // The byte comparison runs only once the sizes match.
    return std::equal(std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(second), std::istreambuf_iterator<char>());
}

std::vector<std::filesystem::path> SearchMedium(const std::filesystem::path& folder, std::vector<std::string>& messages,
                                                const MediumReading& reading)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    int visited = 0;
    auto it = std::filesystem::recursive_directory_iterator(
        folder, std::filesystem::directory_options::skip_permission_denied, error);
    // An iteration error, the end of the tree or a stop request each end the search, keeping the
    // paths found so far.
    for (; !error && it != std::filesystem::recursive_directory_iterator() && !reading.Stopped(); it.increment(error)) {
        // Every entry counts, folders included; past the bound a message is added and the partial
        // list is returned.
        if (++visited > kMediumSearchEntries) {
            messages.push_back(folder.string() + ": the search stopped after " +
                               std::to_string(kMediumSearchEntries) + " entries");
            break;
        }
        // Direct entries of the folder have depth 0, so entries at depth kMediumSearchDepth - 1
        // are still listed but not descended into.
        if (it.depth() >= kMediumSearchDepth - 1)
            it.disable_recursion_pending();
        std::error_code kindError;
        // An entry whose kind cannot be read is treated as not a regular file and left out.
        if (it->is_regular_file(kindError))
            files.push_back(it->path());
    }
    // Sorting fixes the order, and ReadChartMedium keeps the first path of a repeated name, so the
    // sort decides which duplicate wins.
    std::sort(files.begin(), files.end());
    return files;
}

void TakeUpdates(const std::string& name, const MediumCell& medium, const MediumFile& base, int32_t applied,
                 InstallPlan& plan, bool& touched)
{
    // next is the update number expected to follow; e.g. with applied 2 and updates 1, 3, 5 met in
    // that order, 1 is reported as applied, 3 is taken, and 5 breaks the chain because 4 is
    // expected.
    int32_t next = applied + 1;
    for (const auto& [number, update] : medium.updates) {
        const std::string file = UpdateFileName(name, number);
        // An update of another edition is skipped but does not break the chain.
        if (update.identification.edition != base.identification.edition) {
            plan.messages.push_back(file + ": an update of edition " + std::to_string(update.identification.edition) +
                                    ", not of edition " + std::to_string(base.identification.edition) +
                                    "; it is skipped");
        } else if (number < next) {
            plan.messages.push_back(file + ": update " + std::to_string(number) + " is applied already; it is skipped");
        } else if (number > next) {
            plan.messages.push_back(file + ": update " + std::to_string(number) + " does not follow update " +
                                    std::to_string(next - 1) + " (update " + std::to_string(next) +
                                    " is missing); it and the later updates of the cell are skipped");
            // A gap ends the cell, since later updates cannot be applied without the missing one.
            return;
        } else {
            plan.files.push_back(update.path);
            touched = true;
            ++next;
        }
    }
}

}  // namespace

HResult ReadChartMedium(const std::filesystem::path& folder, ChartMedium& medium, const MediumReading& reading)
{
    // The medium is reset first, so a failed or stopped read leaves no stale cells.
    medium = ChartMedium{};
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return kFileNotFound;
    // is_directory alone does not show that the folder can be listed; opening an iterator does.
    std::filesystem::directory_iterator probe(folder, error);
    if (error)
        return kFileNotFound;
    std::vector<std::filesystem::path> s57Files;
    for (const std::filesystem::path& path : SearchMedium(folder, medium.messages, reading)) {
        const std::string extension = Lower(path.extension().string());
        if (extension == ".geojson") {
            // Land files are keyed by file name alone, so of two same-named files in different
            // subfolders only the first in sorted order is kept.
            if (!medium.landFiles.emplace(path.filename().string(), path).second)
                medium.messages.push_back(path.string() + ": a second file of this name; it is skipped");
        } else if (S57FileNumber(extension) >= 0) {
            s57Files.push_back(path);
        }
    }
    int shown = -1;
    for (size_t i = 0; i < s57Files.size(); ++i) {
        // Progress is the share of files started, e.g. the fourth of eight files gives 3 * 100 / 8
        // = 37; it is reported only when it changes, and 100 is sent at the end.
        const int percent = static_cast<int>(i * 100 / s57Files.size());
        if (reading.progress && percent != shown) {
            shown = percent;
            reading.progress(percent);
        }
        if (reading.Stopped())
            return kAborted;
        const std::filesystem::path& path = s57Files[i];
        const std::string fileName = path.filename().string();
        const int32_t number = S57FileNumber(Lower(path.extension().string()));
        MediumFile file{path, {}};
        std::string problem;
        // A file whose identification cannot be read is skipped with the reader's message.
        if (Failed(ReadS57Identification(path, file.identification, problem))) {
            medium.messages.push_back(fileName + ": " + problem + "; it is skipped");
            continue;
        }
        // Cells are keyed by stem, so "CELL.000" and "CELL.001" fall into cell "CELL".
        MediumCell& cell = medium.cells[path.stem().string()];
        // Number 0 is a base and is taken only when the cell has none yet; the comma expression
        // assigns it and yields true. Any other number is taken unless already present.
        const bool taken = number == 0 ? !cell.base && (cell.base = file, true)
                                       : cell.updates.emplace(number, file).second;
        if (!taken)
            medium.messages.push_back(path.string() + ": a second file of this name; it is skipped");
    }
    if (reading.Stopped())
        return kAborted;
    if (reading.progress)
        reading.progress(100);
    return kOk;
}

std::optional<int32_t> MediumVersion(const ChartMedium& medium)
{
    std::optional<int32_t> version;
    // The version is the latest issue date taken and stays empty when nothing is taken.
    const auto take = [&](const MediumFile& file) { version = std::max(version.value_or(0), file.identification.issueDate); };
    for (const auto& [name, cell] : medium.cells) {
        // A cell without a base counts every update's date, whatever its edition.
        if (!cell.base) {
            for (const auto& [number, update] : cell.updates)
                take(update);
            continue;
        }
        if (!UsableUsage(*cell.base))
            continue;
        take(*cell.base);
        // An update counts only when it is the next number after those counted and matches the
        // base's edition.
        int32_t next = 1;
        for (const auto& [number, update] : cell.updates)
            if (number == next && update.identification.edition == cell.base->identification.edition) {
                take(update);
                ++next;
            }
    }
    // A medium with land files but no dated chart file gets version 0 rather than none.
    if (!medium.landFiles.empty())
        version = version.value_or(0);
    return version;
}

InstallPlan PlanInstall(const ChartMedium* kept, const ChartMedium& medium)
{
    InstallPlan plan;
    plan.messages = medium.messages;
    // Every cell named by either medium is planned, so kept cells absent from the new medium are
    // carried over.
    std::set<std::string> names;
    for (const auto& [name, cell] : medium.cells)
        names.insert(name);
    if (kept)
        for (const auto& [name, cell] : kept->cells)
            names.insert(name);
    for (const std::string& name : names) {
        const MediumCell* keptCell = nullptr;
        if (kept && kept->cells.contains(name))
            keptCell = &kept->cells.at(name);
        const MediumCell* mediumCell = medium.cells.contains(name) ? &medium.cells.at(name) : nullptr;
        const MediumFile* mediumBase = mediumCell && mediumCell->base ? &*mediumCell->base : nullptr;
        // An unusable new base is reported and ignored, leaving the kept base, if any, in force.
        if (mediumBase && !UsableUsage(*mediumBase)) {
            plan.messages.push_back(UnusableUsageMessage(name, mediumBase->identification.intendedUsage));
            mediumBase = nullptr;
        }
        const MediumFile* keptBase = keptCell && keptCell->base ? &*keptCell->base : nullptr;
        bool touched = false;
        const MediumFile* base = keptBase;
        int32_t applied = 0;
        // A new base replaces the kept one only with a higher edition; an equal edition keeps the
        // kept base and its updates.
        if (mediumBase && (!keptBase || mediumBase->identification.edition > keptBase->identification.edition)) {
            base = mediumBase;
            touched = true;
            plan.files.push_back(base->path);
        } else if (keptBase) {
            if (mediumBase && mediumBase->identification.edition < keptBase->identification.edition)
                plan.messages.push_back(name + ".000: edition " + std::to_string(mediumBase->identification.edition) +
                                        " is older than the installed edition " +
                                        std::to_string(keptBase->identification.edition) + "; it is skipped");
            // The kept base and all its updates are planned again, and applied ends as the last
            // kept update number, so new updates continue from there.
            plan.files.push_back(keptBase->path);
            for (const auto& [number, update] : keptCell->updates) {
                plan.files.push_back(update.path);
                applied = number;
            }
        }
        // With no base on either side the cell's updates cannot be applied and are only reported.
        if (!base) {
            if (mediumCell && !mediumCell->base)
                for (const auto& [number, update] : mediumCell->updates)
                    plan.messages.push_back(
                        UpdateFileName(name, number) + ": an update for a cell the database does not hold; it is skipped" +
                        (kept ? "" : " (the database keeps no S-57 files to update: install the full medium)"));
            continue;
        }
        // A newly taken base has applied 0, so its updates must start from 1.
        if (mediumCell)
            TakeUpdates(name, *mediumCell, *base, applied, plan, touched);
        (touched ? plan.touched : plan.reused).insert(name);
    }
    // A land file replaces the kept one of its name when it differs.
    std::map<std::string, std::filesystem::path> landFiles = medium.landFiles;
    // A kept land file stays unless the medium has a same-named file with different content; it is
    // then counted as reused under its stem.
    if (kept)
        for (const auto& [fileName, path] : kept->landFiles) {
            const auto fromMedium = landFiles.find(fileName);
            if (fromMedium != landFiles.end() && !SameContent(fromMedium->second, path))
                continue;
            plan.files.push_back(path);
            plan.reused.insert(std::filesystem::path(fileName).stem().string());
            landFiles.erase(fileName);
        }
    // The remaining land files are new or replace kept ones, so their stems count as touched.
    for (const auto& [fileName, path] : landFiles) {
        plan.files.push_back(path);
        plan.touched.insert(std::filesystem::path(fileName).stem().string());
    }
    return plan;
}

}  // namespace chartengine
