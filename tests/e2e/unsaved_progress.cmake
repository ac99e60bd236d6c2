# A disk that takes no save (a folder holds the store's temporary name): the game plays on, the
# state tree says the save failed, the failure is logged once, and at quit a line names what the
# file does not hold and the headless run exits 1.
# -DPROGRAM=... -DWORK=... (a folder of its own, emptied first); -DEMULATOR=... runs a program
# built for another processor.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/preferences.json.tmp")
file(WRITE "${WORK}/play.script" "wait 3
press SettingButton
wait 0.5
switch sfx off
wait 0.5
expect storeFile.lastSaveFailed true
switch music off
wait 0.5
")
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" --headless --seed 1 --data-dir "${WORK}"
                        --script "${WORK}/play.script"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE errors)
if(NOT status EQUAL 1)
    message(FATAL_ERROR "exited ${status}, not 1:\n${out}\n${errors}")
endif()
string(REGEX MATCHALL "could not save" saves "${errors}")
list(LENGTH saves count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "the failing save was logged ${count} times, not once:\n${errors}")
endif()
if(NOT errors MATCHES "quitting with changes that [^\n]*preferences.json does not hold: [^\n]*IsMusicEnabled[^\n]*IsSFXEnabled")
    message(FATAL_ERROR "no line names what was not saved:\n${errors}")
endif()
