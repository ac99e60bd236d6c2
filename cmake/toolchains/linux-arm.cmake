# What the two ARM toolchains share: Debian's cross compilers, the target's multiarch libraries
# and headers (installed beside this machine's own by tools/cross-test.sh), and qemu-user to run
# what is built, so ctest runs the tests here. FPS_ARM_TRIPLET and FPS_ARM_QEMU come from the
# including file.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${FPS_ARM_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${FPS_ARM_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${FPS_ARM_TRIPLET})

# Libraries and CMake packages come from the target's multiarch folder (/usr/lib/<triplet>),
# which CMake searches by the library architecture; headers are shared by every architecture.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${FPS_ARM_TRIPLET}/pkgconfig:/usr/share/pkgconfig)

# The target's loader and libraries are in this machine's multiarch folders, where qemu finds
# them on its own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${FPS_ARM_QEMU})
