# 32-bit ARM (ARMv7 with hardware floating point), as older phones run: 32-bit size_t and
# pointers, and a 32-bit time_t as the phones' own 32-bit C library has.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(FPS_ARM_TRIPLET arm-linux-gnueabihf)
set(FPS_ARM_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-arm.cmake)
# g++ notes that passing some structures changed in g++ 7.1; everything here is built by one
# compiler, so the note only buries real warnings.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
