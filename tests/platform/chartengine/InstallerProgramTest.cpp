// The installer program as scripts call it.

#include "platform/chartengine/ChartTestSupport.h"

#include "CheckoutPaths.h"

#include "platform/chartengine/DatabaseManager.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <sstream>

namespace {

// What one run of the installer left. status is the exit code, or -1 when the program did not exit
// normally.
struct Outcome {
    int status;
    std::string output;
    std::string errors;
};

// Single quotes keep spaces in paths together for the shell; the text must not hold a single quote
// itself.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

Outcome RunInstaller(const std::string& arguments, const std::filesystem::path& folder)
{
    const std::filesystem::path out = folder / "out.txt", err = folder / "err.txt";
    // Standard output and error go to files in folder and are read back after the run.
    const std::string command = Quoted(checkout::ChartDbInstallProgram().string()) + " " + arguments + " >" + Quoted(out.string()) + " 2>" +
                                Quoted(err.string());
    const int status = std::system(command.c_str());
    const auto read = [](const std::filesystem::path& file) {
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    };
    // std::system returns a wait status, which WIFEXITED and WEXITSTATUS turn into the exit code.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(out), read(err)};
}

TEST(InstallerProgram, InstallsListsAndLinksTheTides)
{
    charttest::TemporaryFolder folder;
    const auto sources = charttest::LinkChartSources(folder.path() / "charts",
                                                     {"s58/AA500001.000", "s58/AA500003.000", "s58/AA500003.001"});
    const std::filesystem::path engine = folder.path() / "ChartEngine";
    // Of the three files, AA500003 is skipped for its intended usage of 65 and the reason goes to
    // standard error. Only AA500001 is installed, so the output says "installed 1 cells".
    const Outcome run = RunInstaller("--name Default --tides " + Quoted(charttest::kHarmonicsFile) + " " +
                                     Quoted(sources.string()) + " " + Quoted(engine.string()),
                                 folder.path());
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.output.find("installed 1 cells"), std::string::npos) << run.output;
    EXPECT_NE(run.errors.find("AA500003: intended usage 65"), std::string::npos) << run.errors;
    EXPECT_TRUE(std::filesystem::exists(engine / "TIDES" / "harmonics-dwf-20191229-free.tcd"));
    std::string name;
    ASSERT_EQ(chartengine::DatabaseManager(engine).Name(0, &name), chartengine::kOk);
    EXPECT_EQ(name, "Default");
}

TEST(InstallerProgram, NamesTheDatabaseAfterItsSourceFolder)
{
    charttest::TemporaryFolder folder;
    const auto sources = charttest::LinkChartSources(folder.path() / "Harbour", {"s58/AA500001.000"});
    const std::filesystem::path engine = folder.path() / "engine";
    // No --name is given, so the trailing slash must not hide the folder name that becomes the
    // database's name.
    ASSERT_EQ(RunInstaller(Quoted(sources.string() + "/") + " " + Quoted(engine.string()), folder.path()).status, 0);
    std::string name;
    ASSERT_EQ(chartengine::DatabaseManager(engine).Name(0, &name), chartengine::kOk);
    EXPECT_EQ(name, "Harbour");
}

TEST(InstallerProgram, FailsOnWrongArgumentsAndOnNothingToInstall)
{
    charttest::TemporaryFolder folder;
    // Exit status 2 is expected for arguments the program refuses: none at all, an unknown option,
    // and a name that is a path. Exit status 1 is expected for sources whose only cell is skipped,
    // and for a tides file that does not exist.
    EXPECT_EQ(RunInstaller("", folder.path()).status, 2);
    EXPECT_EQ(RunInstaller("--verbose a b", folder.path()).status, 2);
    EXPECT_EQ(RunInstaller("--name ../x a b", folder.path()).status, 2);
    const auto sources = charttest::LinkChartSources(folder.path() / "bad", {"s58/AA500003.000"});
    EXPECT_EQ(RunInstaller(Quoted(sources.string()) + " " + Quoted((folder.path() / "engine").string()), folder.path()).status, 1);
    EXPECT_EQ(RunInstaller("--tides /nonexistent.tcd " + Quoted(charttest::FixtureChart("s58").string()) + " " +
                               Quoted((folder.path() / "engine").string()),
                           folder.path())
                  .status,
              1);
}

}  // namespace
