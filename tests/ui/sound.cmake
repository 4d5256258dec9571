# Tests of the sound routines and the song file; a benchmark of latency and timing.
add_executable(sdlsound_test sdlsound_test.cpp midi_file.cpp)
set_target_properties(sdlsound_test PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_compile_definitions(sdlsound_test PRIVATE POPURAN_PROGRAM_DIR="${CMAKE_BINARY_DIR}")
target_link_libraries(sdlsound_test PRIVATE popuran_sound GTest::gtest_main)
add_dependencies(sdlsound_test popuran_sounds)
gtest_discover_tests(sdlsound_test PROPERTIES TIMEOUT 20 LABELS sound)

add_executable(sound_bench sound_bench.cpp midi_file.cpp)
set_target_properties(sound_bench PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_compile_definitions(sound_bench PRIVATE POPURAN_PROGRAM_DIR="${CMAKE_BINARY_DIR}")
target_link_libraries(sound_bench PRIVATE popuran_sound)
add_dependencies(sound_bench popuran_sounds)

# The song's own SoundFont against the General MIDI one it is cut from.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
add_executable(song_soundfont_test song_soundfont_test.cpp midi_file.cpp)
set_target_properties(song_soundfont_test PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_compile_definitions(song_soundfont_test PRIVATE POPURAN_PROGRAM_DIR="${CMAKE_BINARY_DIR}"
                           POPURAN_GM_SOUNDFONT="${GM_SOUNDFONT}")
target_link_libraries(song_soundfont_test PRIVATE PkgConfig::FLUIDSYNTH GTest::gtest_main)
add_dependencies(song_soundfont_test popuran_sounds)
gtest_discover_tests(song_soundfont_test PROPERTIES TIMEOUT 60 LABELS sound)
