#pragma once
// Where the tests and benchmarks find the checkout, its fixtures, the build's test cache and the
// build's own tools. The paths are compiled into one generated source of the build folder, so
// that no other compile carries a path of this checkout and a compiler cache serves the build of
// a checkout in another folder.

#include <filesystem>

namespace checkout {

std::filesystem::path SourceDir();     // the repository
std::filesystem::path FixturesDir();   // tests/fixtures
std::filesystem::path BinaryDir();     // the build folder
std::filesystem::path TestCacheDir();  // files the tests make once per build and share

std::filesystem::path ChartDbInstallProgram();      // the chart engine's installer
std::filesystem::path WeatherExampleMakeProgram();  // the example forecast's generator

}  // namespace checkout
