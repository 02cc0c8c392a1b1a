# Install rules and the Debian package. `cmake --install` (with DESTDIR, --prefix) puts varnex and
# varnex-db into the GNU binary directory, their man pages into man1, the bundled databases into
# DATADIR/varnex and the bash completion of varnex-db into bash-completion's completions
# directory under the prefix. `cpack -G DEB` packs the same tree for /usr.
#
# The programs are installed as they are built: varnex carries its user-interface resource set
# appended to the executable, which stripping would cut off, so nothing here strips.
include(GNUInstallDirs)

set(VARNEX_BASH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/bash-completion/completions"
    CACHE STRING "Where the bash completion of varnex-db is installed (bash-completion's completionsdir)")

install(TARGETS varnex varnex-db RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES man/varnex.1 man/varnex-db.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES examples/EMPTY.RES examples/PRINTER.RES DESTINATION ${CMAKE_INSTALL_DATADIR}/varnex)
install(FILES tools/completion/varnex-db DESTINATION ${VARNEX_BASH_COMPLETION_DIR})

set(CPACK_PACKAGE_NAME varnex)
set(CPACK_PACKAGE_VENDOR "the Varnex developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen editor of a database of printer records")
set(CPACK_PACKAGE_CONTACT "the Varnex developers")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES OFF)
include(CPack)
