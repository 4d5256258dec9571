# The Debian package, built by `cpack` in the build folder from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME popuran)
set(CPACK_PACKAGE_VENDOR "Popuran developers")
set(CPACK_PACKAGE_CONTACT "Popuran developers <popuran@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pop idol training game in Japanese")
set(CPACK_PACKAGE_DESCRIPTION
    "Name a girl who debuts this year, train her for 48 weeks, then sing at the
year-end song festival and see how she ranks against her rivals.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time by path, so dpkg-shlibdeps cannot see it. The song brings
# its own SoundFont.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")

include(CPack)
