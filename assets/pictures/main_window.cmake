# Pictures of the main window: popuran_picture(NAME SOURCE WIDTH HEIGHT) a line.
popuran_picture(C2 c2.svg 640 480)
popuran_picture(icon icon.svg 32 32)

# The scalable icon for the desktop menus.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${POPURAN_APP_ID}.svg)
