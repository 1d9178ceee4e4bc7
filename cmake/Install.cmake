# What `cmake --install` puts where, and the Debian package that `cpack -G DEB` builds from
# the same rules. The man page and the completions come from the generator in tools/docgen.

include(GNUInstallDirs)

get_target_property(generated_dir brickwise_docs BRICKWISE_GENERATED_DIR)
set(BRICKWISE_BASH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/bash-completion/completions")
set(BRICKWISE_ZSH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/zsh/site-functions")
set(BRICKWISE_FISH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d")

install(TARGETS brickwise RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${generated_dir}/brickwise.1" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${generated_dir}/brickwise.bash"
        DESTINATION "${BRICKWISE_BASH_COMPLETION_DIR}" RENAME brickwise)
install(FILES "${generated_dir}/_brickwise" DESTINATION "${BRICKWISE_ZSH_COMPLETION_DIR}")
install(FILES "${generated_dir}/brickwise.fish" DESTINATION "${BRICKWISE_FISH_COMPLETION_DIR}")

# Debian's zsh searches packaged completions in vendor-completions, not in site-functions,
# so the package links one to the other. CPack sets BRICKWISE_PACKAGING while it installs.
install(CODE "
  if(BRICKWISE_PACKAGING)
    set(vendor_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions\")
    file(MAKE_DIRECTORY \"\${vendor_dir}\")
    file(CREATE_LINK ../site-functions/_brickwise \"\${vendor_dir}/_brickwise\" SYMBOLIC)
  endif()
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brickwise)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The brickwise authors")
set(CPACK_PACKAGE_CONTACT "Mara Quellbrunn <mara.quellbrunn@brickwise.dev>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "generate a new project from a project template")
set(CPACK_CUSTOM_INSTALL_VARIABLES "BRICKWISE_PACKAGING=ON")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The C and C++ runtime libraries the program links, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Where `cpack` leaves the package, relative to the build tree.
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/package")
include(CPack)
