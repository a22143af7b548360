# Cross-compiles for arm64 (the phones' CPU) with Debian's aarch64-linux-gnu compiler against a sysroot of
# Debian's arm64 packages unpacked by scripts/cross-arm64.sh. Pass -DQM_SYSROOT=<folder>.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# try_compile projects read this file again and must see the same sysroot.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QM_SYSROOT)
if(NOT QM_SYSROOT)
  message(FATAL_ERROR "Arm64Toolchain.cmake needs -DQM_SYSROOT=<unpacked arm64 packages>")
endif()
set(CMAKE_SYSROOT ${QM_SYSROOT})
set(CMAKE_FIND_ROOT_PATH ${QM_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the sysroot's .pc files and prefixes their paths with it.
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${QM_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR}
    "${QM_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${QM_SYSROOT}/usr/lib/pkgconfig:${QM_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The libraries' own dependencies (PulseAudio, X11, ...) are found in the sysroot when linking.
foreach(dir lib/aarch64-linux-gnu usr/lib/aarch64-linux-gnu)
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,-rpath-link,${QM_SYSROOT}/${dir}")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -Wl,-rpath-link,${QM_SYSROOT}/${dir}")
endforeach()
