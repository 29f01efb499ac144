# Plays the whole campaign headless on a fresh preference store; fails when the run does.
# -DHORDE=<the horde executable> -DCONTENT=<content folder> -DDATA_DIR=<a folder of its own>
file(REMOVE_RECURSE ${DATA_DIR})
execute_process(
    COMMAND ${HORDE} play --headless --campaign --seed 5 --frame-seconds 0.05 --content ${CONTENT}
            --data-dir ${DATA_DIR}
    OUTPUT_VARIABLE transcript ERROR_VARIABLE errors RESULT_VARIABLE result)
string(REGEX MATCHALL "campaign:[^\n]*\n" summary "${transcript}")
string(JOIN "" summary ${summary})
message("${summary}${errors}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the campaign failed (exit ${result})")
endif()
