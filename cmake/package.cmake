# `cpack` in a build tree makes a Debian package of what `cmake --install` puts in place, installed
# under /usr (`apt install ./reefrun_<version>_<arch>.deb`). The shared libraries' packages are
# worked out by dpkg-shlibdeps; what the game opens at run time rather than links is named here: the
# GL drivers that libepoxy loads and the font the interface is drawn in.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME reefrun)
set(CPACK_PACKAGE_VENDOR "Reef Run")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D runner: steer a fish along a track over the reef")
set(CPACK_PACKAGE_DESCRIPTION "Your fish swims by itself along a track of floating platforms: drag sideways \
to steer, eat fish of your kind or smaller, evolve through the gates and reach the finish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Reef Run developers <reefrun@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgl1-mesa-dri, fonts-dejavu-core")
include(CPack)
