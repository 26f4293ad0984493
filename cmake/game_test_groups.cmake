# Run by ctest before it runs the tests (see game_test): lists the cases of
# one GoogleTest program and writes ctest entries that run them a test suite
# at a time, in one process, instead of one process a case. A suite of more
# than BATCH cases is split into entries of at most BATCH cases. An entry is
# named after its program and suite, as in test_battle/ReplayTest (suites of
# the same name in two programs stay apart), and a split suite's entries are
# numbered, as in test_battle/ReplayTest#2. Small suites listed one after
# another share an entry while their cases together are at most BATCH,
# named after all of them, as in
# test_effects/StoneRainTest+TempestWithoutModelTest: a process of its own
# cost a small suite about a quarter of a second of start, driver set-up
# and exit, more than most of them take to run. Each entry names its cases
# in its filter, so `ctest -N -V` shows which cases it holds, and a
# failing entry's output names the failing case as GoogleTest prints it.
#
# The cases of a suite named in ALONE keep an entry each, named as the case,
# as in test_archives/Archives.ReadsAtMostTheMaximum. A suite named in SLOW
# keeps entries of its own, of the locked entries' cost, so that a first
# parallel run starts them ahead of the short entries.
#
# Variables: CMAKE (the cmake program), EXECUTABLE, WORKING_DIR, ENVIRONMENT
# (the variables every case runs with), TIMEOUT, BATCH, ALONE, SLOW, LOCK (a
# resource every entry of the program holds, or empty), LOCKED_COST (the
# cost of a locked entry: their chain starts ahead of the rest), CASE_COST
# (about how many seconds one case runs, for the order of a first parallel
# run), DISCOVERY_TIMEOUT, TESTS_FILE.
cmake_policy(VERSION 3.25)

function(game_test_argument out value)
  if(value MATCHES "[^-./:a-zA-Z0-9_]")
    set(${out} "[==[${value}]==]" PARENT_SCOPE)
  else()
    set(${out} "${value}" PARENT_SCOPE)
  endif()
endfunction()

# An entry has no SKIP_REGULAR_EXPRESSION: ctest would report an entry in
# which one case skipped as skipped, even with another case failing.
# A third argument, when given, is the entry's cost.
function(game_test_entry name cases)
  list(JOIN cases ":" filter)
  game_test_argument(quoted_name "${name}")
  list(LENGTH cases count)
  math(EXPR cost "${count} * ${CASE_COST}")
  if(ARGC GREATER 2)
    set(cost ${ARGV2})
  endif()
  set(lock "")
  if(LOCK)
    set(cost ${LOCKED_COST})
    set(lock " RESOURCE_LOCK [==[${LOCK}]==]")
  endif()
  string(APPEND script
         "add_test(${quoted_name} [==[${EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
         "set_tests_properties(${quoted_name} PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==]"
         " ENVIRONMENT [==[${ENVIRONMENT}]==] TIMEOUT ${TIMEOUT} COST ${cost}${lock})\n")
  set(script "${script}" PARENT_SCOPE)
endfunction()

# Adds the entry of the small suites gathered in `packed_suites`, whose
# cases are `packed_cases`, to `script`, and empties the gathering.
macro(game_test_packed_entry)
  if(packed_cases)
    list(JOIN packed_suites "+" packed_name)
    game_test_entry("${program}/${packed_name}" "${packed_cases}")
  endif()
  set(packed_suites)
  set(packed_cases)
endmacro()

# Adds the entries of one suite's CASES to `script`. A disabled case keeps an
# entry of its own, listed and marked disabled, as a case-by-case listing
# shows it.
function(game_test_suite_entries suite cases)
  set(enabled)
  foreach(case ${cases})
    if(case MATCHES "^DISABLED_|\\.DISABLED_")
      game_test_argument(quoted_name "${program}/${case}")
      string(APPEND script
             "add_test(${quoted_name} [==[${EXECUTABLE}]==] [==[--gtest_filter=${case}]==]"
             " --gtest_also_run_disabled_tests)\n"
             "set_tests_properties(${quoted_name} PROPERTIES DISABLED TRUE)\n")
    else()
      list(APPEND enabled ${case})
    endif()
  endforeach()
  list(LENGTH enabled count)
  if(count EQUAL 0)
    set(script "${script}" PARENT_SCOPE)
    return()
  endif()
  if(suite IN_LIST ALONE OR suite IN_LIST SLOW OR count GREATER BATCH)
    game_test_packed_entry()
    set(packed_suites "" PARENT_SCOPE)
    set(packed_cases "" PARENT_SCOPE)
  endif()
  if(suite IN_LIST ALONE)
    foreach(case ${enabled})
      game_test_entry("${program}/${case}" "${case}")
    endforeach()
    set(script "${script}" PARENT_SCOPE)
    return()
  endif()
  math(EXPR entries "(${count} + ${BATCH} - 1) / ${BATCH}")
  set(slow_cost)
  if(suite IN_LIST SLOW)
    set(slow_cost ${LOCKED_COST})
  endif()
  if(slow_cost AND entries EQUAL 1)
    game_test_entry("${program}/${suite}" "${enabled}" ${slow_cost})
    set(script "${script}" PARENT_SCOPE)
    return()
  endif()
  if(entries EQUAL 1)
    list(LENGTH packed_cases packed)
    math(EXPR together "${packed} + ${count}")
    if(together GREATER BATCH)
      game_test_packed_entry()
    endif()
    list(APPEND packed_suites ${suite})
    list(APPEND packed_cases ${enabled})
    set(packed_suites "${packed_suites}" PARENT_SCOPE)
    set(packed_cases "${packed_cases}" PARENT_SCOPE)
    set(script "${script}" PARENT_SCOPE)
    return()
  endif()
  # Cases are dealt out evenly over the entries, in their order.
  set(first 0)
  foreach(entry RANGE 1 ${entries})
    math(EXPR end "${count} * ${entry} / ${entries}")
    math(EXPR length "${end} - ${first}")
    list(SUBLIST enabled ${first} ${length} part)
    game_test_entry("${program}/${suite}#${entry}" "${part}" ${slow_cost})
    set(first ${end})
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()

function(game_test_groups)
  execute_process(
    COMMAND ${CMAKE} -E env ${ENVIRONMENT} ${EXECUTABLE} --gtest_list_tests
    WORKING_DIRECTORY ${WORKING_DIR}
    TIMEOUT ${DISCOVERY_TIMEOUT}
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the cases of ${EXECUTABLE} failed (${result}):\n${output}${errors}")
  endif()
  # A parameterised case or typed suite is listed with its value after a
  # `#`; the filter takes the name alone.
  get_filename_component(program ${EXECUTABLE} NAME)
  string(REGEX REPLACE "  +#[^\n]*" "" output "${output}")
  string(REPLACE ";" "" output "${output}")
  string(REPLACE "\n" ";" lines "${output}")
  set(script "")
  set(suite "")
  set(cases)
  set(packed_suites)
  set(packed_cases)
  foreach(line ${lines})
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.$")
      if(cases)
        game_test_suite_entries("${suite}" "${cases}")
      endif()
      set(suite ${CMAKE_MATCH_1})
      set(cases)
    elseif(line MATCHES "^  ([A-Za-z_][A-Za-z0-9_/]*)$" AND suite)
      list(APPEND cases "${suite}.${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(cases)
    game_test_suite_entries("${suite}" "${cases}")
  endif()
  game_test_packed_entry()
  file(WRITE "${TESTS_FILE}" "${script}")
endfunction()

game_test_groups()
