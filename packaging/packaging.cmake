# Install rules and the Debian package.
#
#   cmake --install build --prefix /usr/local     # program, tool, desktop entry, icons, metainfo
#   cd build && cpack -G DEB                       # mevolta_<version>_<arch>.deb
#
# Everything goes where a Linux desktop looks for it: the executables in bin/,
# the desktop entry in share/applications/, the icon in the hicolor theme
# (share/icons/hicolor/<size>/apps/), the AppStream metadata in share/metainfo/
# and the program files' MIME type in share/mime/packages/.

include(GNUInstallDirs)

set(MEVOLTA_APP_ID org.mevolta.Mevolta)
set(MEVOLTA_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

install(TARGETS mevolta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET mevolta-cli)
    # mevolta-pdf draws the tool's PDF exports; the tool finds it beside itself.
    install(TARGETS mevolta-cli mevolta-pdf RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The pictures at ratio 1, which the program and mevolta-pdf share, in a
# folder of the package's own, where both find them from where they lie.
set(MEVOLTA_PRIVATE_LIBDIR lib/mevolta)
install(TARGETS mevoltapictures LIBRARY DESTINATION ${MEVOLTA_PRIVATE_LIBDIR})
file(RELATIVE_PATH MEVOLTA_BIN_TO_LIB /${CMAKE_INSTALL_BINDIR} /${MEVOLTA_PRIVATE_LIBDIR})
set_property(TARGET mevolta APPEND PROPERTY INSTALL_RPATH "$ORIGIN/${MEVOLTA_BIN_TO_LIB}")
if(TARGET mevolta-pdf)
    set_property(TARGET mevolta-pdf APPEND PROPERTY INSTALL_RPATH "$ORIGIN/${MEVOLTA_BIN_TO_LIB}")
endif()

install(FILES ${MEVOLTA_PACKAGING_DIR}/${MEVOLTA_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The type of the program files (*.mio), which the desktop entry declares it
# opens. On Debian the triggers of shared-mime-info and desktop-file-utils
# rebuild the MIME database and the desktop entries' MIME cache when the
# package is installed or removed; the package recommends both.
install(FILES ${MEVOLTA_PACKAGING_DIR}/${MEVOLTA_APP_ID}.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

configure_file(${MEVOLTA_PACKAGING_DIR}/${MEVOLTA_APP_ID}.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/packaging/${MEVOLTA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${MEVOLTA_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are rendered from the window icon's vector source by
# packaging/icons/render-icons.sh and committed, one folder per theme size.
file(GLOB MEVOLTA_ICON_SIZES LIST_DIRECTORIES true RELATIVE ${MEVOLTA_PACKAGING_DIR}/icons/hicolor
    ${MEVOLTA_PACKAGING_DIR}/icons/hicolor/*)
foreach(size ${MEVOLTA_ICON_SIZES})
    file(GLOB icon ${MEVOLTA_PACKAGING_DIR}/icons/hicolor/${size}/apps/${MEVOLTA_APP_ID}.*)
    if(icon)
        install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
    endif()
endforeach()

# Debian package. The library dependencies come from dpkg-shlibdeps (dpkg-dev);
# the Qt plugins the program loads at run time (xcb platform, jpeg, ico) ship
# with libqt6gui6, which the shared-library scan already pulls in.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mevolta)
set(CPACK_PACKAGE_VENDOR "Mevolta")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the stimulation programs of an EMS suit")
set(CPACK_PACKAGE_DESCRIPTION
    "Mevolta edits the stimulation programs of an electro-muscle-stimulation suit
with built-in heaters (impulse widths per electrode pair, heaters, intervals on
a half-hour axis), saves them as .mio files, prints or exports them as PDF, and
loads them into the suit's control unit over a serial line. The package also
holds mevolta-cli, the command-line companion for files and control units.")
set(CPACK_PACKAGE_CONTACT "Mevolta developers <mevolta@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The picture library is the package's own; dpkg-shlibdeps finds it here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${MEVOLTA_PRIVATE_LIBDIR})
# The pictures are PNG and JPEG already, which no compressor shrinks much;
# xz takes what is left (the raw picture, the code) further than gzip:
# 27.7 against 28.8 MB, for about a second more to unpack.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins, shared-mime-info, desktop-file-utils")
include(CPack)
