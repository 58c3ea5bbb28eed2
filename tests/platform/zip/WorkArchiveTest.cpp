/*
 * Tests packing a single work file into a zip archive and unpacking it again, including archives
 * made directly with libzip and deliberately damaged ones. Each test gets its own temporary
 * folder, named after the test, holding varnv.dat and an empty out folder. An unpack is judged
 * both by its result code and by whether out stays empty, so a refused archive must leave no
 * partial file. Packing goes through a .part file beside the archive, which must be gone after the
 * pack.
 */
#include "platform/zip/WorkArchive.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace platform::zip;

namespace {

class WorkArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() /
                 ("workarchive_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder / "out");
        content.clear();
        // 20000 bytes cycling through values below 251, so the file is not all one byte and any
        // misplaced byte changes the comparison.
        for (int i = 0; i < 20000; ++i)
            content.push_back(char(i * 7 % 251));
        write(folder / "varnv.dat", content);
    }
    void TearDown() override { fs::remove_all(folder); }

    static void write(const fs::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // An archive holding one entry of the given name and content, as another program makes it.
    fs::path archiveWith(const std::string& entryName, const std::string& bytes)
    {
        const fs::path path = folder / "made.zip";
        int error = 0;
        zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        zip_file_add(zip, entryName.c_str(), source, ZIP_FL_ENC_RAW);
        EXPECT_EQ(zip_close(zip), 0);
        return path;
    }
    std::vector<fs::path> outFiles() const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder / "out"))
            files.push_back(entry.path());
        return files;
    }

    fs::path folder;
    std::string content;
};

TEST_F(WorkArchiveTest, PackedArchiveUnpacksAndOtherToolsReadIt)
{
    const std::string password = "K\xE6re 1";  // Windows-1252 bytes
    // The same round trip runs once without a password and once with one.
    for (const std::string& pw : {std::string(), password}) {
        SCOPED_TRACE(pw.empty() ? "plain" : "password");
        const fs::path archive = folder / "backup.zip";
        ASSERT_EQ(PackWorkFile(archive, folder / "varnv.dat", pw), ArchiveOk);
        EXPECT_FALSE(fs::exists(folder / "backup.zip.part"));
        ASSERT_EQ(UnpackWorkFile(archive, folder / "out", pw), ArchiveOk);
        EXPECT_EQ(read(folder / "out" / "varnv.dat"), content);

        // unzip -t must accept the archive. Python's zipfile, which decrypts only traditional zip
        // encryption, is tried only where python3 runs. The password goes to the shell inside
        // single quotes.
        const std::string testCommand = "unzip -qq -t " + (pw.empty() ? std::string() : "-P '" + pw + "' ") +
                                        archive.string() + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(testCommand.c_str()), 0);
        const std::string python =
            "python3 -c \"import os,sys,zipfile; z=zipfile.ZipFile(sys.argv[1]); "
            "d=z.read('varnv.dat', pwd=os.fsencode(sys.argv[2])); sys.exit(0 if len(d)==20000 else 1)\" " +
            archive.string() + " '" + pw + "' >/dev/null 2>&1";
        if (std::system("python3 -c pass >/dev/null 2>&1") == 0) {
            EXPECT_EQ(std::system(python.c_str()), 0);
        }
        // Removed so that the password pass starts with an empty out folder.
        fs::remove(folder / "out" / "varnv.dat");
    }
}

TEST_F(WorkArchiveTest, EntryFoundInAnyCaseUnderAnyFolder)
{
    // The entry is found by its file name alone, ignoring case and folders, and written to out
    // under the lower-case name.
    const fs::path archive = archiveWith("Backup/Old/VARNV.DAT", "abc");
    ASSERT_EQ(UnpackWorkFile(archive, folder / "out", ""), ArchiveOk);
    EXPECT_EQ(read(folder / "out" / "varnv.dat"), "abc");
}

TEST_F(WorkArchiveTest, DamagedOrForeignArchivesLeaveNothingBehind)
{
    const fs::path good = folder / "good.zip";
    ASSERT_EQ(PackWorkFile(good, folder / "varnv.dat", "secret"), ArchiveOk);
    const std::string bytes = read(good);

    struct Case {
        const char* name;
        std::string archive;  // bytes of the archive
        const char* password;
    };
    std::string flipped = bytes;
    // Flips bit 5 of the middle byte of an otherwise good encrypted archive.
    flipped[bytes.size() / 2] = char(flipped[bytes.size() / 2] ^ 0x20);
    // The central directory's flags of the entry announce strong encryption (bit 6).
    std::string strong = bytes;
    // The central header's general-purpose flags start 8 bytes after its signature; 0x07FF sets
    // bits 0 to 10, bit 6 among them.
    const size_t central = strong.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    strong[central + 8] = char(0xFF);
    strong[central + 9] = char(0x07);
    std::vector<Case> cases = {
        {"truncated", bytes.substr(0, bytes.size() - 40), "secret"},
        {"flipped byte", flipped, "secret"},
        {"wrong password", bytes, "Secret"},
        {"no password", bytes, ""},
        {"strong encryption", strong, "secret"},
        {"not a zip", "PK\x03\x04 this is no archive", ""},
        {"empty file", "", ""},
    };
    const fs::path broken = folder / "broken.zip";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(broken, c.archive);
        EXPECT_NE(UnpackWorkFile(broken, folder / "out", c.password), ArchiveOk);
        EXPECT_TRUE(outFiles().empty());
    }

    struct Entry {
        const char* name;
        int result;
    };
    // An entry with another name gives ArchiveNoEntry. Names that climb out of out, or name an
    // absolute path or a drive, give ArchiveUnsafeEntry. Nothing is written in any of these cases.
    for (const Entry& e : {Entry{"other.dat", ArchiveNoEntry}, Entry{"../varnv.dat", ArchiveUnsafeEntry},
                           Entry{"/tmp/varnv.dat", ArchiveUnsafeEntry}, Entry{"a/../../varnv.dat", ArchiveUnsafeEntry},
                           Entry{"C:\\varnv.dat", ArchiveUnsafeEntry}}) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(UnpackWorkFile(archiveWith(e.name, "abc"), folder / "out", ""), e.result);
        EXPECT_TRUE(outFiles().empty());
    }
    EXPECT_EQ(UnpackWorkFile(folder / "missing.zip", folder / "out", ""), ArchiveUnreadable);
}

// A small archive whose entry inflates to far more than it may: refused before it is inflated
// when its sizes say so, stopped at its claim when they understate it.
TEST_F(WorkArchiveTest, EntryBeyondTheLimitIsNotInflated)
{
    // 65537 zeros deflate to under 1 KiB. A limit one byte below the size is refused with
    // ArchiveTooLarge, while a limit equal to it unpacks, so the limit itself is allowed.
    const std::string zeros(64 * 1024 + 1, '\0');
    const fs::path bomb = archiveWith("varnv.dat", zeros);
    ASSERT_LT(fs::file_size(bomb), 1024u);
    EXPECT_EQ(UnpackWorkFile(bomb, folder / "out", "", zeros.size() - 1), ArchiveTooLarge);
    EXPECT_TRUE(outFiles().empty());
    EXPECT_EQ(UnpackWorkFile(bomb, folder / "out", "", zeros.size()), ArchiveOk);
    EXPECT_EQ(fs::file_size(folder / "out" / "varnv.dat"), zeros.size());
    fs::remove(folder / "out" / "varnv.dat");

    std::string lying = read(bomb);
    const size_t local = lying.find("PK\x03\x04");
    const size_t central = lying.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    const uint32_t claimed = 1000;
    // Offset 22 in the local header and offset 24 in the central header hold the uncompressed
    // size. Both now claim 1000 bytes, under the 2000-byte limit, while the data still inflates to
    // 65537.
    lying.replace(local + 22, 4, reinterpret_cast<const char*>(&claimed), 4);
    lying.replace(central + 24, 4, reinterpret_cast<const char*>(&claimed), 4);
    write(folder / "lying.zip", lying);
    EXPECT_NE(UnpackWorkFile(folder / "lying.zip", folder / "out", "", 2000), ArchiveOk);
    EXPECT_TRUE(outFiles().empty());
}

TEST_F(WorkArchiveTest, FailedPackKeepsTheOldArchive)
{
    const fs::path archive = folder / "backup.zip";
    write(archive, "old archive");
    // A missing source fails without touching the old archive. A destination folder that does not
    // exist fails as well.
    EXPECT_NE(PackWorkFile(archive, folder / "missing.dat", ""), ArchiveOk);
    EXPECT_EQ(read(archive), "old archive");
    EXPECT_FALSE(fs::exists(folder / "backup.zip.part"));
    EXPECT_NE(PackWorkFile(folder / "no folder" / "backup.zip", folder / "varnv.dat", ""), ArchiveOk);
}

}  // namespace
