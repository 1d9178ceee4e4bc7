# What `cmake --install` puts where, and the Debian package built from the same rules.
# The man page and the completions come from the generator in tools/docgen.
#
# Components: `program` (the binary and the completions), `man` (the man page), `doc`
# (README and LICENSE) make up a plain install. `debian` holds what only the .deb carries,
# in Debian's form: the gzipped man page, the machine-readable copyright file, the
# changelog and the zsh vendor link; a plain install leaves it out.

include(GNUInstallDirs)

# Package metadata, set here once. The summary, version and home page are project()'s.
set(BRICKWISE_MAINTAINER "Mara Quellbrunn <mara.quellbrunn@brickwise.dev>")
set(BRICKWISE_LONG_DESCRIPTION [=[
brickwise generates a new project from a project template. This release is
its command-line front end: the commands build, list and fetch, their
options, help screens, the version line and usage errors, with a man page
and completions for bash, zsh and fish.]=])

# Installed directories get these permissions whatever the umask, so that packages and
# archives carry the same modes everywhere.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

get_target_property(generated_dir brickwise_docs BRICKWISE_GENERATED_DIR)
set(BRICKWISE_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/brickwise")
set(BRICKWISE_MAN_DIR "${CMAKE_INSTALL_MANDIR}/man1")
set(BRICKWISE_ZSH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/zsh/site-functions")

install(TARGETS brickwise RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT program)
install(FILES "${generated_dir}/brickwise.bash"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions" RENAME brickwise
        COMPONENT program)
install(FILES "${generated_dir}/_brickwise" DESTINATION "${BRICKWISE_ZSH_COMPLETION_DIR}"
        COMPONENT program)
install(FILES "${generated_dir}/brickwise.fish"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d" COMPONENT program)
install(FILES "${generated_dir}/brickwise.1" DESTINATION "${BRICKWISE_MAN_DIR}" COMPONENT man)
install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/LICENSE"
        DESTINATION "${BRICKWISE_DOC_DIR}" COMPONENT doc)

# The Debian files. The copyright file carries LICENSE's text in the machine-readable
# format; the changelog has one entry, for this version, dated SOURCE_DATE_EPOCH.
set(debian_dir "${PROJECT_BINARY_DIR}/debian")
file(STRINGS "${PROJECT_SOURCE_DIR}/LICENSE" license_lines)
list(FILTER license_lines EXCLUDE REGEX "^MIT License$")
list(POP_FRONT license_lines)  # the empty line after the title
list(POP_FRONT license_lines copyright_line)
string(REGEX REPLACE "^Copyright \\(c\\) " "" copyright_line "${copyright_line}")
set(license_text "")
foreach(line IN LISTS license_lines)
  if(line STREQUAL "")
    string(APPEND license_text " .\n")
  else()
    string(APPEND license_text " ${line}\n")
  endif()
endforeach()
string(REGEX REPLACE "^ \\.\n" "" license_text "${license_text}")
file(CONFIGURE OUTPUT "${debian_dir}/copyright" @ONLY CONTENT
[=[Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: @PROJECT_NAME@
Upstream-Contact: @BRICKWISE_MAINTAINER@
Source: @PROJECT_HOMEPAGE_URL@

Files: *
Copyright: @copyright_line@
License: Expat
@license_text@]=])

string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(CONFIGURE OUTPUT "${debian_dir}/changelog" @ONLY CONTENT
[=[@PROJECT_NAME@ (@PROJECT_VERSION@) unstable; urgency=medium

  * Release @PROJECT_VERSION@.

 -- @BRICKWISE_MAINTAINER@  @changelog_date@
]=])

# gzip -n leaves out the name and time of the input, so the compressed bytes depend on
# the contents only.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(debian_compressed "${debian_dir}/brickwise.1.gz" "${debian_dir}/changelog.gz")
add_custom_command(
  OUTPUT ${debian_compressed}
  COMMAND "${GZIP_EXECUTABLE}" -n9 -c "${generated_dir}/brickwise.1" > "${debian_dir}/brickwise.1.gz"
  COMMAND "${GZIP_EXECUTABLE}" -n9 -c "${debian_dir}/changelog" > "${debian_dir}/changelog.gz"
  DEPENDS "${generated_dir}/brickwise.1" "${debian_dir}/changelog" brickwise_docs
  COMMENT "Compressing the man page and the changelog for the Debian package"
  VERBATIM
)
add_custom_target(brickwise_debian_docs ALL DEPENDS ${debian_compressed})

# Debian's zsh searches packaged completions in vendor-completions, not in site-functions.
file(CREATE_LINK ../site-functions/_brickwise "${debian_dir}/_brickwise" SYMBOLIC)

install(FILES "${debian_dir}/brickwise.1.gz" DESTINATION "${BRICKWISE_MAN_DIR}"
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES "${debian_dir}/copyright" "${debian_dir}/changelog.gz"
        DESTINATION "${BRICKWISE_DOC_DIR}" COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES "${debian_dir}/_brickwise" DESTINATION "${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions"
        COMPONENT debian EXCLUDE_FROM_ALL)

# The .deb: `cmake --build BUILD-DIR --target deb` writes it to BRICKWISE_PACKAGE_OUTPUT_DIR.
# The package preset's tree is the one to ship (Debian's flags, see DebianBuildFlags.cmake);
# cmake/make_deb.sh adds what only the installed files tell: architecture, size and the
# shared libraries' packages. Description goes last: make_deb.sh appends after the rest.
string(REGEX REPLACE "\n\n" "\n.\n" long_description "${BRICKWISE_LONG_DESCRIPTION}")
string(REGEX REPLACE "\n" "\n " long_description "${long_description}")
file(CONFIGURE OUTPUT "${debian_dir}/control.in" @ONLY CONTENT
[=[Package: @PROJECT_NAME@
Version: @PROJECT_VERSION@
Section: utils
Priority: optional
Maintainer: @BRICKWISE_MAINTAINER@
Homepage: @PROJECT_HOMEPAGE_URL@
Description: @PROJECT_DESCRIPTION@
 @long_description@
]=])
set(BRICKWISE_PACKAGE_OUTPUT_DIR "${PROJECT_BINARY_DIR}/package"
    CACHE PATH "Where the .deb (and the release archives and SHA256SUMS) go")
add_custom_target(deb
  COMMAND "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${BRICKWISE_SOURCE_DATE_EPOCH}"
          sh "${PROJECT_SOURCE_DIR}/cmake/make_deb.sh" "${CMAKE_COMMAND}" "${PROJECT_BINARY_DIR}"
          "${BRICKWISE_PACKAGE_OUTPUT_DIR}"
  COMMENT "Building the Debian package"
  VERBATIM
)
add_dependencies(deb brickwise brickwise_docs brickwise_debian_docs)
