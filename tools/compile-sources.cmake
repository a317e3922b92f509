# Prints the source files that a compile_commands.json compiles, one a line,
# each once and in order, for tools/check-style:
#
#   cmake -DCOMMANDS=build/compile_commands.json -P tools/compile-sources.cmake
file(READ "${COMMANDS}" commands)
string(JSON count LENGTH "${commands}")
set(sources "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON source GET "${commands}" ${i} file)
    list(APPEND sources "${source}")
  endforeach()
endif()
list(REMOVE_DUPLICATES sources)
list(SORT sources)
list(JOIN sources "\n" lines)
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${lines}")
