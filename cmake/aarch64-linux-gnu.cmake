# Cross build for 64-bit Arm Linux with Debian's cross compilers (crossbuild-essential-arm64) and the arm64
# libraries installed through multiarch (/usr/lib/aarch64-linux-gnu). Programs run under qemu-aarch64.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The target's own root (loader, C library) and the multiarch libraries; host programs come from the host.
set(PH_TARGET_ROOT /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH ${PH_TARGET_ROOT} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the arm64 package files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})

# Programs run under qemu-aarch64 with the multiarch root (/) as loader prefix: the arm64 loader and C library
# there (libc6:arm64) are one build. The cross toolchain's loader in /usr/aarch64-linux-gnu can be an older
# build than the multiarch libc.so it would then load, and such a pair hangs in the child of a fork().
find_program(PH_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PH_QEMU_AARCH64} -L /)
