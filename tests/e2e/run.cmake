# Runs one e2e case: its script, then any follow-up runs (NAME.2.script, ...), each with a fresh
# program run on one fresh data folder. Fails on any non-zero exit.
# -DPROGRAM=... -DSCRIPT=... -DWORK=... (a folder of its own, emptied first); -DEMULATOR=...
# runs a program built for another processor. A script whose first line reads "# args: ..."
# runs with those extra program arguments.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
get_filename_component(dir "${SCRIPT}" DIRECTORY)
get_filename_component(name "${SCRIPT}" NAME_WE)
file(GLOB followers "${dir}/${name}.*.script")
list(SORT followers)
foreach(script IN ITEMS "${SCRIPT}" ${followers})
    file(STRINGS "${script}" first LIMIT_COUNT 1)
    set(extra)
    if(first MATCHES "^# args: (.*)$")
        separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
    endif()
    execute_process(COMMAND ${EMULATOR} "${PROGRAM}" --headless --seed 1 --data-dir "${WORK}"
                            --script "${script}" ${extra}
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${script} failed with ${status}")
    endif()
endforeach()
