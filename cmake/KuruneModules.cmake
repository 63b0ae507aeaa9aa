# Helpers that give every library, test and benchmark of ours the same flags.
# Warnings are errors only where we ask for it (scripts/build and CI turn
# KURUNE_WERROR on): a packager's or player's plain build must not fail because
# a newer compiler finds something new to say. Never in the libraries we stand on.

option(KURUNE_WERROR "Treat compiler warnings in our own code as errors" OFF)

set(KURUNE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wno-missing-field-initializers)
if(KURUNE_WERROR)
  list(APPEND KURUNE_WARNINGS -Werror)
  # GCC 12's optimiser (-O3, Release) sees overlapping copies and impossible sizes
  # inside std::string that cannot happen; those stay warnings even here.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND KURUNE_WARNINGS -Wno-error=restrict -Wno-error=stringop-overflow -Wno-error=array-bounds)
  endif()
endif()

function(kurune_warnings target)
  target_compile_options(${target} PRIVATE ${KURUNE_WARNINGS})
endfunction()

# The headers nearly every unit starts with: most of a unit's compile time is
# spent reading the standard library, GLM and the engine's core.
set(KURUNE_COMMON_PCH <algorithm> <functional> <memory> <string> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp>
    ${PROJECT_SOURCE_DIR}/src/engine/core/Component.h ${PROJECT_SOURCE_DIR}/src/engine/core/Engine.h
    ${PROJECT_SOURCE_DIR}/src/engine/core/GameObject.h ${PROJECT_SOURCE_DIR}/src/engine/core/Transform.h)
# A test unit reads the test framework on top of them.
set(KURUNE_TEST_PCH <gtest/gtest.h> ${KURUNE_COMMON_PCH})

# kurune_module(NAME SOURCES ... DEPS ... [PRECOMPILED]): one static library per
# module, included as <engine/core/GameObject.h> style paths from src/.
# PRECOMPILED, for the libraries of many units, precompiles the common headers.
function(kurune_module name)
  cmake_parse_arguments(ARG "PRECOMPILED" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  kurune_warnings(${name})
  if(ARG_PRECOMPILED)
    target_precompile_headers(${name} PRIVATE ${KURUNE_COMMON_PCH})
  endif()
endfunction()

# The test suites' precompiled headers, built once and shared by every suite.
function(kurune_test_pch)
  if(TARGET kurune_test_pch)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/kurune_test_pch.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The suites' precompiled headers are built with this empty unit.\n")
  add_library(kurune_test_pch OBJECT ${source})
  target_link_libraries(kurune_test_pch PRIVATE GTest::gtest glm::glm)
  target_include_directories(kurune_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/src)
  kurune_test_flags(kurune_test_pch)
  target_precompile_headers(kurune_test_pch PRIVATE ${KURUNE_TEST_PCH})
endfunction()

# What every test unit is compiled with; the shared precompiled headers need the same.
function(kurune_test_flags target)
  target_compile_definitions(${target} PRIVATE KURUNE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_compile_options(${target} PRIVATE $<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
  kurune_warnings(${target})
endfunction()

# kurune_test(NAME SOURCES ... DEPS ... [LABELS ...] [OWN_PCH]): a GoogleTest executable
# whose cases run as separate CTest tests, so `ctest -j` spreads them over the
# cores. Test binaries keep line tables only (-g1): full debug information made
# up a quarter of a test unit's compile time. LABELS tags every case of the
# suite, for instance "soak" for the long runs `ctest -LE soak` leaves out;
# every case also carries its suite's name (`ctest -L test_persistence`).
# OWN_PCH: a suite whose libraries bring definitions of their own (SDL's) cannot
# use the shared precompiled headers and builds its own.
function(kurune_test name)
  cmake_parse_arguments(ARG "OWN_PCH" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  kurune_test_flags(${name})
  if(ARG_OWN_PCH)
    target_precompile_headers(${name} PRIVATE ${KURUNE_TEST_PCH})
  else()
    kurune_test_pch()
    target_precompile_headers(${name} REUSE_FROM kurune_test_pch)
  endif()
  set(properties ENVIRONMENT "KURUNE_SOURCE_DIR=${PROJECT_SOURCE_DIR}" LABELS "${name};${ARG_LABELS}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${properties})
endfunction()

# kurune_bench(NAME SOURCES ... DEPS ...): a Google Benchmark program.
function(kurune_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  kurune_warnings(${name})
endfunction()

# KURUNE_SANITIZE=address,undefined builds everything of ours (libraries, game,
# tests, benchmarks) with AddressSanitizer and UndefinedBehaviorSanitizer. Any
# report ends the program with an error, so a test that trips one fails. The
# leaks of the system libraries we cannot fix (the display and GL stack) are
# suppressed by tools/sanitize/lsan.supp, which every executable knows by itself:
# no environment needs setting to run a test or the game by hand.
set(KURUNE_SANITIZE "" CACHE STRING "sanitizers to build with: address, undefined or address,undefined")
if(KURUNE_SANITIZE)
  string(REPLACE "," ";" kurune_sanitizers "${KURUNE_SANITIZE}")
  foreach(sanitizer IN LISTS kurune_sanitizers)
    if(NOT sanitizer MATCHES "^(address|undefined)$")
      message(FATAL_ERROR "KURUNE_SANITIZE: unknown sanitizer '${sanitizer}' (address, undefined)")
    endif()
  endforeach()
  add_compile_options(-fsanitize=${KURUNE_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${KURUNE_SANITIZE})
endif()

# Gives every executable below `dir` the sanitizers' default options; called
# once at the end of the top-level CMakeLists.txt, when all targets exist.
function(kurune_sanitize_executables dir)
  if(NOT KURUNE_SANITIZE)
    return()
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set(options ${PROJECT_SOURCE_DIR}/tools/sanitize/SanitizerOptions.cpp)
      target_sources(${target} PRIVATE ${options})
      set_source_files_properties(${options} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON
        COMPILE_DEFINITIONS "KURUNE_LSAN_SUPPRESSIONS=\"${PROJECT_SOURCE_DIR}/tools/sanitize/lsan.supp\"")
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    kurune_sanitize_executables(${subdir})
  endforeach()
endfunction()
