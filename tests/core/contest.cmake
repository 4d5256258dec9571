# Tests of the contest, ranking and ending rules.
add_executable(contest_rules_tests
  ${CMAKE_CURRENT_LIST_DIR}/contest_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ranking_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ending_test.cpp)
target_link_libraries(contest_rules_tests PRIVATE popuran_core popuran_test_fakes GTest::gtest_main)
gtest_discover_tests(contest_rules_tests)
