# vl_add_subfolders(): adds every subfolder of the current folder that has a CMakeLists.txt.
macro(vl_add_subfolders)
  file(GLOB _vl_dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(_vl_d ${_vl_dirs})
    if(IS_DIRECTORY ${_vl_d} AND EXISTS ${_vl_d}/CMakeLists.txt)
      add_subdirectory(${_vl_d})
    endif()
  endforeach()
endmacro()

# vl_library(folder DEPS ... PCH ...): one library vl_<folder> from every .cpp of
# src/<folder> but main.cpp; PCH are its precompiled headers, used with VL_PCH.
function(vl_library folder)
  cmake_parse_arguments(A "" "" "DEPS;PCH" ${ARGN})
  string(TOLOWER ${folder} lower)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")  # a folder's main.cpp is its program
  add_library(vl_${lower} STATIC ${srcs})
  target_include_directories(vl_${lower} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/${folder})
  target_link_libraries(vl_${lower} PUBLIC ${A_DEPS} Threads::Threads)
  if(A_PCH AND VL_PCH)
    target_precompile_headers(vl_${lower} PRIVATE ${A_PCH})
  endif()
endfunction()

# vl_build_paths(target): the source and program folders of this build, from a
# header of the build tree forced into every file. Not -D: a compiler cache that
# shares objects between checkouts rewrites absolute paths in flags, so another
# checkout's folders could come back baked into an object.
function(vl_build_paths target)
  set(header ${CMAKE_BINARY_DIR}/generated/vl_build_paths.h)
  file(CONFIGURE OUTPUT ${header} @ONLY CONTENT "#pragma once
#define VL_SOURCE_DIR \"@CMAKE_SOURCE_DIR@\"
#define VL_BIN_DIR \"@VL_BIN_DIR@\"
")  # written only when it changes, so a new configure rebuilds nothing
  target_compile_options(${target} PRIVATE -include ${header})
endfunction()

# vl_line_tables(target): debug info of lines and functions only (-g1) in a
# RelWithDebInfo build, for programs nobody steps through: tests, benchmarks, data
# generators. A crash still shows where; the full type and variable info of the
# OGRE and MyGUI headers costs those files about a quarter of their compile time.
function(vl_line_tables target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
endfunction()

# vl_test(folder DEPS ... [WINDOW]): one GoogleTest program from tests/<folder>.
# WINDOW tests need an X display (scripts/test runs ctest under xvfb-run).
function(vl_test folder)
  cmake_parse_arguments(A "WINDOW" "" "DEPS" ${ARGN})
  string(TOLOWER ${folder} lower)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  add_executable(test_${lower} ${srcs})
  set_target_properties(test_${lower} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(test_${lower} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(test_${lower} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support # helpers shared by suites
    ${CMAKE_SOURCE_DIR}/tests/${folder})                                   # a suite's own helpers, from its subfolders
  vl_build_paths(test_${lower})
  vl_line_tables(test_${lower})
  # the tests' own code needs no speed (what they test is built -O2 in the libraries),
  # and -O1 builds it about a tenth quicker again
  target_compile_options(test_${lower} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1>)
  target_compile_definitions(test_${lower} PRIVATE VL_TEST_DIR=VL_SOURCE_DIR"/tests/${folder}")
  set(labels ${lower})
  if(A_WINDOW)
    list(APPEND labels window)
  endif()
  # Plain names (a parameter's name or index, never its printed value): ctest reads its
  # cost file, and so tests/slow-tests.txt, one space-separated word per name, and a
  # name with a space never gets its cost back, so such a test would start last.
  gtest_discover_tests(test_${lower} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests PROPERTIES LABELS "${labels}" TIMEOUT 600)
endfunction()

# vl_program(name folder DEPS ...): the program built from src/<folder>/main.cpp.
function(vl_program name folder)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  add_executable(${name} ${CMAKE_SOURCE_DIR}/src/${folder}/main.cpp)
  target_link_libraries(${name} PRIVATE ${A_DEPS})
endfunction()

# vl_fuzz(name SOURCES ... DEPS ... SEEDS <dir or glob>... [MAX_LEN n]): a fuzz
# target fuzz_<name> whose LLVMFuzzerTestOneInput feeds one reader. SEEDS are
# folders or globs under the source root (data/...), gathered when the test runs
# so generated data counts; the kept inputs of the folder's regressions/ always
# run. With VL_FUZZ (a clang tree) it is a libFuzzer program fuzzing for
# VL_FUZZ_SECONDS; otherwise a plain program that runs each input once.
function(vl_fuzz name)
  cmake_parse_arguments(A "" "MAX_LEN" "SOURCES;DEPS;SEEDS" ${ARGN})
  add_executable(fuzz_${name} ${A_SOURCES})
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_link_libraries(fuzz_${name} PRIVATE ${A_DEPS} vl_fuzz_support)
  target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz/support)
  vl_build_paths(fuzz_${name})
  vl_line_tables(fuzz_${name})
  if(VL_FUZZ)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set(seconds ${VL_FUZZ_SECONDS})
  else()
    target_sources(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz/support/ReplayMain.cpp)
    set(seconds 0)
  endif()
  if(NOT A_MAX_LEN)
    set(A_MAX_LEN 0)
  endif()
  add_dependencies(vl_fuzz_all fuzz_${name})
  add_test(NAME fuzz.${name}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:fuzz_${name}> -DSOURCE=${CMAKE_SOURCE_DIR}
      "-DSEEDS=${A_SEEDS}" -DREGRESSIONS=${CMAKE_CURRENT_SOURCE_DIR}/regressions
      -DWORK=${CMAKE_CURRENT_BINARY_DIR} -DSECONDS=${seconds} -DMAX_LEN=${A_MAX_LEN}
      -P ${CMAKE_SOURCE_DIR}/tests/fuzz/RunFuzz.cmake)
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()
