# Installs Trelvo as a desktop program (cmake --install) and packs it for Debian (cpack -G DEB).
# The program finds the shop's files from its own folder (bin/../share/trelvo), so an
# installed tree may be moved; nothing here names a path of the build machine.

set(TRELVO_SHARE ${CMAKE_INSTALL_DATADIR}/trelvo)

install(TARGETS trelvo orvik-till RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The pictures and report files a shop starts with (images/, reports/printer/).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${TRELVO_SHARE})
# The schema of each engine, for people: the program carries its own copy compiled in.
install(FILES ${PROJECT_SOURCE_DIR}/db/schema.sqlite.sql ${PROJECT_SOURCE_DIR}/db/schema.postgresql.sql
              ${PROJECT_SOURCE_DIR}/db/schema.sqlserver.sql ${PROJECT_SOURCE_DIR}/db/TABLES.md
        DESTINATION ${TRELVO_SHARE}/db)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/trelvo)

# The menu entry and its icon in the standard places.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/trelvo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/trelvo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/${size}x${size}/trelvo.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The log-in entry, off (Hidden) until a station turns it on. A /usr tree (the package)
# puts it in /etc/xdg/autostart, as the system's own programs do; any other tree in its own
# etc/, so that an install into a test folder writes nothing outside it. Decided when the
# install runs, since cpack installs with a prefix of its own.
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(trelvo_autostart /etc/xdg/autostart)
  else()
    set(trelvo_autostart \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_SYSCONFDIR}/xdg/autostart\")
  endif()
  file(INSTALL DESTINATION \"\${trelvo_autostart}\" TYPE FILE RENAME trelvo.desktop
       FILES \"${PROJECT_SOURCE_DIR}/packaging/trelvo-autostart.desktop\")
")

# The Debian package. Libraries the programs link come from dpkg-shlibdeps; the rest are what
# the program loads or uses at run time: Qt's database drivers, the SQL Server ODBC driver,
# and the fonts the slips are set in.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trelvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Tessaron)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "delivery-dispatch station of the Orvik point-of-sale suite")
# CPack puts the summary above it and indents each line itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Shows the open delivery orders the suite's tills write into the shared database,
hands them to drivers, records when drivers leave and come back, prints slips and
kitchen labels, and edits the suite's settings. Runs on an embedded SQLite file (a
demo shop is made on the first start), PostgreSQL, or SQL Server through ODBC.
.
Also holds orvik-till, which writes a demo shop and its orders as the tills do.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tessaron <support@tessaron.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6sql6-sqlite, libqt6sql6-psql, libqt6sql6-odbc, tdsodbc, fonts-dejavu-core, fonts-liberation, fonts-liberation2")
# A printer on this computer needs the scheduler; slips to network receipt printers do not.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-daemon")
# An edited autostart entry survives an upgrade.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/conffiles)
set(CPACK_STRIP_FILES ON)
include(CPack)
