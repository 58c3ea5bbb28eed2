/*
 * Tests mapping a Windows library name to a shared-object name, and loading sample libraries built
 * beside the tests. A SharedLibrary is loaded from a folder plus a Windows-style name, then hands
 * out raw symbols or typed entries, with null for anything it cannot find. Moving it passes the
 * loaded library on, and unload drops it.
 */
#include "platform/system/SharedLibrary.h"

#include "CheckoutPaths.h"

#include <gtest/gtest.h>

#include <cstdint>

using platform::SharedLibrary;

namespace {

using SumFn = int32_t (*)(const int32_t*, int32_t);
using StatusFn = int32_t (*)();

// The sample libraries built by this folder's CMakeLists.txt.
std::filesystem::path TestLibsDir()
{
    return checkout::BinaryDir() / "tests/platform/system/testlibs";
}

TEST(SharedLibrary, FileNameForWindowsNames)
{
    // One trailing .dll, in any case, is dropped before lib and .so are added. a.dll.DLL loses
    // only its last ending, and Name.dl keeps its own.
    const std::pair<const char*, const char*> cases[] = {
        {"Brolund.DLL", "libBrolund.so"},   {"Vestrin.dll", "libVestrin.so"},
        {"Halvmark.Dll", "libHalvmark.so"}, {"Plain", "libPlain.so"},
        {"a.dll.DLL", "liba.dll.so"},       {"Name.dl", "libName.dl.so"},
    };
    for (const auto& [windowsName, fileName] : cases)
        EXPECT_EQ(SharedLibrary::fileNameFor(windowsName), fileName) << windowsName;
}

TEST(SharedLibrary, BindsEveryEntryOfACompleteLibrary)
{
    SharedLibrary library;
    ASSERT_TRUE(library.load(TestLibsDir(), "SampleFull.DLL"));
    const auto sum = library.entry<SumFn>("SampleSum");
    const auto status = library.entry<StatusFn>("SampleStatus");
    ASSERT_NE(sum, nullptr);
    ASSERT_NE(status, nullptr);
    const int32_t values[] = {125, -25, 7};
    // 125 - 25 + 7 = 107, so the entry sums all three values it is given.
    EXPECT_EQ(sum(values, 3), 107);
    EXPECT_EQ(status(), 42);
    EXPECT_EQ(library.symbol("NoSuchEntry"), nullptr);
}

TEST(SharedLibrary, EntryMissingFromTheLibraryStaysUnbound)
{
    SharedLibrary library;
    ASSERT_TRUE(library.load(TestLibsDir(), "SamplePartial.DLL"));
    EXPECT_NE(library.entry<SumFn>("SampleSum"), nullptr);
    EXPECT_EQ(library.entry<StatusFn>("SampleStatus"), nullptr);
}

TEST(SharedLibrary, MissingLibraryLeavesEveryEntryUnbound)
{
    SharedLibrary library;
    EXPECT_FALSE(library.load(TestLibsDir(), "Missing.DLL"));
    EXPECT_FALSE(library.isLoaded());
    EXPECT_EQ(library.symbol("SampleSum"), nullptr);

    // The folder is where the library is looked for: the same name elsewhere is not found.
    EXPECT_FALSE(library.load(checkout::SourceDir(), "SampleFull.DLL"));
}

TEST(SharedLibrary, MovingPassesOnTheLoadedLibrary)
{
    SharedLibrary first;
    ASSERT_TRUE(first.load(TestLibsDir(), "SampleFull.DLL"));
    SharedLibrary second(std::move(first));
    // After the move, the source holds no library and finds no symbols.
    EXPECT_FALSE(first.isLoaded());
    EXPECT_EQ(first.symbol("SampleStatus"), nullptr);
    EXPECT_EQ(second.entry<StatusFn>("SampleStatus")(), 42);

    second.unload();
    EXPECT_EQ(second.symbol("SampleStatus"), nullptr);
}

}  // namespace
