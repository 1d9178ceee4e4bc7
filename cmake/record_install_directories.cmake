# Run by `cmake --install` before it installs any file (see cmake/Install.cmake), with
# brickwise_install_directories (where the install puts files, relative to the prefix or
# absolute) and brickwise_install_record (the file to write) set. A plain install writes
# the directories it will create, each of those missing and their missing parents, deepest
# first; directories an earlier install recorded stay recorded while they exist and lie on
# this install's paths. A component install records nothing.
if(CMAKE_INSTALL_COMPONENT)
  return()
endif()

set(paths "")
foreach(directory IN LISTS brickwise_install_directories)
  if(NOT IS_ABSOLUTE "${directory}")
    set(directory "${CMAKE_INSTALL_PREFIX}/${directory}")
  endif()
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
