# Read by ctest, not by cmake: adds one test for each case a shell test names when asked for
# `list`, so its cases run in parallel and each on its own. Set before it: SHELL_TEST_SCRIPT,
# SHELL_TEST_SOURCE_DIR, SHELL_TEST_BINARY_DIR, SHELL_TEST_NAME (the prefix of the cases' names),
# SHELL_TEST_LABEL.
execute_process(
  COMMAND bash ${SHELL_TEST_SCRIPT} ${SHELL_TEST_SOURCE_DIR} ${SHELL_TEST_BINARY_DIR} list
  OUTPUT_VARIABLE shell_test_cases RESULT_VARIABLE shell_test_status)
if(NOT shell_test_status EQUAL 0)
  # The listing failed: one case that runs it, so the failure is seen.
  add_test(${SHELL_TEST_NAME}.list bash ${SHELL_TEST_SCRIPT} ${SHELL_TEST_SOURCE_DIR} ${SHELL_TEST_BINARY_DIR} list)
  return()
endif()
string(REGEX REPLACE "\n$" "" shell_test_cases "${shell_test_cases}")
string(REPLACE "\n" ";" shell_test_cases "${shell_test_cases}")
foreach(case IN LISTS shell_test_cases)
  add_test(${SHELL_TEST_NAME}.${case} bash ${SHELL_TEST_SCRIPT} ${SHELL_TEST_SOURCE_DIR} ${SHELL_TEST_BINARY_DIR} ${case})
  set_tests_properties(${SHELL_TEST_NAME}.${case} PROPERTIES SKIP_RETURN_CODE 77 LABELS ${SHELL_TEST_LABEL})
endforeach()
