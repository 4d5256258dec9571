# sf2_subset: cuts a General MIDI SoundFont down to what the song plays.
find_package(PkgConfig REQUIRED)
pkg_check_modules(INSTPATCH REQUIRED IMPORTED_TARGET libinstpatch-1.0)
add_executable(sf2_subset ${CMAKE_CURRENT_LIST_DIR}/sf2_subset.cpp)
target_link_libraries(sf2_subset PRIVATE PkgConfig::INSTPATCH)
# The library's headers use GLib's deprecated G_CONST_RETURN.
target_compile_options(sf2_subset PRIVATE -Wno-cpp)
