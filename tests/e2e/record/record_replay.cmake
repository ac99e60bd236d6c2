# A session recorded headless replays to the same dump on an empty data folder, starting from
# the progress the recorded one had; a record is never replayed over a player's own entries; and
# a run that fails a check or logs an error keeps its record beside the log, which replays to
# the same failure.
# -DPROGRAM=... -DDIR=... (this folder) -DFIRST=... (a script that earns progress) -DWORK=...
# (a folder of its own, emptied first); -DEMULATOR=... runs a program built for another
# processor.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
function(play folder script)
    execute_process(COMMAND ${EMULATOR} "${PROGRAM}" --headless --data-dir "${WORK}/${folder}"
                            --script "${script}" ${ARGN}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE errors)
    set(status "${status}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(errors "${errors}" PARENT_SCOPE)
endfunction()
function(expect_status wanted what)
    if(NOT status EQUAL ${wanted})
        message(FATAL_ERROR "${what} exited ${status}, not ${wanted}:\n${out}\n${errors}")
    endif()
endfunction()

play(played "${FIRST}" --seed 1)
expect_status(0 "the first mission")
play(played "${DIR}/played.txt" --seed 5 --record "${WORK}/session.script" --dump-state)
expect_status(0 "the recorded session")
set(recorded "${out}")
file(READ "${WORK}/session.script" record)
foreach(line "seed 5" "config packageId \"com.fpsmissions.game\"" "store kCoins [a-z]+ \"?75"
             "look 12.5 -3" "focus lost" "app hidden" "net off" "back" "kill all")
    if(NOT record MATCHES "\n${line}")
        message(FATAL_ERROR "the record has no line '${line}':\n${record}")
    endif()
endforeach()

play(replayed "${WORK}/session.script" --dump-state)
expect_status(0 "the replay")
if(NOT out STREQUAL recorded)
    file(WRITE "${WORK}/recorded.json" "${recorded}")
    file(WRITE "${WORK}/replayed.json" "${out}")
    message(FATAL_ERROR "the replay ends in another state: see ${WORK}/recorded.json and "
                        "${WORK}/replayed.json")
endif()

# Over the progress of the folder it was recorded in: refused, and the progress left alone.
file(READ "${WORK}/played/preferences.json" before)
play(played "${WORK}/session.script")
expect_status(2 "a replay over stored progress")
file(READ "${WORK}/played/preferences.json" after)
if(NOT errors MATCHES "replay it with an empty --data-dir" OR NOT before STREQUAL after)
    message(FATAL_ERROR "a replay over stored progress was not refused cleanly:\n${errors}")
endif()

# A failed check: the record so far, with the failure, beside the log.
play(failing "${DIR}/failing.txt" --seed 3)
expect_status(1 "the failing session")
set(kept "${WORK}/failing/fps-missions.error-record.script")
file(READ "${kept}" record)
set(failure "expected views.LevelSelection = false, found true")
if(NOT record MATCHES "\n# failed: script: line 5: ${failure}\n$")
    message(FATAL_ERROR "the kept record does not end in the failure:\n${record}")
endif()
play(again "${kept}")
expect_status(1 "the kept record's replay")
if(NOT out MATCHES "${failure}")
    message(FATAL_ERROR "the kept record's replay does not fail the same way:\n${out}")
endif()

# An error logged (a disk that takes no save): noted where it came, the record kept.
file(MAKE_DIRECTORY "${WORK}/unsaved/preferences.json.tmp")
file(WRITE "${WORK}/unsaved.script" "wait 3\npress SettingButton\nwait 0.5\nswitch sfx off\nwait 0.5\n")
play(unsaved "${WORK}/unsaved.script" --seed 3)
file(READ "${WORK}/unsaved/fps-missions.error-record.script" record)
if(NOT record MATCHES "\n# error: preferences: could not save[^\n]*\n")
    message(FATAL_ERROR "the error is not in the kept record:\n${record}")
endif()
