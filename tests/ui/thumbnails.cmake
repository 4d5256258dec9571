# Action-button faces against a plain block mean; C3's lower quadrants against C1's.
add_executable(thumbnail_test ${CMAKE_CURRENT_LIST_DIR}/thumbnail_test.cpp)
target_link_libraries(thumbnail_test PRIVATE popuran_thumbnails Qt6::Test)
add_test(NAME thumbnails COMMAND thumbnail_test)
set_tests_properties(thumbnails PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
