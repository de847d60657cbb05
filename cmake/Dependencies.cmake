# Every library comes from a Debian package (scripts/install-deps); nothing is downloaded.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(FMT REQUIRED IMPORTED_TARGET fmt)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Bullet's own CMake config has relative include paths: pkg-config works.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(box2d CONFIG REQUIRED)

# Recast/Detour ship no config: headers and libraries by name.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(bg_recast INTERFACE)
target_include_directories(bg_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(bg_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

# Header-only libraries.
find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
find_path(CLI11_INCLUDE_DIR CLI/CLI.hpp REQUIRED)
add_library(bg_glm INTERFACE)
target_include_directories(bg_glm SYSTEM INTERFACE ${GLM_INCLUDE_DIR})
target_compile_definitions(bg_glm INTERFACE GLM_FORCE_XYZW_ONLY=1 GLM_ENABLE_EXPERIMENTAL=1)
add_library(bg_cli11 INTERFACE)
target_include_directories(bg_cli11 SYSTEM INTERFACE ${CLI11_INCLUDE_DIR})

# The font that speaks Chinese, from fonts-wqy-microhei.
set(BG_FONT_PATH "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH "Chinese-capable TrueType collection")

if(BG_TESTS)
  find_package(GTest REQUIRED)
  # A strict JSON parser, to check that every line the runner prints is JSON.
  find_package(nlohmann_json CONFIG REQUIRED)
endif()
if(BG_BENCH)
  find_package(benchmark REQUIRED)
endif()
