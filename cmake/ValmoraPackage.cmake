# The portable folder: `cmake --install BUILD --prefix FOLDER` lays it out, and CPack packs the
# same folder as a release archive. The program stands at the top with its data folder
# "valmora" beside it, as in the build tree.

install(TARGETS valmora-launcher RUNTIME DESTINATION .)
# The hand-over of a later start's file to the open window, loaded from beside the program.
install(TARGETS valmora-handoff LIBRARY DESTINATION .)
if(NOT WIN32)
  install(TARGETS valmora-watcher RUNTIME DESTINATION .)
  # The libraries that a desktop does not already have travel with the program in lib/, with
  # Qt's plugins for X11 displays and for composed keys, so that the folder runs where Qt,
  # libzip and libarchive are not installed. The system's own libraries (the C and C++
  # runtimes, X11 and OpenGL, fonts, GLib, D-Bus, and the compression libraries that libarchive
  # loads) stay the system's. Qt's network library, for the local socket that hands a later
  # start's file to the open window, loads libproxy, which few desktops need.
  string(CONCAT bundled "(^|/)lib(Qt6[A-Za-z]+|icu[a-z0-9]+|zip|double-conversion|b2|md4c|pcre2-16"
                       "|archive|proxy|xkbcommon-x11|xcb-(icccm|image|keysyms|render-util|util))\\.so")
  set(plugins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
  foreach(target IN ITEMS valmora-launcher valmora-handoff)
    set_target_properties(${target} PROPERTIES
      INSTALL_RPATH "$ORIGIN/lib" BUILD_WITH_INSTALL_RPATH ON)
    # An RPATH, unlike a RUNPATH, is also searched for what the bundled libraries and the
    # plugins load in turn.
    target_link_options(${target} PRIVATE "LINKER:--disable-new-dtags")
  endforeach()
  install(CODE "
    set(PROGRAM \"$<TARGET_FILE:valmora-launcher>\")
    set(PLUGINS [[${plugins}/platforms/libqxcb.so;${plugins}/platforminputcontexts/libcomposeplatforminputcontextplugin.so]])
    set(MODULES \"$<TARGET_FILE:valmora-handoff>\")
    set(BUNDLED [[${bundled}]])
    set(ALSO_LICENSED [[${VALMORA_TOOLKIT_TRANSLATION_FILES}]])
    set(FOLDER \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/InstallBundledLibraries.cmake\")")
  # Only for the portable folder: beside the program in the build tree it would hide the
  # system's plugins.
  file(WRITE ${PROJECT_BINARY_DIR}/portable/qt.conf "[Paths]\nPlugins = lib/plugins\n")
  install(FILES ${PROJECT_BINARY_DIR}/portable/qt.conf DESTINATION .)
endif()

# Default data the user may change goes in only where the folder has none yet, so that
# installing over an older folder keeps the user's catalog, translations and header picture.
function(valmora_install_default_data source destination)
  install(CODE "
    set(SOURCE \"${source}\")
    set(DESTINATION \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/valmora/${destination}\")
    message(STATUS \"Installing where absent: \${DESTINATION}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/CopyIfAbsent.cmake\")")
endfunction()
valmora_install_default_data(${PROJECT_SOURCE_DIR}/data/syslist syslist)
valmora_install_default_data(${PROJECT_SOURCE_DIR}/data/emulators sys/emulators)
valmora_install_default_data(${PROJECT_SOURCE_DIR}/data/i18n/valmora.en.po
                             sys/i18n/valmora.en.po)
valmora_install_default_data(${PROJECT_BINARY_DIR}/catalogues/valmora.es.po
                             sys/i18n/valmora.es.po)
valmora_install_default_data(${PROJECT_BINARY_DIR}/artwork/header.png sys/skins/VLM/header.png)

# The template for new translations always follows the program's messages.
install(FILES ${PROJECT_BINARY_DIR}/catalogues/valmora.pot DESTINATION valmora/sys/i18n)
install(FILES ${VALMORA_TOOLKIT_TRANSLATION_FILES} DESTINATION valmora/sys/i18n)
install(DIRECTORY DESTINATION valmora/applist)
install(DIRECTORY DESTINATION valmora/app)
install(FILES ${PROJECT_SOURCE_DIR}/docs/PORTABLE-README.md DESTINATION . RENAME README.md)
if(NOT WIN32)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/artwork/icons/ DESTINATION valmora/sys/icons)
  install(FILES ${PROJECT_SOURCE_DIR}/data/metainfo/org.valmora.Valmora.metainfo.xml
          DESTINATION valmora/sys/metainfo)
endif()

set(CPACK_PACKAGE_NAME valmora)
set(CPACK_PACKAGE_VENDOR Valmora)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Starts emulators with the files they open")
# Also the name of the folder inside the archive. CPack's module changes its own variable
# for the source package, so the name is kept in a variable of ours.
string(TOLOWER "valmora-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}"
       VALMORA_PACKAGE_FILE_NAME)
set(CPACK_PACKAGE_FILE_NAME ${VALMORA_PACKAGE_FILE_NAME})
if(WIN32)
  set(CPACK_GENERATOR TGZ ZIP)
else()
  set(CPACK_GENERATOR TGZ)
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
