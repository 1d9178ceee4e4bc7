# Fails when a committed generated file differs from what its generator writes now.
# Arguments: GENERATOR (the program), COMMITTED (the committed file), FRESH (a scratch file),
# TARGET (the target that rewrites the committed file).
execute_process(COMMAND ${GENERATOR} ${FRESH} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED} ${FRESH}
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${COMMITTED} is out of date (compare ${FRESH}); "
                      "rebuild it with the target ${TARGET}")
endif()
