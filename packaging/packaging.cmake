# Installation and the Debian package: cmake --build build --target package (cpack -G DEB), or
# ./scripts/package, which also checks the package it makes.
include(GNUInstallDirs)
set(_p ${CMAKE_CURRENT_LIST_DIR})
install(TARGETS velmora velmora-admin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${_p}/com.velmorasoft.velmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_p}/com.velmorasoft.velmora.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${_p}/com.velmorasoft.velmora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Manual pages are installed compressed, as Debian's policy asks.
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/velmora-admin.1.gz
  COMMAND gzip -9 -n -c ${_p}/velmora-admin.1 > ${CMAKE_CURRENT_BINARY_DIR}/velmora-admin.1.gz
  DEPENDS ${_p}/velmora-admin.1)
add_custom_target(velmora_manpages ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/velmora-admin.1.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/velmora-admin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora Soft")
set(CPACK_PACKAGE_CONTACT "Velmora Soft <support@velmorasoft.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "transport management and accounts for a transport company")
set(CPACK_PACKAGE_DESCRIPTION "Velmora TMS keeps special transport bookings priced from tariffs, shared-seat trips, alerts and a
 small double-entry account book with reports, users and rights. One workstation keeps an account
 year in an SQLite file; several share a PostgreSQL database. velmora-admin sets databases up.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; the toolkit's plugins (database drivers,
# the desktop's window system) are loaded at run time and are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "postgresql-client")
include(CPack)
