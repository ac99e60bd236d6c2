# Runs one e2e case: its script, then any follow-up runs (NAME.2.script, ...), each with a fresh
# program run on one fresh data folder. Fails on any non-zero exit.
# -DPROGRAM=... -DSCRIPT=... -DWORK=... (a folder of its own, emptied first)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
get_filename_component(dir "${SCRIPT}" DIRECTORY)
get_filename_component(name "${SCRIPT}" NAME_WE)
file(GLOB followers "${dir}/${name}.*.script")
list(SORT followers)
foreach(script IN ITEMS "${SCRIPT}" ${followers})
    execute_process(COMMAND "${PROGRAM}" --headless --seed 1 --data-dir "${WORK}"
                            --script "${script}"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${script} failed with ${status}")
    endif()
endforeach()
