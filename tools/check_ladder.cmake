# Fails when a module of SOURCE_DIR includes one on a higher floor of LADDER, when a header
# declares a function that a module on a higher floor defines, or when a source is on no
# floor. LADDER lists the floors, the top first, one a line: "floor: module ...", each
# module the path of its header and source under SOURCE_DIR without the extension.
# A module may include those on its own floor and below, in either form of #include;
# includes of other files (system headers, generated headers, .inc data) are not modules and
# are not compared.
#
# Declarations and definitions are found as the sources are formatted: a function of a
# namespace starts its line (namespaces are not indented, members are). A header's
# declaration is such a line's name followed by a parameter list and ";"; a source's
# definition one followed by a body, its name unqualified (members, written Class::name,
# are not compared). Names are compared without their namespaces.
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(STRINGS "${LADDER}" lines REGEX "^[^#]")
set(floor 0)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([a-z_]+):(.*)$")
    message(FATAL_ERROR "${LADDER}: not a floor: '${line}'")
  endif()
  set(floor_name_${floor} "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "[^ \t]+" modules "${CMAKE_MATCH_2}")
  foreach(module IN LISTS modules)
    if(DEFINED floor_of_${module})
      message(FATAL_ERROR "${LADDER}: ${module} is on two floors")
    endif()
    set(floor_of_${module} ${floor})
  endforeach()
  math(EXPR floor "${floor} + 1")
endforeach()

set(problems "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT sources)

# A file's code as one CMake string: comments dropped, and ";", "[" and "]", which CMake
# reads in lists, made control characters that no source holds.
string(ASCII 1 semicolon)
string(ASCII 2 open_bracket)
string(ASCII 3 close_bracket)
function(read_code path out)
  file(READ "${path}" code)
  string(REPLACE ";" "${semicolon}" code "${code}")
  string(REPLACE "[" "${open_bracket}" code "${code}")
  string(REPLACE "]" "${close_bracket}" code "${code}")
  string(REGEX REPLACE "//[^\n]*" "" code "${code}")
  set(${out} "\n${code}" PARENT_SCOPE)
endfunction()

# The names of the functions that start a line of `code` and end as `ending` says.
set(function_start "\n[A-Za-z_${open_bracket}][^${semicolon}{}()\n]*[ *&][A-Za-z_][A-Za-z0-9_]*\\(")
set(declaration_end "[^${semicolon}{}]*\\)[^${semicolon}{}()]*${semicolon}")
set(definition_end "[^${semicolon}{}]*\\)[^${semicolon}{}]*{")
function(function_names code ending out)
  string(REGEX MATCHALL "${function_start}${ending}" found "${code}")
  set(names "")
  foreach(match IN LISTS found)
    string(REGEX MATCH "[A-Za-z_][A-Za-z0-9_]*\\(" name "${match}")
    string(REGEX REPLACE "\\($" "" name "${name}")
    list(APPEND names "${name}")
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# A problem of `source`, on floor `own`, when what it `does` reaches floor `theirs` above it.
function(report_if_above source own theirs does)
  if(theirs LESS own)
    string(APPEND problems "\n  ${source} (floor ${floor_name_${own}}) ${does} "
                           "(floor ${floor_name_${theirs}}, above it)")
    set(problems "${problems}" PARENT_SCOPE)
  endif()
endfunction()

# definers_of_NAME: the sources that define a function NAME.
foreach(source IN LISTS sources)
  string(REGEX REPLACE "\\.(h|cpp)$" "" module "${source}")
  if(source MATCHES "\\.cpp$" AND DEFINED floor_of_${module})
    read_code("${SOURCE_DIR}/${source}" code)
    function_names("${code}" "${definition_end}" names)
    foreach(name IN LISTS names)
      list(APPEND definers_of_${name} "${source}")
    endforeach()
  endif()
endforeach()

foreach(source IN LISTS sources)
  string(REGEX REPLACE "\\.(h|cpp)$" "" module "${source}")
  if(NOT DEFINED floor_of_${module})
    string(APPEND problems "\n  ${source}: its module ${module} is on no floor")
    continue()
  endif()
  set(own ${floor_of_${module}})
  # Both forms name a module: "cmdline/run.h" and <cmdline/run.h> find the same header.
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^#include [\"<][^\">]+\\.h[\">]")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^#include [\"<]([^\">]+)\\.h[\">].*$" "\\1" included "${include}")
    if(NOT DEFINED floor_of_${included})
      if(EXISTS "${SOURCE_DIR}/${included}.h")
        string(APPEND problems "\n  ${source}: includes ${included}.h, which is on no floor")
      endif()
      continue()
    endif()
    report_if_above("${source}" ${own} ${floor_of_${included}} "includes ${included}.h")
  endforeach()
  if(NOT source MATCHES "\\.h$")
    continue()
  endif()
  read_code("${SOURCE_DIR}/${source}" code)
  function_names("${code}" "${declaration_end}" names)
  list(REMOVE_DUPLICATES names)
  foreach(name IN LISTS names)
    foreach(definer IN LISTS definers_of_${name})
      string(REGEX REPLACE "\\.cpp$" "" theirs "${definer}")
      report_if_above("${source}" ${own} ${floor_of_${theirs}}
                      "declares ${name}, defined in ${definer}")
    endforeach()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "The sources break the ladder of ${LADDER}:${problems}")
endif()
list(LENGTH sources count)
message(STATUS "${count} sources keep to the ladder of ${LADDER}")
