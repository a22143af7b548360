# The system libraries the engine layer stands on; only engine/ links them directly.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QM_SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(QM_SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(QM_SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(QM_BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(QM_SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(QM_GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(QM_EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(QM_TINYGLTF REQUIRED IMPORTED_TARGET tinygltf)
# tiny_gltf.h includes stb_image.h, which Debian keeps in a folder of its own.
find_path(QM_STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
target_include_directories(PkgConfig::QM_TINYGLTF SYSTEM INTERFACE ${QM_STB_INCLUDE_DIR})
# Its image reader, for sizing embedded images before they are decoded.
pkg_check_modules(QM_STB REQUIRED IMPORTED_TARGET stb)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

# Recast/Detour ships no CMake or pkg-config file; found this way a sysroot's copy is used.
find_path(QM_RECAST_INCLUDE_DIR DetourNavMesh.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(qm_recast INTERFACE)
target_include_directories(qm_recast SYSTEM INTERFACE ${QM_RECAST_INCLUDE_DIR})
foreach(lib Recast Detour DetourCrowd)
  find_library(QM_${lib}_LIBRARY ${lib} REQUIRED)
  target_link_libraries(qm_recast INTERFACE ${QM_${lib}_LIBRARY})
endforeach()
