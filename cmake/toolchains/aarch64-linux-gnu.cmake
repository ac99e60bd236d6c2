# 64-bit ARM, the processor of today's phones.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(FPS_ARM_TRIPLET aarch64-linux-gnu)
set(FPS_ARM_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-arm.cmake)
