# The Debian package (make deb): cpack -G DEB in a tree configured with
#   -DCMAKE_INSTALL_PREFIX=/usr -DTESSARY_INSTALL_BINDIR=games
#   -DTESSARY_INSTALL_PROGRAM_DIR=lib/games/tessary -DTESSARY_TESTS=OFF

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessary)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorvane Software")
set(CPACK_PACKAGE_CONTACT "${TESSARY_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pyramid patience card game with a Japanese interface")
set(CPACK_PACKAGE_DESCRIPTION
"Tessary is a patience (solitaire) card game for one player. Twenty-eight
cards are dealt as a pyramid of seven rows and the other twenty-four form a
hand that is turned one card at a time, in up to three passes. Kings are
removed alone and other cards in pairs whose values total 13; the game is
cleared when the pyramid is empty.

Pairs of one suit or colour score more, the ten best cleared games are kept
in a score table, and the last move can be taken back. The menus, messages
and help are in Japanese.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESSARY_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; the platform
# plugin Qt loads for the window and the fonts the table names do not show
# up there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic, fonts-ipafont-mincho")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
