# Title, name entry and main window, the help viewer, and the program popuran.
add_library(popuran_windows STATIC
  apppath.cpp apppath.h
  centre.cpp centre.h
  first_paint.h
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
target_compile_definitions(popuran PRIVATE POPURAN_APP_ID="${POPURAN_APP_ID}")

# It links no shared libraries of ours, so the installed program needs no run path.
set_target_properties(popuran PROPERTIES INSTALL_RPATH "")
install(TARGETS popuran RUNTIME DESTINATION ${POPURAN_PROGRAM_DIR})
install(FILES ${help_source} DESTINATION ${POPURAN_PROGRAM_DIR})
# bin/popuran is a relative link into the program folder.
file(RELATIVE_PATH popuran_link_target ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/popuran/popuran)
set(popuran_link ${CMAKE_CURRENT_BINARY_DIR}/bin/popuran)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/bin)
file(CREATE_LINK ${popuran_link_target} ${popuran_link} SYMBOLIC)
install(FILES ${popuran_link} DESTINATION ${CMAKE_INSTALL_BINDIR})

# Launch and command timings, beside a bare Qt window.
add_executable(popuran_launch_bench ${PROJECT_SOURCE_DIR}/tools/launch_bench.cpp)
target_link_libraries(popuran_launch_bench PRIVATE popuran_windows)
