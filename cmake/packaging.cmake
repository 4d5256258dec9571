# The Debian package, built by `cpack` in the build folder from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME popuran)
set(CPACK_PACKAGE_VENDOR "Popuran developers")
set(CPACK_PACKAGE_CONTACT "Popuran developers <popuran@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pop idol training game in Japanese or English")
set(CPACK_PACKAGE_DESCRIPTION
    "Name a girl who debuts this year, train her for 48 weeks, then sing at the
year-end song award show and see how she ranks against her rivals. The game
speaks Japanese or English (the song and the voices stay Japanese); it is played
with the mouse or the keyboard, and a screen reader can follow it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/popuran/popuran)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time by path or name, so dpkg-shlibdeps cannot see them (Liberation
# Sans is the English face). The song brings
# its own SoundFont.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-liberation2")
# Qt's own buttons in Japanese.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

# Debian's documents: the copyright file as it is, the changelog and the manual
# pages compressed as the policy asks (gzip -9n, so the package is reproducible).
find_program(GZIP gzip REQUIRED)
set(debian_dir ${CMAKE_CURRENT_LIST_DIR}/debian)
set(packaged_dir ${CMAKE_BINARY_DIR}/packaged)
set(changelog_gz ${packaged_dir}/changelog.gz)
set(manpage_gz ${packaged_dir}/popuran.6.gz)
set(manpage_source ${PROJECT_SOURCE_DIR}/assets/man/popuran.6)
# The Japanese page (man -L ja), beside the English one that man finds for every other language.
set(manpage_ja_gz ${packaged_dir}/ja/popuran.6.gz)
set(manpage_ja_source ${PROJECT_SOURCE_DIR}/assets/man/ja/popuran.6)
add_custom_command(
  OUTPUT ${changelog_gz} ${manpage_gz} ${manpage_ja_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${packaged_dir}/ja
  COMMAND sh -c "${GZIP} -9n <\"$1\" >\"$2\" && ${GZIP} -9n <\"$3\" >\"$4\" && ${GZIP} -9n <\"$5\" >\"$6\""
          gzip ${debian_dir}/changelog ${changelog_gz} ${manpage_source} ${manpage_gz}
          ${manpage_ja_source} ${manpage_ja_gz}
  DEPENDS ${debian_dir}/changelog ${manpage_source} ${manpage_ja_source}
  COMMENT "Compressing the changelog and the manual pages"
  VERBATIM)
add_custom_target(popuran_packaged_docs ALL DEPENDS ${changelog_gz} ${manpage_gz} ${manpage_ja_gz})
# popuran-menu shares the page of popuran.
file(MAKE_DIRECTORY ${packaged_dir}/ja)
file(CREATE_LINK popuran.6.gz ${packaged_dir}/popuran-menu.6.gz SYMBOLIC)
file(CREATE_LINK popuran.6.gz ${packaged_dir}/ja/popuran-menu.6.gz SYMBOLIC)

install(FILES ${debian_dir}/copyright ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${manpage_gz} ${packaged_dir}/popuran-menu.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${manpage_ja_gz} ${packaged_dir}/ja/popuran-menu.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man6)

include(CPack)
