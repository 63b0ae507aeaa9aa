# Helpers that give every library, test and benchmark of ours the same flags.
# Warnings are errors only where we ask for it (scripts/build and CI turn
# KURUNE_WERROR on): a packager's or player's plain build must not fail because
# a newer compiler finds something new to say. Never in the libraries we stand on.

option(KURUNE_WERROR "Treat compiler warnings in our own code as errors" OFF)

set(KURUNE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wno-missing-field-initializers)
if(KURUNE_WERROR)
  list(APPEND KURUNE_WARNINGS -Werror)
  # GCC 12's optimiser (-O3, Release) sees overlapping copies inside std::string
  # that cannot happen; that one stays a warning even here.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND KURUNE_WARNINGS -Wno-error=restrict)
  endif()
endif()

function(kurune_warnings target)
  target_compile_options(${target} PRIVATE ${KURUNE_WARNINGS})
endfunction()

# kurune_module(NAME SOURCES ... DEPS ...): one static library per module,
# included as <engine/core/GameObject.h> style paths from src/.
function(kurune_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  kurune_warnings(${name})
endfunction()

# kurune_test(NAME SOURCES ... DEPS ...): a GoogleTest executable whose cases
# run as separate CTest tests, so `ctest -j` spreads them over the cores; each
# carries the executable's name as its label (`ctest -L test_persistence`).
function(kurune_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE KURUNE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  kurune_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "KURUNE_SOURCE_DIR=${PROJECT_SOURCE_DIR}" LABELS ${name})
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
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tools/sanitize/SanitizerOptions.cpp)
      target_compile_definitions(${target} PRIVATE
        KURUNE_LSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/tools/sanitize/lsan.supp")
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    kurune_sanitize_executables(${subdir})
  endforeach()
endfunction()
