# The Debian package, from the same install rules: `scripts/package` builds it. Its dependencies are
# what dpkg-shlibdeps finds the executable linked against, plus what the window loads at run time
# and dpkg-shlibdeps cannot see: the GL and EGL libraries SDL and epoxy open by name (without
# them a clean machine cannot open the window) and the font the UI draws with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mordane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Mordane <dev@mordane.local>")
set(CPACK_PACKAGE_VENDOR "The Mordane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person shooter of missions and survival waves")
set(CPACK_PACKAGE_DESCRIPTION
    "Mordane is a single-player first-person shooter: a weapon shop with\n"
    "in-game cash, twenty missions in four chapters (kill every enemy, rescue\n"
    "the hostages, destroy the targets, collect objective items), endless\n"
    "survival waves, grenade and medikit shops. It plays in a window, or\n"
    "headless for scripts and automation.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://store.mordane.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(MORDANE_DESKTOP)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core")
    # RATE US and MORE GAMES open the store's pages with the desktop's opener.
    set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils")
endif()
include(CPack)
