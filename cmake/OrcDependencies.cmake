# Every dependency is a Debian package; scripts/deps.sh installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)

# The recastnavigation package ships neither a pkg-config nor a CMake file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(orc_recast INTERFACE)
target_include_directories(orc_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(orc_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

if(ORC_BUILD_CLIENT)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
  find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
  find_library(GLESV2_LIB GLESv2 REQUIRED)
endif()
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

if(ORC_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ORC_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
