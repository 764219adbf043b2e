# Precompiled headers: every file of a target parses the same few large headers (the standard
# library, JSON, the interface layer, GoogleTest); each target parses them once into a
# precompiled header that its unity groups then load instead.
option(ZEVO_PCH "Precompile the shared headers of each target" ON)
set(ZEVO_PCH_BASE
  <algorithm> <filesystem> <functional> <map> <memory> <optional> <string> <string_view> <vector>
  <nlohmann/json.hpp>)
set(ZEVO_PCH_UI
  [["platform/ui/View.hpp"]] [["platform/ui/Label.hpp"]] [["platform/ui/Image.hpp"]]
  [["platform/ui/Button.hpp"]] [["platform/ui/Window.hpp"]] [["platform/ui/Application.hpp"]]
  [["platform/ui/ViewController.hpp"]] [["platform/ui/NavigationController.hpp"]])
set(ZEVO_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

# zevo_precompile(TARGET [UI] [TEST]): the target's precompiled header, with the interface
# layer's headers when it uses them and GoogleTest's for a test binary.
function(zevo_precompile target)
  cmake_parse_arguments(ARG "UI;TEST" "" "" ${ARGN})
  if(NOT ZEVO_PCH)
    return()
  endif()
  set(headers ${ZEVO_PCH_BASE})
  if(ARG_UI)
    list(APPEND headers ${ZEVO_PCH_UI})
  endif()
  if(ARG_TEST)
    list(APPEND headers ${ZEVO_PCH_TEST})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Whether a target linking `deps` uses the interface layer.
function(zevo_uses_ui out)
  set(ui FALSE)
  foreach(dep ${ARGN})
    if(dep MATCHES "^zevo_(ui|uitestsupport|render|host|kit|live|library|home|player|detail|shell|media|outside|download|datacenter|supportview)$")
      set(ui TRUE)
    endif()
  endforeach()
  set(${out} ${ui} PARENT_SCOPE)
endfunction()

# zevo_library(NAME DEPENDS dep...): a static library of every .cpp in the calling folder
# (recursively), with the repository root on the include path.
function(zevo_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  zevo_uses_ui(ui ${name} ${ARG_DEPENDS})
  if(ui)
    zevo_precompile(${name} UI)
  else()
    zevo_precompile(${name})
  endif()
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
  zevo_uses_ui(ui ${ARG_DEPENDS})
  if(ui)
    zevo_precompile(${name} UI TEST)
  else()
    zevo_precompile(${name} TEST)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120)
endfunction()

# zevo_bench(NAME DEPENDS dep...): one Google Benchmark binary of every .cpp in the calling folder.
function(zevo_bench name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
