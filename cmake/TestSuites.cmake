# varnik_add_test_suites(target [PROPERTIES name value ...])
# Registers one CTest test per GoogleTest suite of a test program: the suite's cases run in one
# process, so that a suite's shared set-up (SetUpTestSuite) and the program's start-up are paid
# once per suite rather than once per case. The suites are listed when CTest runs, from the
# program as built (as gtest_discover_tests' PRE_TEST mode does).
function(varnik_add_test_suites target)
  cmake_parse_arguments(S "" "" "PROPERTIES" ${ARGN})
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites")
  set(program "$<TARGET_FILE:${target}>")
  set(properties "")
  foreach(item IN LISTS S_PROPERTIES)
    string(APPEND properties " [==[${item}]==]")
  endforeach()
  string(CONCAT content
    "if(NOT EXISTS [==[${program}]==])\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "  return()\n"
    "endif()\n"
    "if(NOT EXISTS [==[${base}.cmake]==] OR\n"
    "   NOT [==[${base}.cmake]==] IS_NEWER_THAN [==[${program}]==] OR\n"
    "   NOT [==[${base}.cmake]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")\n"
    "  set(VARNIK_SUITES_PROGRAM [==[${program}]==])\n"
    "  set(VARNIK_SUITES_FILE [==[${base}.cmake]==])\n"
    "  set(VARNIK_SUITES_PROPERTIES [===[${properties}]===])\n"
    "  include([==[${PROJECT_SOURCE_DIR}/cmake/TestSuitesList.cmake]==])\n"
    "endif()\n"
    "include([==[${base}.cmake]==])\n")
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
