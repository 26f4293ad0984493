# game_unity_sources(OUT NAME [BATCH size] sources...) sets OUT to the files
# that make up target NAME. With GAME_UNITY_BUILD on, its .cpp files are
# compiled in batches of up to BATCH (GAME_UNITY_BATCH_SIZE unless given)
# files of one folder: one compiler run parses the headers the files share
# once for the batch instead of once a file, and parsing is about half the
# cost of compiling a file here. A file that cannot share a batch (a macro or
# a file-local name that clashes with a neighbour's) is listed in
# cmake/unity_alone.cmake (a test file in cmake/unity_alone_tests.cmake) and
# compiled alone. With the option off every file is compiled alone, so a
# plain build still catches a file that forgot an include its batch happened
# to provide.
#
# The test programs (game_test) are batched too, GAME_UNITY_TEST_BATCH_SIZE
# files at a time: much of a test object's code is the inline functions of
# the kits and fixtures it includes, which a compiler run emits once however
# many of its files use them, so a batch shares code generation as well as
# parsing. Cold, tests/battle/logic's 23 files take 666 CPU-s one by one,
# 330 in batches of 4 and 231 in batches of 8, and tests/foundation's light
# 18 files 179 one by one and 102 in batches of 8; an edit to one file then
# recompiles its batch, about 80 s instead of 30 (55 in batches of 4).
#
# A batch names its files by paths relative to itself, not absolute ones:
# its text is then the same in every checkout under the same layout, and
# ccache (with CCACHE_BASEDIR) reuses what a checkout elsewhere compiled.
include(${CMAKE_CURRENT_LIST_DIR}/unity_alone.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/unity_alone_tests.cmake)

function(game_unity_sources out name)
  cmake_parse_arguments(ARG "" "BATCH" "" ${ARGN})
  if(NOT GAME_UNITY_BUILD)
    set(${out} ${ARG_UNPARSED_ARGUMENTS} PARENT_SCOPE)
    return()
  endif()
  set(size ${GAME_UNITY_BATCH_SIZE})
  if(ARG_BATCH)
    set(size ${ARG_BATCH})
  endif()
  # Each batched file goes to the list of its folder as it comes, folders
  # in the order they first appear: one pass over the files, which keeps a
  # configure run from walking every file once per folder.
  set(alone)
  set(folders)
  foreach(source ${ARG_UNPARSED_ARGUMENTS})
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${source})
    if(source MATCHES "\\.cpp$" AND NOT path IN_LIST GAME_UNITY_ALONE
       AND NOT path IN_LIST GAME_UNITY_ALONE_TESTS)
      get_filename_component(folder ${source} DIRECTORY)
      list(FIND folders ${folder} index)
      if(index EQUAL -1)
        list(LENGTH folders index)
        list(APPEND folders ${folder})
        set(files_${index})
      endif()
      list(APPEND files_${index} ${source})
    else()
      list(APPEND alone ${source})
    endif()
  endforeach()
  # Batches never span folders: a file added to or dropped from one folder
  # then changes only that folder's batches, and the rest stay compiled.
  set(batches)
  set(index 0)
  foreach(folder ${folders})
    set(files ${files_${index}})
    math(EXPR index "${index} + 1")
    file(RELATIVE_PATH stem ${CMAKE_CURRENT_SOURCE_DIR} ${folder}/batch)
    string(REPLACE "/" "_" stem ${stem})
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_unity)
    list(LENGTH files count)
    set(first 0)
    set(number 0)
    while(first LESS count)
      list(SUBLIST files ${first} ${size} batch_files)
      set(text "")
      foreach(source ${batch_files})
        file(RELATIVE_PATH path ${dir} ${source})
        string(APPEND text "#include \"${path}\"\n")
      endforeach()
      set(batch ${dir}/${stem}_${number}.cpp)
      # Written only when its text changes, so a new configure run leaves the
      # batches it did not change compiled.
      file(CONFIGURE OUTPUT ${batch} CONTENT "${text}" @ONLY)
      list(APPEND batches ${batch})
      math(EXPR number "${number} + 1")
      math(EXPR first "${first} + ${size}")
    endwhile()
  endforeach()
  set(${out} ${batches} ${alone} PARENT_SCOPE)
endfunction()
