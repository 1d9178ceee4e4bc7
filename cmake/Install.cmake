# What `cmake --install` puts where, and the Debian package built from the same rules.
# The man page and the completions come from the generator in tools/docgen.
#
# Components: `program` (the binary and the bash and fish completions), `zsh` (the zsh
# completion in site-functions), `man` (the man page), `doc` (the user's README and
# LICENSE) and `changelog` (CHANGELOG.md) make up a plain install. `debian` holds what only
# the .deb carries, in Debian's form: the gzipped man page, the machine-readable copyright
# file, the upstream and Debian changelogs gzipped under the names policy gives them, and
# the zsh completion in vendor-completions; a plain install leaves it out.

include(GNUInstallDirs)

# Package metadata, set here once. The summary and the upstream version are project()'s;
# the package's version is that and the Debian revision, which counts packagings of one
# upstream version.
set(BRICKWISE_DEBIAN_REVISION 1)
set(BRICKWISE_DEBIAN_VERSION "${PROJECT_VERSION}-${BRICKWISE_DEBIAN_REVISION}")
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
set(BRICKWISE_BASH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/bash-completion/completions")
set(BRICKWISE_ZSH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/zsh/site-functions")
set(BRICKWISE_FISH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d")

# Before any file is installed, a plain install records the directories it is about to
# create in install_directories.txt beside CMake's install_manifest.txt, deepest first, so
# that the uninstall line removes them once they are empty, and no other
# (cmake/record_install_directories.cmake).
install(CODE "set(brickwise_install_directories [==[${CMAKE_INSTALL_BINDIR};\
${BRICKWISE_BASH_COMPLETION_DIR};${BRICKWISE_ZSH_COMPLETION_DIR};\
${BRICKWISE_FISH_COMPLETION_DIR};${BRICKWISE_MAN_DIR};${BRICKWISE_DOC_DIR}]==])
set(brickwise_install_record [==[${PROJECT_BINARY_DIR}/install_directories.txt]==])")
install(SCRIPT "${PROJECT_SOURCE_DIR}/cmake/record_install_directories.cmake")

install(TARGETS brickwise RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT program)
install(FILES "${generated_dir}/brickwise.bash" DESTINATION "${BRICKWISE_BASH_COMPLETION_DIR}"
        RENAME brickwise COMPONENT program)
# Debian's zsh searches site-functions under /usr/local, where a plain install puts it.
install(FILES "${generated_dir}/_brickwise" DESTINATION "${BRICKWISE_ZSH_COMPLETION_DIR}"
        COMPONENT zsh)
install(FILES "${generated_dir}/brickwise.fish" DESTINATION "${BRICKWISE_FISH_COMPLETION_DIR}"
        COMPONENT program)
install(FILES "${generated_dir}/brickwise.1" DESTINATION "${BRICKWISE_MAN_DIR}" COMPONENT man)
# The README for users (doc/README.md); the repository's own is about building and testing.
install(FILES "${PROJECT_SOURCE_DIR}/doc/README.md" "${PROJECT_SOURCE_DIR}/LICENSE"
        DESTINATION "${BRICKWISE_DOC_DIR}" COMPONENT doc)
install(FILES "${PROJECT_SOURCE_DIR}/CHANGELOG.md" DESTINATION "${BRICKWISE_DOC_DIR}"
        COMPONENT changelog)
# The notices of the other projects' code a statically linked program holds, where it holds
# any (src/CMakeLists.txt).
get_target_property(brickwise_notices brickwise BRICKWISE_THIRD_PARTY_NOTICES)
install(FILES "${brickwise_notices}" DESTINATION "${BRICKWISE_DOC_DIR}" COMPONENT doc OPTIONAL)

# The Debian files. The copyright file carries LICENSE's text in the machine-readable
# format; the Debian changelog has one entry, for this package version, dated
# SOURCE_DATE_EPOCH.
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

Files: *
Copyright: @copyright_line@
License: Expat
@license_text@]=])

string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(CONFIGURE OUTPUT "${debian_dir}/changelog.Debian" @ONLY CONTENT
[=[@PROJECT_NAME@ (@BRICKWISE_DEBIAN_VERSION@) unstable; urgency=medium

  * Packaging of release @PROJECT_VERSION@; its notes are in changelog.gz.

 -- @BRICKWISE_MAINTAINER@  @changelog_date@
]=])

# The package is made outside Debian's archive, so its first revision closes no bug asking
# for it (an ITP): the one warning lintian gives such a package, which its explanation says
# to ignore then.
file(CONFIGURE OUTPUT "${debian_dir}/lintian-overrides" @ONLY CONTENT
[=[# Not packaged for Debian's archive: there is no ITP bug to close.
@PROJECT_NAME@: initial-upload-closes-no-bugs
]=])

# gzip -n leaves out the name and time of the input, so the compressed bytes depend on
# the contents only. Policy has changelogs compressed whatever their size; other documents
# are compressed by make_deb.sh when they exceed 4 KiB.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(debian_compressed "${debian_dir}/brickwise.1.gz" "${debian_dir}/changelog.gz"
    "${debian_dir}/changelog.Debian.gz")
add_custom_command(
  OUTPUT ${debian_compressed}
  COMMAND "${GZIP_EXECUTABLE}" -n9 -c "${generated_dir}/brickwise.1" > "${debian_dir}/brickwise.1.gz"
  COMMAND "${GZIP_EXECUTABLE}" -n9 -c "${PROJECT_SOURCE_DIR}/CHANGELOG.md" > "${debian_dir}/changelog.gz"
  COMMAND "${GZIP_EXECUTABLE}" -n9 -c "${debian_dir}/changelog.Debian" > "${debian_dir}/changelog.Debian.gz"
  DEPENDS "${generated_dir}/brickwise.1" "${PROJECT_SOURCE_DIR}/CHANGELOG.md"
          "${debian_dir}/changelog.Debian" brickwise_docs
  COMMENT "Compressing the man page and the changelogs for the Debian package"
  VERBATIM
)
add_custom_target(brickwise_debian_docs ALL DEPENDS ${debian_compressed})

install(FILES "${debian_dir}/brickwise.1.gz" DESTINATION "${BRICKWISE_MAN_DIR}"
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES "${debian_dir}/copyright" "${debian_dir}/changelog.gz" "${debian_dir}/changelog.Debian.gz"
        DESTINATION "${BRICKWISE_DOC_DIR}" COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES "${debian_dir}/lintian-overrides" DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
        RENAME brickwise COMPONENT debian EXCLUDE_FROM_ALL)
# Debian's zsh searches packaged completions in vendor-completions, not in
# /usr/share/zsh/site-functions.
install(FILES "${generated_dir}/_brickwise" DESTINATION "${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions"
        COMPONENT debian EXCLUDE_FROM_ALL)

# The .deb: `cmake --build BUILD-DIR --target deb` writes it to BRICKWISE_PACKAGE_OUTPUT_DIR.
# The package preset's tree is the one to ship (Debian's flags, see DebianBuildFlags.cmake);
# cmake/make_deb.sh adds what only the installed files tell: size and the shared libraries'
# packages. It reads the tools of this tree's target from debian/make_deb.env: the compiler
# (whose GNU system type names the package's Debian architecture, and which finds the
# target's libraries) and strip. Description goes last: make_deb.sh appends after the rest.
string(REGEX REPLACE "\n\n" "\n.\n" long_description "${BRICKWISE_LONG_DESCRIPTION}")
string(REGEX REPLACE "\n" "\n " long_description "${long_description}")
file(CONFIGURE OUTPUT "${debian_dir}/control.in" @ONLY CONTENT
[=[Package: @PROJECT_NAME@
Version: @BRICKWISE_DEBIAN_VERSION@
Section: utils
Priority: optional
Maintainer: @BRICKWISE_MAINTAINER@
Description: @PROJECT_DESCRIPTION@
 @long_description@
]=])
file(CONFIGURE OUTPUT "${debian_dir}/make_deb.env" @ONLY CONTENT
[=[cxx='@CMAKE_CXX_COMPILER@'
strip='@CMAKE_STRIP@'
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
if(TARGET brickwise_notices)
  add_dependencies(deb brickwise_notices)
endif()
