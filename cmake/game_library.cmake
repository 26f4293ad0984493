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
function(game_test_code target)
  target_compile_options(${target} PRIVATE ${GAME_TEST_COMPILE_OPTIONS})
endfunction()

# game_test(NAME sources... DEPS dep... [LOCK name] [TIMEOUT seconds]
# [COST seconds]) adds one GoogleTest program whose cases ctest lists one by
# one. Tests run headless. LOCK runs the program's cases one at a time, for
# programs whose cases write different files into the data folder they
# share. TIMEOUT replaces GAME_TEST_TIMEOUT for a program whose cases play
# the whole game. COST is about how long one of its cases runs: a parallel
# ctest starts the costliest cases first, so that on a checkout that has not
# run its tests yet (ctest keeps the times it measured in
# Testing/Temporary/CTestCostData.txt and prefers them after the first run)
# the long plays do not start behind hundreds of short cases and end the run
# alone.
function(game_test name)
  cmake_parse_arguments(ARG "" "LOCK;TIMEOUT;COST" "DEPS;FOLDERS" ${ARGN})
  if(NOT ARG_UNPARSED_ARGUMENTS)
    return()
  endif()
  game_unity_sources(sources ${name} BATCH ${GAME_UNITY_TEST_BATCH_SIZE} ${ARG_UNPARSED_ARGUMENTS})
  add_executable(${name} ${sources})
  game_test_code(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # The variables reach every test through `cmake -E env` as the test's
  # launcher: a multi-variable ENVIRONMENT property would be split apart by
  # the test discovery, leaving only the first variable set.
  # LP_NUM_THREADS=0 keeps llvmpipe on the calling thread: its worker threads
  # make the leak checker's thread walk crash at exit now and then. The leak
  # checker's walk of thread-local blocks also crashes at exit, depending on
  # the binary's layout, once the GL driver has been unloaded:
  # intercept_tls_get_addr=0 keeps it from following the driver's blocks;
  # what the driver keeps only there is then suppressed by name.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=0;LSAN_OPTIONS=intercept_tls_get_addr=0:suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan_suppressions.txt;GAME_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;GAME_TOOLS_DIR=${PROJECT_BINARY_DIR}/tools")
  # A hung test fails with its name after GAME_TEST_TIMEOUT seconds instead
  # of holding up the run. Listing a program's tests starts it under the
  # sanitizers, which on a busy machine takes longer than the default 5 s.
  set(timeout ${GAME_TEST_TIMEOUT})
  if(ARG_TIMEOUT)
    set(timeout ${ARG_TIMEOUT})
  endif()
  set(lock)
  if(ARG_LOCK)
    set(lock RESOURCE_LOCK ${ARG_LOCK})
  endif()
  set(cost)
  if(ARG_COST)
    set(cost COST ${ARG_COST})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES TIMEOUT ${timeout} ${lock} ${cost})
endfunction()
