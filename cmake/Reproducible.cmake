# Reproducible builds: one commit gives the same bytes in any clone, at any path, at any time.
#
# SOURCE_DATE_EPOCH (https://reproducible-builds.org/specs/source-date-epoch/) is the one
# clock of the build: the man page's date, the archives' and the package's timestamps. Unset,
# it is the time of the last commit, so that it changes only with the sources: in a git
# checkout git gives it; in a tree made by `git archive`, cmake/commit_time holds it (git
# writes it there, see .gitattributes). It is put into this process's environment, where
# string(TIMESTAMP) reads it, and passed on to the archive and package steps.

file(STRINGS "${PROJECT_SOURCE_DIR}/cmake/commit_time" archived_commit_time LIMIT_COUNT 1)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(BRICKWISE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
elseif(archived_commit_time MATCHES "^[0-9]+$")
  set(BRICKWISE_SOURCE_DATE_EPOCH "${archived_commit_time}")
else()
  find_package(Git QUIET)
  if(Git_FOUND)
    execute_process(
      COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
      OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE git_status ERROR_QUIET)
    execute_process(
      COMMAND "${GIT_EXECUTABLE}" rev-parse --path-format=absolute --git-path logs/HEAD
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
      OUTPUT_VARIABLE head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT Git_FOUND OR NOT git_status EQUAL 0 OR NOT commit_time MATCHES "^[0-9]+$")
    message(FATAL_ERROR "The sources are neither a git checkout nor a tree made by git "
                        "archive: set SOURCE_DATE_EPOCH to date the build")
  endif()
  set(BRICKWISE_SOURCE_DATE_EPOCH "${commit_time}")
  # A new commit or checkout changes the date: configure again then.
  if(EXISTS "${head_log}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${head_log}")
  endif()
endif()
set(ENV{SOURCE_DATE_EPOCH} "${BRICKWISE_SOURCE_DATE_EPOCH}")
if(NOT BRICKWISE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH must be a number of seconds, not "
                      "'${BRICKWISE_SOURCE_DATE_EPOCH}'")
endif()

# Optimised objects name their sources relative to the tree, not by this machine's paths.
# The more specific build tree comes last: GCC and Clang apply the last matching map.
# Debug builds keep the full paths, which debuggers use to find the sources.
add_compile_options(
  "$<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>"
  "$<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=.>")
