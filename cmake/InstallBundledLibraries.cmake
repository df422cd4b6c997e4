# Run by the install step: copies into FOLDER/lib the shared libraries that PROGRAM, the Qt
# PLUGINS and the program's own MODULES load and whose names match the expression BUNDLED, each
# plugin into FOLDER/lib/plugins/ under the folder it has in Qt's plugin folder, and, where
# Debian's package database tells which packages they and the files ALSO_LICENSED come from,
# those packages' copyright files into FOLDER/lib/licenses. Libraries are copied as files, not
# links, so that every archive format keeps them.

file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES "${PROGRAM}"
  MODULES ${PLUGINS} ${MODULES}
  RESOLVED_DEPENDENCIES_VAR libraries
  UNRESOLVED_DEPENDENCIES_VAR unresolved
  PRE_INCLUDE_REGEXES "${BUNDLED}"
  PRE_EXCLUDE_REGEXES ".*"
  POST_INCLUDE_REGEXES "${BUNDLED}"
  POST_EXCLUDE_REGEXES ".*")
if(unresolved)
  message(FATAL_ERROR "Libraries that Valmora needs were not found: ${unresolved}")
endif()

set(bundled_files)
function(bundle file destination)
  get_filename_component(name "${file}" NAME)
  message(STATUS "Bundling: ${destination}/${name}")
  file(MAKE_DIRECTORY "${destination}")
  file(COPY_FILE "${file}" "${destination}/${name}")
  file(REAL_PATH "${file}" real)
  set(bundled_files ${bundled_files} "${real}" PARENT_SCOPE)
endfunction()
foreach(library IN LISTS libraries)
  bundle("${library}" "${FOLDER}/lib")
endforeach()
foreach(plugin IN LISTS PLUGINS)
  get_filename_component(kind "${plugin}" DIRECTORY)
  get_filename_component(kind "${kind}" NAME)
  bundle("${plugin}" "${FOLDER}/lib/plugins/${kind}")
endforeach()

# Files that travel elsewhere in the folder (the toolkit's translations) bring their licences too.
foreach(file IN LISTS ALSO_LICENSED)
  file(REAL_PATH "${file}" real)
  list(APPEND bundled_files "${real}")
endforeach()

# One question to the package database for all files: it reads the whole database each time.
execute_process(COMMAND dpkg-query --search ${bundled_files}
  OUTPUT_VARIABLE owners ERROR_QUIET)
string(REGEX MATCHALL "[^\n]+" owners "${owners}")
foreach(line IN LISTS owners)
  if(line MATCHES "^([^:, ]+)[^ ]*: ")
    set(copyright "/usr/share/doc/${CMAKE_MATCH_1}/copyright")
    if(EXISTS "${copyright}")
      file(MAKE_DIRECTORY "${FOLDER}/lib/licenses")
      file(COPY_FILE "${copyright}" "${FOLDER}/lib/licenses/${CMAKE_MATCH_1}.txt")
    endif()
  endif()
endforeach()
