# Precompiled headers: every unity group of every target parses the standard library and JSON
# again, and every test group GoogleTest too. The tree precompiles them once (zevo_pch, and
# zevo_test_pch beside the tests), and each target loads that instead. One header for all: a
# header of its own per target costs more to make than its few groups save.
option(ZEVO_PCH "Precompile the shared headers once for the tree" OFF)
set(ZEVO_PCH_BASE
  <algorithm> <filesystem> <functional> <map> <memory> <optional> <string> <string_view> <vector>
  <nlohmann/json.hpp>)
if(ZEVO_PCH)
  add_library(zevo_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/Precompiled.cpp)
  target_link_libraries(zevo_pch PRIVATE nlohmann_json::nlohmann_json)
  target_precompile_headers(zevo_pch PRIVATE ${ZEVO_PCH_BASE})
endif()

# zevo_precompile(TARGET [TEST]): the target loads the tree's precompiled header (the one with
# GoogleTest for a test binary).
function(zevo_precompile target)
  cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
  if(NOT ZEVO_PCH)
    return()
  endif()
  if(ARG_TEST)
    if(NOT TARGET zevo_test_pch)
      add_library(zevo_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/Precompiled.cpp)
      target_link_libraries(zevo_test_pch PRIVATE nlohmann_json::nlohmann_json GTest::gmock)
      target_precompile_headers(zevo_test_pch PRIVATE ${ZEVO_PCH_BASE} <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    target_precompile_headers(${target} REUSE_FROM zevo_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM zevo_pch)
  endif()
endfunction()

# zevo_library(NAME DEPENDS dep...): a static library of every .cpp in the calling folder
# (recursively), with the repository root on the include path.
function(zevo_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  zevo_precompile(${name})
endfunction()

# zevo_test(NAME DEPENDS dep...): one GoogleTest binary of every .cpp in the calling folder,
# registered with CTest test by test. The tests are listed when CTest runs, not at build time:
# a build does not wait on starting every test binary.
function(zevo_test name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} zevo_testsupport GTest::gmock GTest::gtest_main)
  add_dependencies(${name} zevo_bundle)  # tests read the prepared bundle
  zevo_precompile(${name} TEST)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120)
endfunction()

# zevo_bench(NAME DEPENDS dep...): one Google Benchmark binary of every .cpp in the calling folder,
# with the benchmarks' shared support (bench/support).
function(zevo_bench name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} zevo_benchsupport benchmark::benchmark
                                        benchmark::benchmark_main)
endfunction()
