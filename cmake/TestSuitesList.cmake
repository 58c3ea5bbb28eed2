# Run by CTest through varnik_add_test_suites: lists the suites of VARNIK_SUITES_PROGRAM and writes
# VARNIK_SUITES_FILE, one add_test per suite with VARNIK_SUITES_PROPERTIES.
execute_process(COMMAND "${VARNIK_SUITES_PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${VARNIK_SUITES_PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
  # A suite line stands at the start: "Suite." or "Prefix/Suite/0.  # TypeParam = ..."
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND content
      "add_test([==[${suite}]==] [==[${VARNIK_SUITES_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES ${VARNIK_SUITES_PROPERTIES})\n")
  endif()
endforeach()
file(WRITE "${VARNIK_SUITES_FILE}" "${content}")
