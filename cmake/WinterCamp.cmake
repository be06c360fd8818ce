# Helpers shared by the build: source globbing, warnings, tests, benchmarks.

function(wc_glob_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# Precompiled headers: the standard and engine headers nearly every file includes, compiled once for
# the libraries (by `engine`) and once for the test programs (by `test_support`), then reused.
set(WC_PCH_COMMON <algorithm> <cmath> <coroutine> <cstdint> <functional> <memory> <string> <string_view>
    <unordered_map> <utility> <variant> <vector> <fmt/format.h>
    "${PROJECT_SOURCE_DIR}/Engine/Core/Behaviour.h" "${PROJECT_SOURCE_DIR}/Engine/Core/GameObject.h"
    "${PROJECT_SOURCE_DIR}/Engine/Core/Scene.h" "${PROJECT_SOURCE_DIR}/Engine/Core/Transform.h"
    "${PROJECT_SOURCE_DIR}/Engine/Core/Ref.h" "${PROJECT_SOURCE_DIR}/Engine/Math/Vector3.h")

function(wc_precompile target owner)
  if(NOT WC_PCH)
    return()
  endif()
  if(target STREQUAL owner)
    target_precompile_headers(${target} PRIVATE ${WC_PCH_COMMON} ${ARGN})
  else()
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()

# Test programs build for speed of building: the game they link keeps its optimised code, and line
# tables still name the failing line. The test files' own code needs neither -O2 nor full debug info,
# which together double their compile time.
function(wc_test_code_options target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1 -g1>)
endfunction()

function(wc_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(WC_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Test files compiled on their own rather than in a batch with their neighbours: their file-local
# names clash with a neighbour's.
set(WC_TESTS_APART
    ${PROJECT_SOURCE_DIR}/Tests/Level/LevelHudTest.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Level/LevelLanguageTest.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Scripts/Companions/WoodcutterAgentTest.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Level/FullScreenCardTest.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Engine/Physics/TriggerEventTest.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Engine/UI/VirtualJoystickTest.cpp
    ${PROJECT_SOURCE_DIR}/Tests/App/LevelScreenshotTest.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Scripts/Companions/WoodcutterCarryTest.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Level/LevelLookTest.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Scripts/Companions/WoodcutterWorkTest.cpp)

# One test executable per folder below Tests/<Area>/ (or per area without folders). The files of a
# program compile in batches of eight (one unit each): the headers and templates they share are
# read and instantiated once per batch instead of once per file.
function(wc_add_test_suites root)
  file(GLOB areas RELATIVE ${PROJECT_SOURCE_DIR}/${root} ${PROJECT_SOURCE_DIR}/${root}/*)
  foreach(area IN LISTS areas)
    if(area STREQUAL "Support" OR NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${root}/${area})
      continue()
    endif()
    file(GLOB subs RELATIVE ${PROJECT_SOURCE_DIR}/${root}/${area} ${PROJECT_SOURCE_DIR}/${root}/${area}/*)
    set(groups "")
    foreach(sub IN LISTS subs)
      if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${root}/${area}/${sub})
        list(APPEND groups ${area}/${sub})
      endif()
    endforeach()
    file(GLOB top CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/${area}/*.cpp)
    if(top)
      list(APPEND groups ${area})
    endif()
    foreach(group IN LISTS groups)
      if(group STREQUAL area)
        set(srcs ${top})
      else()
        file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/${group}/*.cpp)
      endif()
      if(NOT srcs)
        continue()
      endif()
      string(REPLACE "/" "_" name "test_${group}")
      string(TOLOWER ${name} name)
      add_executable(${name} ${srcs})
      target_link_libraries(${name} PRIVATE test_support GTest::gtest_main nlohmann_json::nlohmann_json)
      if(TARGET engine_frontend)
        target_link_libraries(${name} PRIVATE engine_frontend)
      endif()
      wc_warnings(${name})
      wc_test_code_options(${name})
      wc_precompile(${name} test_support)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
      set_source_files_properties(${WC_TESTS_APART} TARGET_DIRECTORY ${name} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;WC_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    endforeach()
  endforeach()
endfunction()

# One benchmark program per Bench/*.cpp.
function(wc_add_benchmarks root)
  file(GLOB benches CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/*.cpp)
  foreach(src IN LISTS benches)
    get_filename_component(stem ${src} NAME_WE)
    string(TOLOWER "bench_${stem}" name)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE level benchmark::benchmark nlohmann_json::nlohmann_json)
    if(TARGET engine_frontend)
      target_link_libraries(${name} PRIVATE engine_frontend)
    endif()
    wc_warnings(${name})
    # The physics benchmark runs the same scene through Bullet's collision world for comparison.
    if(name STREQUAL "bench_physics")
      find_package(Bullet QUIET)
      if(BULLET_FOUND)
        target_include_directories(${name} SYSTEM PRIVATE ${BULLET_INCLUDE_DIRS})
        target_link_libraries(${name} PRIVATE BulletCollision LinearMath)
        target_compile_definitions(${name} PRIVATE WC_HAS_BULLET=1)
      endif()
    endif()
  endforeach()
endfunction()

# The browser build played in headless chromium by Tests/Web/browser_test.mjs; it reports itself
# skipped when build/web holds no web build (scripts/web --build-only makes one, scripts/test too).
function(wc_add_browser_test)
  find_program(WC_NODE node)
  if(NOT WC_NODE)
    return()
  endif()
  # In three parts that run side by side: the phone's visits, the screens on two sizes, and new builds
  # with bad data.
  foreach(part IN ITEMS PlaysOnAPhone:phone FitsEveryScreen:screens TakesNewBuildsAndReportsBadData:builds)
    string(REPLACE ":" ";" fields ${part})
    list(GET fields 0 name)
    list(GET fields 1 argument)
    add_test(NAME WebBrowser.${name}
      COMMAND ${WC_NODE} ${PROJECT_SOURCE_DIR}/Tests/Web/browser_test.mjs ${PROJECT_SOURCE_DIR}/build/web ${argument})
    set_tests_properties(WebBrowser.${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)
  endforeach()
  # The page's server on a folder of its own (needs the node packages scripts/setup installs).
  add_test(NAME WebServer.ServesItsFolderReadOnly
    COMMAND ${WC_NODE} --test ${PROJECT_SOURCE_DIR}/Tests/Web/server_test.mjs)
endfunction()
