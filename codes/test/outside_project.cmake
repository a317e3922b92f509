# The library as a third party gets it: installed from the build into a
# fresh prefix (the component codes alone), then a project outside the tree
# (outside_project/) configured against that prefix with find_package(codes),
# built in a strict ISO C++ build that fails on any warning, and run; its
# answers must be expected.txt's.
#
#   cmake -DBUILD_DIR=… -DWORK_DIR=… -DSOURCE_DIR=… -DCXX=… -DGENERATOR=…
#         -DBUILD_TYPE=… -DLINK_FLAGS=… -P outside_project.cmake

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
run("installing codes" ${CMAKE_COMMAND} --install "${BUILD_DIR}" --component codes --prefix "${prefix}")

# Only the surface is installed, and none of it leans on a compiler's extension.
file(GLOB_RECURSE installed RELATIVE "${prefix}" "${prefix}/*")
list(SORT installed)
foreach(path IN LISTS installed)
  if(path MATCHES "^include/" AND NOT path MATCHES "^include/(codes|words)/[a-z_]+\\.h$")
    message(FATAL_ERROR "installed outside the public headers: ${path}")
  endif()
  if(path MATCHES "\\.h$")
    file(STRINGS "${prefix}/${path}" extension REGEX "__int128|__extension__|__attribute__|__builtin")
    if(extension)
      message(FATAL_ERROR "${path} names a compiler extension: ${extension}")
    endif()
  endif()
endforeach()
foreach(expected include/codes/decimal.h include/words/said.h cmake/codes/codes-config.cmake cmake/codes/codes-config-version.cmake
                 cmake/codes/codes-targets.cmake)
  string(REPLACE "." "\\." pattern "${expected}")
  set(found ${installed})
  list(FILTER found INCLUDE REGEX "(^|/)${pattern}$")
  if(NOT found)
    message(FATAL_ERROR "not installed: ${expected}\ninstalled: ${installed}")
  endif()
endforeach()

run("configuring the outside project" ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${WORK_DIR}/build" -G "${GENERATOR}"
  "-DCMAKE_PREFIX_PATH=${prefix}" "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
  -DCMAKE_CXX_EXTENSIONS=OFF "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Wpedantic -Werror" "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}")
run("building the outside project" ${CMAKE_COMMAND} --build "${WORK_DIR}/build")

execute_process(COMMAND "${WORK_DIR}/build/codes_outside" RESULT_VARIABLE status OUTPUT_VARIABLE answers
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the outside program failed (${status}):\n${answers}${errors}")
endif()
file(READ "${SOURCE_DIR}/expected.txt" expected)
if(NOT answers STREQUAL expected)
  message(FATAL_ERROR "the outside program answered\n${answers}\ninstead of\n${expected}")
endif()
