# Every library comes from a Debian package (scripts/install-deps); nothing is downloaded.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(FMT REQUIRED IMPORTED_TARGET fmt)

# Header-only libraries.
find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
find_path(CLI11_INCLUDE_DIR CLI/CLI.hpp REQUIRED)
add_library(bg_glm INTERFACE)
target_include_directories(bg_glm SYSTEM INTERFACE ${GLM_INCLUDE_DIR})
target_compile_definitions(bg_glm INTERFACE GLM_FORCE_XYZW_ONLY=1)
add_library(bg_cli11 INTERFACE)
target_include_directories(bg_cli11 SYSTEM INTERFACE ${CLI11_INCLUDE_DIR})

if(BG_TESTS)
  find_package(GTest REQUIRED)
endif()
if(BG_BENCH)
  find_package(benchmark REQUIRED)
endif()
