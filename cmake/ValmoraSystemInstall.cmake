# The system-wide layout that the Debian package holds: the install component "system", left
# out of a plain `cmake --install`, which lays out the portable folder. The program and its
# shipped data folder stand side by side under lib/valmora/, where only the package manager
# writes; the command "valmora" on the search path leads to it; and the desktop finds the menu
# entry, the icon, the AppStream metainfo and the package file type where it looks for them.
# Nothing is bundled: the libraries are the system's own.

set(program_folder lib/valmora)
set(system EXCLUDE_FROM_ALL COMPONENT system)

install(TARGETS valmora-launcher valmora-watcher RUNTIME DESTINATION ${program_folder} ${system})
install(TARGETS valmora-handoff LIBRARY DESTINATION ${program_folder} ${system})
# The program is built to find the portable folder's libraries in lib/ beside it; here the
# system's are the only ones.
foreach(target IN ITEMS valmora-launcher valmora-handoff)
  install(CODE "file(RPATH_REMOVE FILE
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program_folder}/$<TARGET_FILE_NAME:${target}>\")"
    ${system})
endforeach()
valmora_install_data_folder(${program_folder} ${system})

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/system)
# A link rather than a script: the program finds its data folder from its own file, which the
# system resolves through the link, and a start costs no shell.
file(CREATE_LINK ../${program_folder}/valmora-launcher ${PROJECT_BINARY_DIR}/system/valmora
     SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/system/valmora DESTINATION bin ${system})

install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/org.valmora.Valmora.desktop
        DESTINATION share/applications ${system})
install(DIRECTORY ${PROJECT_BINARY_DIR}/artwork/icons/hicolor DESTINATION share/icons ${system})
install(FILES ${VALMORA_METAINFO_FILE} DESTINATION share/metainfo ${system})
install(FILES ${PROJECT_SOURCE_DIR}/data/mime/valmora.xml DESTINATION share/mime/packages
        ${system})

# Debian's policy wants the copyright, the release notes and the manual page of the command,
# the last two compressed without a time stamp so that every build makes the same bytes.
find_program(GZIP gzip REQUIRED)
function(valmora_compressed_document source compressed)
  execute_process(COMMAND ${GZIP} -9 -n -c ${source} OUTPUT_FILE ${compressed}
                  COMMAND_ERROR_IS_FATAL ANY)
endfunction()
execute_process(COMMAND date -u -R -d ${VALMORA_RELEASE_DATE} OUTPUT_VARIABLE release_day
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(documents ${PROJECT_BINARY_DIR}/system)
configure_file(${PROJECT_SOURCE_DIR}/data/debian/changelog.in ${documents}/changelog @ONLY)
valmora_compressed_document(${documents}/changelog ${documents}/changelog.gz)
configure_file(${PROJECT_SOURCE_DIR}/data/debian/valmora.1.in ${documents}/valmora.1 @ONLY)
valmora_compressed_document(${documents}/valmora.1 ${documents}/valmora.1.gz)
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright ${documents}/changelog.gz
        DESTINATION share/doc/valmora ${system})
install(FILES ${documents}/valmora.1.gz DESTINATION share/man/man1 ${system})
