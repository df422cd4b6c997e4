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

# Places a default data file or folder of the data folder `data` (after the install rules' own
# arguments, such as the component) only where that folder has none yet: the user may have
# changed it, and installing over an older folder keeps the user's catalog, translations and
# header picture.
function(valmora_install_default_data data source destination)
  install(CODE "
    set(SOURCE \"${source}\")
    set(DESTINATION \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${data}/${destination}\")
    message(STATUS \"Installing where absent: \${DESTINATION}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/CopyIfAbsent.cmake\")" ${ARGN})
endfunction()

# The shipped data folder "valmora", laid out inside `folder`, with the install rules' own
# arguments after it.
function(valmora_install_data_folder folder)
  set(data "${folder}/valmora")
  foreach(default IN ITEMS "data/syslist;syslist" "data/emulators;sys/emulators"
                           "data/i18n/valmora.en.po;sys/i18n/valmora.en.po")
    list(GET default 0 source)
    list(GET default 1 destination)
    valmora_install_default_data(${data} ${PROJECT_SOURCE_DIR}/${source} ${destination} ${ARGN})
  endforeach()
  foreach(default IN ITEMS "catalogues/valmora.es.po;sys/i18n/valmora.es.po"
                           "artwork/header.png;sys/skins/VLM/header.png")
    list(GET default 0 source)
    list(GET default 1 destination)
    valmora_install_default_data(${data} ${PROJECT_BINARY_DIR}/${source} ${destination} ${ARGN})
  endforeach()
  # The template for new translations always follows the program's messages.
  install(FILES ${PROJECT_BINARY_DIR}/catalogues/valmora.pot DESTINATION ${data}/sys/i18n ${ARGN})
  install(DIRECTORY DESTINATION ${data}/applist ${ARGN})
  install(DIRECTORY DESTINATION ${data}/app ${ARGN})
  if(NOT WIN32)
    install(DIRECTORY ${PROJECT_BINARY_DIR}/artwork/icons/ DESTINATION ${data}/sys/icons ${ARGN})
    install(FILES ${VALMORA_METAINFO_FILE} DESTINATION ${data}/sys/metainfo ${ARGN})
  endif()
endfunction()

# AppStream's description of the program names the release it comes with.
set(VALMORA_METAINFO_FILE ${PROJECT_BINARY_DIR}/metainfo/org.valmora.Valmora.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/data/metainfo/org.valmora.Valmora.metainfo.xml.in
               ${VALMORA_METAINFO_FILE} @ONLY)

valmora_install_data_folder(.)
# The portable folder carries the toolkit's translations it was built with.
install(FILES ${VALMORA_TOOLKIT_TRANSLATION_FILES} DESTINATION valmora/sys/i18n)
install(FILES ${PROJECT_SOURCE_DIR}/docs/PORTABLE-README.md DESTINATION . RENAME README.md)
if(NOT WIN32)
  include(ValmoraSystemInstall)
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

# `cpack -G DEB` makes the Debian package, valmora_<version>_<architecture>.deb, of the
# component "system" (ValmoraSystemInstall.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackPerGenerator.cmake)
set(CPACK_VALMORA_SYSTEM_PROJECT "${PROJECT_BINARY_DIR};${PROJECT_NAME};system;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Valmora developers <maintainers@valmora.org>")
# Debian's section for emulators and what goes with them; "games" is for packages with a game.
set(CPACK_DEBIAN_PACKAGE_SECTION otherosfs)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://valmora.org/)
set(CPACK_PACKAGE_DESCRIPTION [[
Valmora keeps a catalog of systems (a name and the file extensions that belong
to it) and of apps: the emulators and tools that serve those systems. Pick or
drop a file and the systems list narrows to the systems that claim it;
double-click an app and it starts with its parameters filled in from the file.
It comes with a starter catalog of the systems people emulate most, finds the
emulators installed on the computer, and installs app packages (.valmora).]])
# The packages of the libraries that these programs link are added when the package is made; the
# toolkit's platform plugins are loaded, not linked, and the rest serves the Spanish toolkit
# texts and the registration as the opener of files.
set(CPACK_VALMORA_SYSTEM_PROGRAMS ${VALMORA_LAYOUT_DIR}/valmora-launcher
    ${VALMORA_LAYOUT_DIR}/valmora-watcher
    ${VALMORA_LAYOUT_DIR}/valmora-handoff${CMAKE_SHARED_MODULE_SUFFIX})
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, shared-mime-info, desktop-file-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
