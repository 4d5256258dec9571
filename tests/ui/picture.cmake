# The picture window: quadrant copies at 1x and 2x, and a benchmark (not a test).
add_executable(picture_window_test ${CMAKE_CURRENT_LIST_DIR}/picturewindow_test.cpp)
target_link_libraries(picture_window_test PRIVATE popuran_picture_window Qt6::Test)
add_test(NAME picture_window COMMAND picture_window_test)
# The same on a screen of device pixel ratio 2: the 2x sheets are picked and painted.
add_test(NAME picture_window_2x COMMAND picture_window_test)
set_tests_properties(picture_window PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
set_tests_properties(picture_window_2x PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")

add_executable(picture_benchmark ${CMAKE_CURRENT_LIST_DIR}/picture_benchmark.cpp)
target_link_libraries(picture_benchmark PRIVATE popuran_picture_window)
