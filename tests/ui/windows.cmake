# Title, name entry and main window, on the offscreen platform with fake sound and random.
foreach(name title_flow main_window)
  add_executable(${name}_test ${CMAKE_CURRENT_LIST_DIR}/${name}_test.cpp ${CMAKE_CURRENT_LIST_DIR}/window_fixture.h)
  target_link_libraries(${name}_test PRIVATE popuran_windows popuran_test_fakes Qt6::Test)
  # The help file must lie beside the test, in the program folder.
  add_dependencies(${name}_test popuran_help)
  add_test(NAME ${name} COMMAND ${name}_test)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 60)
endforeach()
