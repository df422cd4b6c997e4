# Read by CPack for each kind of package it makes. The archives hold the portable folder, which
# a plain install lays out; the Debian package holds the system-wide layout alone.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_VALMORA_SYSTEM_PROJECT}")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

  # dpkg-shlibdeps names the packages of the libraries that the programs link. It is run here
  # rather than by CPack, which would also call ldconfig from maintainer scripts for the module
  # that stands beside the program, where ldconfig never looks.
  set(folder "${CPACK_PACKAGE_DIRECTORY}/_valmora_shlibdeps")
  file(MAKE_DIRECTORY "${folder}/debian")
  file(WRITE "${folder}/debian/control" "")
  execute_process(COMMAND dpkg-shlibdeps -O ${CPACK_VALMORA_SYSTEM_PROGRAMS}
                  WORKING_DIRECTORY "${folder}" OUTPUT_VARIABLE libraries ERROR_VARIABLE warnings
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${folder}")
  string(REGEX REPLACE "^.*Depends=" "" libraries "${libraries}")
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${libraries}")
endif()
