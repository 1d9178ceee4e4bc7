# cmake -D MAP=... -D BUILD_DIR=... -D OUTPUT=... -D STAMP=... -P this
# Writes the notices a program owes the other projects whose code it holds, from its link
# map (MAP, written by the linker in BUILD_DIR): every static library one of whose members
# the program holds, and every start-up file it was linked with, from outside the build
# tree. Each is traced to the Debian package that installed it (dpkg-query), and the
# notice is that package's copyright file as Debian installs it, whole; a file under the
# GCC Runtime Library Exception, which asks for no notice, gets a note and the exception's
# text, taken from the same file. A program that holds no other project's static library
# (a dynamically linked one: start-up files alone, under their licences' linking
# exceptions) owes none, and OUTPUT is removed. STAMP is touched either way.
foreach(variable IN ITEMS MAP BUILD_DIR OUTPUT STAMP)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "third_party_notices.cmake needs -D ${variable}=...")
  endif()
endforeach()
find_program(DPKG_QUERY dpkg-query REQUIRED)

file(REAL_PATH "${BUILD_DIR}" build_dir)
file(STRINGS "${MAP}" map_lines)
set(section "")
set(libraries "")
set(start_files "")
foreach(line IN LISTS map_lines)
  if(line MATCHES "^Archive member included")
    set(section members)
  elseif(line MATCHES "^(Discarded input sections|Allocating common symbols|Memory Configuration)")
    set(section "")
  elseif(section STREQUAL "members" AND line MATCHES "^([^ (]+)\\(")
    list(APPEND libraries "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^LOAD (.+\\.(o|obj))$")
    list(APPEND start_files "${CMAKE_MATCH_1}")
  endif()
endforeach()

# Each file by its real path, those of the build tree left out.
function(outside_build_tree out)
  set(paths "")
  foreach(path IN LISTS ARGN)
    if(NOT IS_ABSOLUTE "${path}")
      set(path "${BUILD_DIR}/${path}")
    endif()
    file(REAL_PATH "${path}" path)
    cmake_path(IS_PREFIX build_dir "${path}" NORMALIZE inside)
    if(NOT inside)
      list(APPEND paths "${path}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES paths)
  list(SORT paths)
  set(${out} "${paths}" PARENT_SCOPE)
endfunction()
outside_build_tree(libraries ${libraries})
outside_build_tree(start_files ${start_files})

file(REMOVE "${OUTPUT}")
if(libraries STREQUAL "")
  file(TOUCH "${STAMP}")
  return()
endif()

# The package of each file; its copyright file, each read once.
set(listing "")
set(copyrights "")
foreach(path IN LISTS libraries start_files)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C "${DPKG_QUERY}" -S "${path}"
                  OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULTS_VARIABLE query_status ERROR_QUIET)
  # "package[:arch]: path"; a file no package installed has no notice to take.
  if(NOT query_status EQUAL 0 OR NOT owner MATCHES "^([^:, ]+)(:[^:, ]+)?: ")
    message(FATAL_ERROR "No Debian package installed ${path}: its notice cannot be found")
  endif()
  set(package "${CMAKE_MATCH_1}")
  set(copyright "/usr/share/doc/${package}/copyright")
  if(NOT EXISTS "${copyright}")
    message(FATAL_ERROR "${package}, which installed ${path}, has no ${copyright}")
  endif()
  file(REAL_PATH "${copyright}" copyright)
  string(APPEND listing "  ${path}\n      from ${package}, notices in ${copyright}\n")
  list(APPEND copyrights "${copyright}")
endforeach()
list(REMOVE_DUPLICATES copyrights)

set(notices "\
brickwise contains code of other projects, linked into the program statically. Its own
licence is in LICENSE; these are the static libraries and start-up files it was linked
with, each with the Debian package that installed it on the build machine:

${listing}
The notices follow, as those packages install them.
")
foreach(copyright IN LISTS copyrights)
  file(READ "${copyright}" text)
  string(FIND "${text}" "GCC RUNTIME LIBRARY EXCEPTION" exception_start)
  string(APPEND notices "\n\n==== ${copyright}\n\n")
  if(exception_start EQUAL -1)
    string(APPEND notices "${text}")
    continue()
  endif()
  # The exception's text runs to the first two blank lines after its heading.
  string(SUBSTRING "${text}" ${exception_start} -1 exception)
  string(FIND "${exception}" "\n\n\n" exception_end)
  string(SUBSTRING "${exception}" 0 ${exception_end} exception)
  string(APPEND notices "\
GCC's support routines and start-up files named above from this package are licensed
under the GNU General Public License, version 3, with the GCC Runtime Library Exception,
version 3.1. The exception allows a program that GCC compiled to carry them under the
program's own terms; it asks for no notice. Its text, from the file above:

${exception}
")
endforeach()
file(WRITE "${OUTPUT}" "${notices}")
file(TOUCH "${STAMP}")
