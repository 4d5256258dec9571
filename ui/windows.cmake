# Title, name entry and main window, the help viewer, and the program popuran.
add_library(popuran_windows STATIC
  apppath.cpp apppath.h
  centre.cpp centre.h
  fonts.cpp fonts.h
  helpviewer.cpp helpviewer.h
  hanabo.cpp hanabo.h hanabo.ui
  inputnamae.cpp inputnamae.h inputnamae.ui
  midasi.cpp midasi.h midasi.ui)
# The forms (ui_*.h) are part of the window headers.
target_include_directories(popuran_windows PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}
  ${CMAKE_CURRENT_BINARY_DIR}/popuran_windows_autogen/include)
target_link_libraries(popuran_windows PUBLIC
  popuran_core popuran_save popuran_picture_window popuran_pictures Qt6::Widgets)

# The help file lies beside the program.
set(help_source ${PROJECT_SOURCE_DIR}/assets/help/hanabo.hlp)
set(help_target ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/hanabo.hlp)
add_custom_command(OUTPUT ${help_target}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${help_source} ${help_target}
  DEPENDS ${help_source}
  COMMENT "Copying hanabo.hlp")
add_custom_target(popuran_help ALL DEPENDS ${help_target})

add_executable(popuran main.cpp)
target_link_libraries(popuran PRIVATE popuran_windows)
add_dependencies(popuran popuran_help)
target_link_libraries(popuran PRIVATE popuran_sound popuran_contest)

# Launch and command timings, beside a bare Qt window.
add_executable(popuran_launch_bench ${PROJECT_SOURCE_DIR}/tools/launch_bench.cpp)
target_link_libraries(popuran_launch_bench PRIVATE popuran_windows)
