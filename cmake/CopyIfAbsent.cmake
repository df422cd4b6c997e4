# Copies SOURCE to DESTINATION unless DESTINATION already exists. A SOURCE folder is copied
# file by file, each only where the destination has none.
function(copy_if_absent from to)
  if(NOT EXISTS "${to}")
    get_filename_component(folder "${to}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${from}" "${to}")
  endif()
endfunction()

if(IS_DIRECTORY "${SOURCE}")
  file(GLOB_RECURSE files RELATIVE "${SOURCE}" "${SOURCE}/*")
  foreach(file IN LISTS files)
    copy_if_absent("${SOURCE}/${file}" "${DESTINATION}/${file}")
  endforeach()
else()
  copy_if_absent("${SOURCE}" "${DESTINATION}")
endif()
