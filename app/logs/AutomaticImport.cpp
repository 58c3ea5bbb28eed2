/*
 * Takes a list file for import only after two successive calls see it with the same size and write
 * time, then empties the object files, runs the given transfer and deletes the list or renames it
 * ".bad". Two file-scope identities carry state from call to call. seenList holds what the
 * previous call saw, for the settling check. failedList holds a list that could be neither removed
 * nor renamed. ImportAutomaticList is the transfer used for real lists, and ForgetFailedImportList
 * clears both identities.
 */
#include "app/logs/AutomaticImport.h"

#include "frame/SharedTables.h"
#include "userdata/TransferUserData.h"
#include "userdata/UserDatabase.h"

#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace {

// Two lists with equal size and write time count as the same, unchanged list.
struct ListIdentity {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
    bool operator==(const ListIdentity&) const = default;
};

// Set only by SetAside when the rename fails; cleared as soon as the list at the path differs from
// it.
std::optional<ListIdentity> failedList;
std::optional<ListIdentity> seenList;

// None when either query fails, for example when the list vanished between the two queries.
std::optional<ListIdentity> IdentityOf(const std::filesystem::path& list)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(list, error);
    if (error)
        return std::nullopt;
    const auto time = std::filesystem::last_write_time(list, error);
    if (error)
        return std::nullopt;
    return ListIdentity{size, time};
}

// A list that can be read and holds at least one line with text.
bool NamesSomething(const std::filesystem::path& list)
{
    std::ifstream in(list, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line))
        if (line.find_first_not_of(" \t\r") != std::string::npos)
            return true;
    return false;
}

// Gets the list out of the way: deleted after an import, renamed ".bad" after a failure; when
// neither works it is remembered so that it is not taken again.
void SetAside(const std::filesystem::path& list, bool imported)
{
    // Measured before the remove or rename, since afterwards there may be no file to measure.
    const std::optional<ListIdentity> identity = IdentityOf(list);
    std::error_code error;
    // A successful import whose list cannot be removed falls through to the rename like a failure.
    if (imported && std::filesystem::remove(list, error))
        return;
    std::filesystem::rename(list, std::filesystem::path(list).replace_extension(".bad"), error);
    if (error)
        failedList = identity;
}

}  // namespace

std::filesystem::path AutomaticImportList()
{
    return ProgramFolder / "Data" / "varnvts.lst";
}

AutomaticImportResult RunAutomaticImport(const std::filesystem::path& list,
                                         const std::function<bool(const std::filesystem::path&)>& transfer)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(list, error))
        return AutomaticImportResult::NoList;
    // An identity of none compares unequal to a remembered one, so the list goes on to the
    // settling check.
    if (failedList && IdentityOf(list) == failedList)
        return AutomaticImportResult::Skipped;
    failedList.reset();
    const std::optional<ListIdentity> identity = IdentityOf(list);
    // Example: one call sees 120 bytes at time T, stores that and returns Settling; the next call
    // sees 120 bytes at T and goes on, but at 240 bytes it stores the new identity and settles
    // again.
    if (!identity || identity != seenList) {
        seenList = identity;
        return AutomaticImportResult::Settling;
    }
    // Cleared so that whatever list comes next must settle anew.
    seenList.reset();
    if (!NamesSomething(list)) {
        SetAside(list, false);
        return AutomaticImportResult::Refused;
    }
    // The transfer runs only when the clearing succeeded; either failure sets the list aside as
    // failed.
    const bool imported = ClearObjectFiles() == platform::isam::Status::Ok && transfer(list);
    SetAside(list, imported);
    return imported ? AutomaticImportResult::Imported : AutomaticImportResult::Failed;
}

bool ImportAutomaticList(const std::filesystem::path& list)
{
    // The path goes to the transfer through TransferFile, so it is set before the call.
    TransferFile = list;
    return TransferUserData(false, false, false, false, false, true, true, true, true, false);
}

void ForgetFailedImportList()
{
    failedList.reset();
    seenList.reset();
}
