# Precompiled headers (BG_PCH): the standard library, glm and fmt parsed once,
# not in every file (GoogleTest too for the tests): under the sanitizers most of
# a file's compile goes to its headers. Only headers from outside the project
# are here: one of ours would bring its names into files that do not include
# it and could change what they mean.
#
# One header set is compiled for bg_platform and shared by the game and
# content libraries, one for bg_desktop shared by the benchmarks, and one with
# GoogleTest for bg_pch_tests (an empty library of the tests' flags, so a build
# of a few tests builds no other test for it) shared by the test binaries.
# Sharing needs the same compile flags and definitions: a target given a
# definition of its own must leave its group (GCC refuses the header with
# -Winvalid-pch, an error here).
# Targets not named build as before.

set(bg_pch_headers
  <chrono> <coroutine> <cstddef> <cstdint> <deque> <exception> <functional> <map> <memory>
  <optional> <random> <string> <string_view> <type_traits> <typeindex> <utility> <variant> <vector>
  <algorithm> <cmath> <unordered_map>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtc/matrix_transform.hpp> <fmt/format.h>)

# bg_share_headers(OWNER HEADERS... SHARED_BY targets...): OWNER compiles the
# headers; the targets that exist among the others use its compiled ones.
function(bg_share_headers owner)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;SHARED_BY")
  target_precompile_headers(${owner} PRIVATE ${arg_HEADERS})
  foreach(target ${arg_SHARED_BY})
    if(TARGET ${target})
      target_precompile_headers(${target} REUSE_FROM ${owner})
    endif()
  endforeach()
endfunction()

bg_share_headers(bg_platform HEADERS ${bg_pch_headers}
  SHARED_BY bg_shell bg_content bg_hop bg_tower bg_splash bg_roadball bg_maze bg_render_chart
            ballgames_testbed store_crash_child)
# The desktop back end's flags (its font path, SDL's definitions).
bg_share_headers(bg_desktop HEADERS ${bg_pch_headers} SHARED_BY bg_bench)

# scripts/tsan builds a single test file: compiling the set for it costs more
# than it saves.
if(BG_TESTS AND NOT BG_TSAN)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/pch_tests.cpp CONTENT "// The tests' precompiled headers are made with this library.\n")
  add_library(bg_pch_tests STATIC ${PROJECT_BINARY_DIR}/pch_tests.cpp)
  target_link_libraries(bg_pch_tests PRIVATE bg_platform GTest::gtest)
  bg_share_headers(bg_pch_tests HEADERS ${bg_pch_headers} <gtest/gtest.h>
    SHARED_BY bg_platform_tests bg_app_tests bg_content_tests bg_shell_tests bg_physics_tests bg_store_tests
              bg_hop_tests bg_tower_tests bg_splash_tests bg_roadball_tests bg_maze_tests bg_test_window
              bg_hop_window_tests bg_tower_window_tests bg_splash_window_tests bg_roadball_window_tests
              bg_maze_window_tests)
endif()
