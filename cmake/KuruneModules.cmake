# Helpers that give every library, test and benchmark of ours the same flags:
# warnings are errors in our own code, never in the libraries we stand on.

set(KURUNE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wno-missing-field-initializers -Werror)

function(kurune_warnings target)
  target_compile_options(${target} PRIVATE ${KURUNE_WARNINGS})
endfunction()

# The headers nearly every unit of the game starts with: most of a unit's
# compile time is spent reading the standard library, GLM and the engine's core.
set(KURUNE_GAME_PCH <algorithm> <functional> <memory> <string> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp>
    ${PROJECT_SOURCE_DIR}/src/engine/core/Component.h ${PROJECT_SOURCE_DIR}/src/engine/core/Engine.h
    ${PROJECT_SOURCE_DIR}/src/engine/core/GameObject.h ${PROJECT_SOURCE_DIR}/src/engine/core/Transform.h)
# A test unit reads the test framework on top of them.
set(KURUNE_TEST_PCH <gtest/gtest.h> ${KURUNE_GAME_PCH})

# kurune_module(NAME SOURCES ... DEPS ... [PRECOMPILED]): one static library per
# module, included as <engine/core/GameObject.h> style paths from src/.
# PRECOMPILED, for the heaviest game libraries, precompiles the game's common headers.
function(kurune_module name)
  cmake_parse_arguments(ARG "PRECOMPILED" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  kurune_warnings(${name})
  if(ARG_PRECOMPILED)
    target_precompile_headers(${name} PRIVATE ${KURUNE_GAME_PCH})
  endif()
endfunction()

# kurune_test(NAME SOURCES ... DEPS ... [LABELS ...]): a GoogleTest executable
# whose cases run as separate CTest tests, so `ctest -j` spreads them over the
# cores. Test binaries keep line tables only (-g1): full debug information made
# up a quarter of a test unit's compile time. LABELS tags every case of the
# suite, for instance "soak" for the long runs `ctest -LE soak` leaves out.
function(kurune_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE KURUNE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE $<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
  target_precompile_headers(${name} PRIVATE ${KURUNE_TEST_PCH})
  kurune_warnings(${name})
  set(properties ENVIRONMENT "KURUNE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${properties})
endfunction()

# kurune_bench(NAME SOURCES ... DEPS ...): a Google Benchmark program.
function(kurune_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  kurune_warnings(${name})
endfunction()
