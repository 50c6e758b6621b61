# From the window module MODULE (linked without a C++ runtime of its own, see platform/), writes
# - EXPORTS: a dynamic list of every name in the module's dynamic symbol table, which the program
#   exports and nothing else: what the module imports from it, and what both define (an inline
#   function's static, a template's instance), whose one copy is then the program's;
# - RUNTIME_SCRIPT: a linker script that makes the program hold every part of the C++ runtime
#   archive RUNTIME that the module imports, used by the program or not.
execute_process(COMMAND ${NM} -D ${MODULE} OUTPUT_VARIABLE table RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} -D ${MODULE} failed")
endif()
# nm's lines: an address (blank when undefined), the symbol's type, its name (@version).
string(REPLACE "\n" ";" lines "${table}")
set(names)
foreach(line ${lines})
  if(line MATCHES "^[0-9a-f]* +([A-Za-z]) ([^@]+)")
    list(APPEND names ${CMAKE_MATCH_2})
    if(CMAKE_MATCH_1 STREQUAL "U")
      set(imported_${CMAKE_MATCH_2} ON)
    endif()
  endif()
endforeach()
list(REMOVE_DUPLICATES names)

execute_process(COMMAND ${NM} -g --defined-only ${RUNTIME} OUTPUT_VARIABLE archive
  RESULT_VARIABLE failed ERROR_QUIET)
if(failed)
  message(FATAL_ERROR "${NM} -g --defined-only ${RUNTIME} failed")
endif()
string(REPLACE "\n" ";" lines "${archive}")
set(runtime)
foreach(line ${lines})
  if(line MATCHES "^[0-9a-f]+ [A-Za-z] (.+)")
    set(name ${CMAKE_MATCH_1})
    if(imported_${name})
      list(APPEND runtime ${name})
      unset(imported_${name})
    endif()
  endif()
endforeach()

list(JOIN names ";\n  " exported)
file(WRITE ${EXPORTS} "{\n  ${exported};\n};\n")
if(runtime)
  list(JOIN runtime "\n  " held)
  file(WRITE ${RUNTIME_SCRIPT} "EXTERN(\n  ${held}\n)\n")
else()
  file(WRITE ${RUNTIME_SCRIPT} "/* The module imports nothing of the C++ runtime. */\n")
endif()
