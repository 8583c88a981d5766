# install.cmake: what cmake --install puts under the prefix: the programs, the saver hosts' files, the garden's entry, icons and metainfo, the manual pages, the help pages.
include(GNUInstallDirs)

install(TARGETS scrlsave scrawlet scrawl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(desktop ${CMAKE_CURRENT_LIST_DIR}/desktop)
# The saver hosts look for savers in their hacks directory: a relative link there leads to the
# program. The desktop entries name full paths, so they are made when the prefix is known, at
# install time (cmake --install --prefix may choose another one than the build did).
file(RELATIVE_PATH QUILLORA_HACK_LINK /prefix/${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver /prefix/${CMAKE_INSTALL_BINDIR}/scrlsave)
install(CODE "
  set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
  set(root \"\$ENV{DESTDIR}\${prefix}\")
  set(hacks \"\${root}/${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver\")
  file(MAKE_DIRECTORY \"\${hacks}\")
  file(REMOVE \"\${hacks}/scrlsave\")
  file(CREATE_LINK \"${QUILLORA_HACK_LINK}\" \"\${hacks}/scrlsave\" SYMBOLIC)
  message(STATUS \"Installing: \${hacks}/scrlsave -> ${QUILLORA_HACK_LINK}\")

  set(QUILLORA_HACK_PATH \"\${prefix}/${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver/scrlsave\")
  set(QUILLORA_BIN_PATH \"\${prefix}/${CMAKE_INSTALL_BINDIR}\")
  configure_file(\"${desktop}/scrlsave.desktop.in\"
                 \"\${root}/${CMAKE_INSTALL_DATADIR}/applications/screensavers/scrlsave.desktop\" @ONLY)
  configure_file(\"${desktop}/quillora-scrawlet.desktop.in\"
                 \"\${root}/${CMAKE_INSTALL_DATADIR}/applications/quillora-scrawlet.desktop\" @ONLY)
  message(STATUS \"Installing: \${root}/${CMAKE_INSTALL_DATADIR}/applications/screensavers/scrlsave.desktop\")
  message(STATUS \"Installing: \${root}/${CMAKE_INSTALL_DATADIR}/applications/quillora-scrawlet.desktop\")
")
install(FILES ${desktop}/scrlsave.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
install(FILES ${desktop}/org.quillora.scrawlet.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon theme's sizes and a scalable one, drawn by scripts/render_icons.sh.
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/hicolor/${size}x${size}/quillora.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/hicolor/scalable/quillora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/man/scrawl.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/man/scrlsave.6 ${CMAKE_CURRENT_LIST_DIR}/man/scrawlet.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The help pages, as they are in the resources, for reading outside the programs too.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/help)
  install(DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillora/help)
endif()
