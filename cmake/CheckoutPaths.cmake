# checkout_paths: the checkout's and the build's folders for the tests and benchmarks, compiled
# into one generated source (see tests/CheckoutPaths.h).
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/checkout_paths/CheckoutPaths.cpp CONTENT
"#include \"CheckoutPaths.h\"

namespace checkout {

std::filesystem::path SourceDir() { return \"${PROJECT_SOURCE_DIR}\"; }
std::filesystem::path FixturesDir() { return \"${PROJECT_SOURCE_DIR}/tests/fixtures\"; }
std::filesystem::path BinaryDir() { return \"${PROJECT_BINARY_DIR}\"; }
std::filesystem::path TestCacheDir() { return \"${PROJECT_BINARY_DIR}/test-cache\"; }

std::filesystem::path ChartDbInstallProgram() { return \"$<TARGET_FILE:chartdb-install>\"; }
std::filesystem::path WeatherExampleMakeProgram() { return \"$<TARGET_FILE:weather-example-make>\"; }

}  // namespace checkout
")
add_library(checkout_paths STATIC ${PROJECT_BINARY_DIR}/checkout_paths/CheckoutPaths.cpp)
target_include_directories(checkout_paths PUBLIC ${PROJECT_SOURCE_DIR}/tests)
