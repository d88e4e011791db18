# Compiles the help twice, a second apart, and compares the bytes: the CHM
# compiler's time stamps must not reach the installed file.
#   cmake -DMAKE_HELP=... -DCHMCMD=... -DSRC=... -DWORK=... -P help_twice.cmake
foreach(run a b)
  file(REMOVE_RECURSE ${WORK}/${run})
  execute_process(COMMAND ${MAKE_HELP} stage ${SRC} ${WORK}/${run} RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "make_help stage failed")
  endif()
  execute_process(COMMAND ${CHMCMD} --no-html-scan vlmr_pr.hhp WORKING_DIRECTORY ${WORK}/${run}
                  OUTPUT_QUIET RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "chmcmd failed")
  endif()
  execute_process(COMMAND ${MAKE_HELP} finish ${WORK}/${run}/vlmr_pr.chm ${WORK}/${run}.chm
                  RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "make_help finish failed")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a.chm ${WORK}/b.chm RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "two builds of the help differ")
endif()
message(STATUS "the help compiles to the same bytes twice")
