# game_library(NAME DEPS dep... [FOLDERS sub...]) makes src/NAME into one static library of
# every .cpp in that folder (sub-folders included). Includes are written from
# src/, as in #include "foundation/log.h".
# FOLDERS names its sub-folders lowest first (a library with sub-folders
# names them all, but those it builds APART); scripts/check-include-graph
# holds their includes to that order. A named folder may order its own
# sub-folders in brackets after its name, to any depth, as in
# `FOLDERS unit turn(orders views ai)`; a lone `.` in a list places that
# folder's own root files where they are not the lowest. APART names
# sub-folders that are not part of the library (the folder's
# CMakeLists.txt builds them otherwise).
#
# A library sees only its own headers and those of the libraries it links:
# its include root holds a single link, NAME -> src/NAME, and the roots of
# the libraries below it reach it through linking, so an include of a higher
# layer finds no file.
function(game_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;FOLDERS;APART" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  foreach(folder ${ARG_APART})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  set(root ${PROJECT_BINARY_DIR}/include_roots/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
  if(sources)
    game_unity_sources(sources ${name} ${sources})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# game_test_code(TARGET) gives a test program or test kit the compile options
# of test code, GAME_TEST_COMPILE_OPTIONS. The debug preset sets -Og, after
# the build type's -O1: two thirds of the debug build's compile time is test
# code, and three quarters of a test object's time is optimising and
# generating the test bodies (each EXPECT expands to its own branches and
# temporaries, doubled by the address checker) and the library templates
# they instantiate. -Og skips the passes that cost most on those long
# functions: a batch of eight battle test files takes 49 CPU-s instead of 73,
# the sanitizers check the same code, and the libraries under test keep -O1.
# (These are GCC's figures; clang reads -Og as -O1, so under clang the kits
# compile as the libraries do and the test programs' -O0 below is the cut.)
#
# The preset also drops the undefined-behaviour checker's pointer checks
# (vptr, null, alignment, pointer-overflow, object-size) from test code: they
# guard every member access, reference binding and cast in the test bodies,
# and cost a third of a test object's compile time (one core each, side by
# side: the battle controller's first batch 64 CPU-s with them, 44 without;
# the battle turn's fifth 49 and 34; the first play-through batch 26 and 20).
# What they would find there is the test code's own pointer slips; a test
# reading a library's dangling or short result is still caught by the
# address checker, which test code keeps whole, use-after-scope included.
# The arithmetic, bounds, shift, enum and bool checks cost next to nothing and
# stay. A library's inline function that a test instantiates may link from
# the test's object, and then runs without the pointer checks; the
# libraries' own objects keep every check.
function(game_test_code target)
  target_compile_options(${target} PRIVATE ${GAME_TEST_COMPILE_OPTIONS})
endfunction()

# The test programs' own sources take GAME_TEST_PROGRAM_COMPILE_OPTIONS after
# those of test code. The debug preset sets -O0: their bodies run once a case,
# so optimising them buys nothing, and code generation is most of their
# compile time (without the pointer checks, the battle turn's fifth batch 35
# CPU-s at -Og, 27 at -O0, side by side). The kits keep -Og: their fixtures and worlds run
# in every case.
#
# All test programs share one precompiled header of GoogleTest and the
# standard headers the test files include most: gtest.h alone is 73,000 of a
# battle test batch's 100,000 preprocessed lines, and the header takes 7 CPU-s
# once instead of 2 to 4 in each of 200 batches (the battle turn's fifth
# batch 36 CPU-s without it, 32 with it). Under clang it still pays: 3 CPU-s
# once, and the battle controller's first batch takes 22.4 CPU-s with it
# against 25.3 without (six rounds side by side, one core each); the front
# end alone of that batch 6.9 against 8.2. It is built by test_pch, whose
# options are those of every test program; a program given other options
# would have the header refused (-Winvalid-pch says so) and compile without
# it. ccache compiles a source with a precompiled header only given
# pch_defines and time_macros in its sloppiness (no source here uses
# __DATE__ or __TIME__), so the test programs call it with them; under
# clang the header must also be built without time stamps (below), or a
# fresh tree finds none of them in the cache.
set(GAME_TEST_PCH_HEADERS
    <gtest/gtest.h>
    <algorithm>
    <array>
    <cmath>
    <cstdint>
    <cstring>
    <filesystem>
    <fstream>
    <functional>
    <map>
    <memory>
    <optional>
    <set>
    <sstream>
    <string>
    <string_view>
    <unordered_map>
    <utility>
    <vector>)
function(game_test_program target)
  game_test_code(${target})
  target_compile_options(${target} PRIVATE ${GAME_TEST_PROGRAM_COMPILE_OPTIONS})
  if(NOT TARGET test_pch)
    set(source ${PROJECT_BINARY_DIR}/test_pch.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "" @ONLY)
    add_library(test_pch OBJECT ${source})
    target_link_libraries(test_pch PRIVATE GTest::gtest)
    # Every test program has these from the libraries under it (SDL's flags).
    target_compile_options(test_pch PRIVATE -pthread)
    target_compile_definitions(test_pch PRIVATE _REENTRANT)
    game_test_code(test_pch)
    target_compile_options(test_pch PRIVATE ${GAME_TEST_PROGRAM_COMPILE_OPTIONS})
    target_precompile_headers(test_pch PRIVATE ${GAME_TEST_PCH_HEADERS})
    game_pch_cacheable(test_pch)
  endif()
  target_precompile_headers(${target} REUSE_FROM test_pch)
  game_pch_ccache(${target})
endfunction()

# game_pch_cacheable(TARGET) lets ccache reuse what TARGET compiles over its
# own precompiled header in a fresh tree.
function(game_pch_cacheable target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang stamps a header's modification times into its precompiled
    # form; without the stamps the header is the same file in every fresh
    # tree, and ccache finds the sources compiled over it.
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
  game_pch_ccache(${target})
endfunction()

function(game_pch_ccache target)
  if(CCACHE_PROGRAM)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
                          "env;CCACHE_SLOPPINESS=pch_defines,time_macros;${CCACHE_PROGRAM}")
  endif()
endfunction()

# game_library_pch(NAME headers...) compiles library NAME over one
# precompiled header of the given headers when GAME_LIBRARY_PCH is on, as
# the debug preset has it. Under the sanitizers most of a battle batch's
# time is optimising and generating code (logic_actions_batch_3: 27 of 42
# CPU-s), but a third is its front end, and 7 CPU-s of that is parsing the
# standard and battle system headers nearly every battle file includes.
# Over the header, 26 of the 90 battle objects (20 batches, 6 files compiled
# alone; one core each, side by side) took 287 CPU-s against 372, the header
# itself 6 once. Batches of 16 files buy little more over it (five batches
# 122 CPU-s against 131 in batches of 8) and put many more file-local names
# side by side. The lighter libraries' files spend a larger share parsing:
# all their objects, the same way, camp's 41 took 204 CPU-s against 311,
# the effects' 46 132 against 237, the script's 22 147 against 187. The
# platform's 18 objects spend most of their time generating code, yet over
# the standard headers, its Windows types, SDL's and the GL loader's they
# took 247 CPU-s against 282 (medians of three rounds, four cores, cache
# off), the header 5 of them; without SDL's and the GL loader's headers it
# saved next to nothing (278 in one round). The game data, the back ends and
# the shell, over their standard headers and two or three of their own
# most included, took 504 CPU-s against 607 together (medians of three
# interleaved rounds, eight cores, cache off); the dungeon, foundation,
# runtime, system menus and puppet libraries the same way 638 against 705.
# The header hides an include a file forgot from this build; the release
# build compiles every file alone, without it, and catches that.
function(game_library_pch name)
  if(NOT GAME_LIBRARY_PCH)
    return()
  endif()
  target_precompile_headers(${name} PRIVATE ${ARGN})
  game_pch_cacheable(${name})
endfunction()

# The GL programs of a run, and the plays' games (tests/app/CMakeLists.txt),
# share one shader cache folder in the build tree. Each test process used to
# compile again every shader variant it drew with, which the software
# renderer builds with LLVM: up to 8 s of a camp test process's processor
# time, some 300 s of the GL test programs' in all. The driver makes the
# folder itself (not its parents). At exit its own exit handler stops its
# cache thread and waits for it, dropping the writes not yet begun, before
# the leak checker walks the threads: the checker's handler was installed
# first, so it runs last.
set(GAME_TEST_SHADER_CACHE ${PROJECT_BINARY_DIR}/shader_cache)

# game_test(NAME sources... DEPS dep... [LOCK name] [TIMEOUT seconds]
# [COST seconds] [ALONE suite...] [SLOW suite...]) adds one GoogleTest
# program. Tests run
# headless. Most cases take well under a second, much of it the program's
# own start and exit under the sanitizers, so ctest runs a program's cases a
# test suite at a time, small suites together with the ones listed next to
# them (cmake/game_test_groups.cmake); cases share a process and must not
# depend on running alone. ALONE names the
# suites (as listed, e.g. Table/Suite) whose cases each need a process of
# their own; the caller says why. SLOW names the suites whose cases run for
# many seconds each (a tool started again and again): each keeps an entry
# of its own, started ahead of the short ones, so that a first run does not
# end on it. A program given TIMEOUT or COST plays the
# game or runs long cases, and ctest lists its cases one by one. LOCK runs
# the program's entries one at a time, for programs whose cases write
# different files into the data folder they share; the cases of an entry
# run one after another anyway. TIMEOUT replaces GAME_TEST_TIMEOUT for a
# program whose cases play the whole game. COST is about how long one of
# its cases runs: a parallel ctest starts the costliest cases first, so that
# on a checkout that has not run its tests yet (ctest keeps the times it
# measured in Testing/Temporary/CTestCostData.txt and prefers them after the
# first run) the long plays do not start behind hundreds of short cases and
# end the run alone.
function(game_test name)
  cmake_parse_arguments(ARG "" "LOCK;TIMEOUT;COST" "DEPS;FOLDERS;ALONE;SLOW" ${ARGN})
  if(NOT ARG_UNPARSED_ARGUMENTS)
    return()
  endif()
  game_unity_sources(sources ${name} BATCH ${GAME_UNITY_TEST_BATCH_SIZE} ${ARG_UNPARSED_ARGUMENTS})
  add_executable(${name} ${sources})
  game_test_program(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # LP_NUM_THREADS=0 keeps llvmpipe on the calling thread: its worker threads
  # make the leak checker's thread walk crash at exit now and then. The leak
  # checker's walk of thread-local blocks also crashes at exit, depending on
  # the binary's layout, once the GL driver has been unloaded:
  # intercept_tls_get_addr=0 keeps it from following the driver's blocks;
  # what the driver keeps only there is then suppressed by name.
  set(environment SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0
      LSAN_OPTIONS=intercept_tls_get_addr=0:suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan_suppressions.txt
      GAME_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data GAME_TOOLS_DIR=${PROJECT_BINARY_DIR}/tools
      MESA_SHADER_CACHE_DIR=${GAME_TEST_SHADER_CACHE})
  # A hung test fails with its name after GAME_TEST_TIMEOUT seconds instead
  # of holding up the run. Listing a program's tests starts it under the
  # sanitizers, which on a busy machine takes longer than the default 5 s.
  set(timeout ${GAME_TEST_TIMEOUT})
  if(ARG_TIMEOUT)
    set(timeout ${ARG_TIMEOUT})
  endif()
  if(ARG_TIMEOUT OR ARG_COST)
    game_test_cases(${name} "${environment}" ${timeout} "${ARG_LOCK}" "${ARG_COST}")
  else()
    game_test_suites(${name} "${environment}" ${timeout} "${ARG_ALONE}" "${ARG_SLOW}" "${ARG_LOCK}")
  endif()
endfunction()

# One ctest entry a case. The variables reach every case through `cmake -E
# env` as the test's launcher: a multi-variable ENVIRONMENT property would be
# split apart by the test discovery, leaving only the first variable set.
function(game_test_cases name environment timeout lock cost)
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${environment}")
  set(properties TIMEOUT ${timeout})
  if(lock)
    list(APPEND properties RESOURCE_LOCK ${lock})
  endif()
  # Cases that run one at a time start ahead of the suites: left to the
  # end, their chain would end the run alone.
  if(lock AND NOT cost)
    set(cost ${GAME_TEST_LOCKED_COST})
  endif()
  if(cost)
    list(APPEND properties COST ${cost})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE POST_BUILD
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${properties})
endfunction()

# A ctest entry a test suite, of at most GAME_TEST_GROUP_SIZE cases: even a
# suite of slow cases then ends well inside its timeout on a busy machine
# (the slowest suites' cases take up to 9 s each with the machine loaded
# twice over). The cases are listed as soon as the program is linked, beside
# the rest of the build: listed when ctest starts, the 50 programs took it
# 10 s, one after another, while every other core waited. ctest lists them
# again if the program or this file changed since.
# A locked program's entries are its suites too: with an entry a case, the
# 198 cases of the three locked programs took 58 s, one after another,
# nearly all of it the start and exit of a process under the sanitizers
# (each program runs all its cases in one process in under 3 s).
set(GAME_TEST_GROUP_SIZE 12)
# Above the COST of any suite's entry (a second a case).
set(GAME_TEST_LOCKED_COST 30)
set(GAME_TEST_GROUPS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/game_test_groups.cmake)
function(game_test_suites name environment timeout alone slow lock)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${name}_groups")
  set(tests_file "${base}_tests.cmake")
  set(program "$<TARGET_FILE:${name}>")
  file(GENERATE OUTPUT "${base}_list.cmake" CONTENT
"set(CMAKE [==[${CMAKE_COMMAND}]==])
set(EXECUTABLE [==[${program}]==])
set(WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(ENVIRONMENT [==[${environment}]==])
set(TIMEOUT ${timeout})
set(BATCH ${GAME_TEST_GROUP_SIZE})
set(ALONE [==[${alone}]==])
set(SLOW [==[${slow}]==])
set(LOCK [==[${lock}]==])
set(LOCKED_COST ${GAME_TEST_LOCKED_COST})
set(CASE_COST 1)
set(DISCOVERY_TIMEOUT 120)
set(TESTS_FILE [==[${tests_file}]==])
include([==[${GAME_TEST_GROUPS_SCRIPT}]==])
")
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT
"if(EXISTS [==[${program}]==])
  if(NOT EXISTS [==[${tests_file}]==] OR
     NOT [==[${tests_file}]==] IS_NEWER_THAN [==[${program}]==] OR
     NOT [==[${tests_file}]==] IS_NEWER_THAN [==[${GAME_TEST_GROUPS_SCRIPT}]==] OR
     NOT [==[${tests_file}]==] IS_NEWER_THAN \${CMAKE_CURRENT_LIST_FILE})
    include([==[${base}_list.cmake]==])
  endif()
  include([==[${tests_file}]==])
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
  add_custom_command(TARGET ${name} POST_BUILD COMMAND ${CMAKE_COMMAND} -P "${base}_list.cmake" VERBATIM)
endfunction()
