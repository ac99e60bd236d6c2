# The soak target: the soak test with FPS_SOAK_MISSIONS missions (1,000 when unset) from the seed
# FPS_SOAK_SEED (the fixed one when unset), under strict sanitizer options.
# -DPROGRAM=<soak_tests> -DSUPPRESSIONS=<lsan.supp>; -DEMULATOR=... runs a program built for
# another processor.
if("$ENV{FPS_SOAK_MISSIONS}" STREQUAL "")
    set(ENV{FPS_SOAK_MISSIONS} 1000)
endif()
set(ENV{ASAN_OPTIONS} "detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1")
set(ENV{LSAN_OPTIONS} "suppressions=${SUPPRESSIONS}")
set(ENV{UBSAN_OPTIONS} "print_stacktrace=1:halt_on_error=1")
message(STATUS "Soak: $ENV{FPS_SOAK_MISSIONS} missions")
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" --gtest_filter=Soak.EveryCheckHoldsAfterEveryMission
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the soak failed (${status})")
endif()
