# Run by `cmake --install` before it installs any file (see cmake/Install.cmake), with
# brickwise_install_directories (where the install puts files, relative to the prefix or
# absolute) and brickwise_install_record (the file to write) set.
#
# A prefix whose name holds a control character is refused: the install manifest and this
# record hold one path a line, which a newline would split. A plain install then creates
# the directories it needs, each of those missing and their missing parents, as install.sh
# does (mode 755 whatever the umask; group and set-group-ID bit from the parent, as the
# system gives them), and records them in absolute form, deepest first; directories an
# earlier install recorded stay recorded while they exist and lie on this install's paths.
# A component install records nothing.
set(controls "")
foreach(code RANGE 1 31)
  string(ASCII ${code} character)
  string(APPEND controls "${character}")
endforeach()
string(ASCII 127 character)
string(APPEND controls "${character}")
foreach(name IN ITEMS "${CMAKE_INSTALL_PREFIX}" "$ENV{DESTDIR}")
  if(name MATCHES "[${controls}]")
    message(FATAL_ERROR "brickwise: refusing to install into a prefix whose name holds a "
                        "control character (a newline, a tab, an escape...); choose another")
  endif()
endforeach()

if(CMAKE_INSTALL_COMPONENT)
  return()
endif()

set(paths "")
foreach(directory IN LISTS brickwise_install_directories)
  if(NOT IS_ABSOLUTE "${directory}")
    set(directory "${CMAKE_INSTALL_PREFIX}/${directory}")
  endif()
  # A relative prefix is taken from the working directory, as the install takes it.
  cmake_path(ABSOLUTE_PATH directory BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE)
  string(REGEX REPLACE "(.)/$" "\\1" directory "${directory}")
  list(APPEND paths "$ENV{DESTDIR}${directory}")
endforeach()

set(created "")
foreach(path IN LISTS paths)
  while(NOT IS_DIRECTORY "${path}" AND NOT path STREQUAL "")
    list(APPEND created "${path}")
    get_filename_component(path "${path}" DIRECTORY)
  endwhile()
endforeach()

if(EXISTS "${brickwise_install_record}")
  file(STRINGS "${brickwise_install_record}" earlier)
  foreach(directory IN LISTS earlier)
    foreach(path IN LISTS paths)
      string(FIND "${path}/" "${directory}/" position)
      if(position EQUAL 0 AND IS_DIRECTORY "${directory}")
        list(APPEND created "${directory}")
        break()
      endif()
    endforeach()
  endforeach()
endif()

# A directory sorts after each of its parents.
list(REMOVE_DUPLICATES created)
list(SORT created ORDER DESCENDING)
list(JOIN created "\n" record)
if(record)
  string(APPEND record "\n")
endif()
file(WRITE "${brickwise_install_record}" "${record}")

# Parents first. The umask of a shell of their own gives each the same mode as install.sh.
list(REVERSE created)
foreach(directory IN LISTS created)
  if(NOT IS_DIRECTORY "${directory}")
    execute_process(COMMAND sh -c "umask 022 && mkdir -- \"$1\"" sh "${directory}"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
