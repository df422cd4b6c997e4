# The build tree is a runnable layout: the program file at its top, its data folder
# "valmora" beside it.
set(VALMORA_LAYOUT_DIR "${CMAKE_BINARY_DIR}")
set(VALMORA_DATA_DIR "${VALMORA_LAYOUT_DIR}/valmora")
if(WIN32)
  set(VALMORA_PROGRAM_NAME valmora)
else()
  # On Linux the program cannot share the name of the data folder that stands beside it.
  set(VALMORA_PROGRAM_NAME valmora-launcher)
endif()

foreach(folder app sys applist syslist)
  file(MAKE_DIRECTORY "${VALMORA_DATA_DIR}/${folder}")
endforeach()

# Places a default data file into the layout's data folder at build time, never over a file
# that is already there: the user may have changed it.
function(valmora_default_data target source destination)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DDESTINATION=${VALMORA_DATA_DIR}/${destination}
            -P "${CMAKE_SOURCE_DIR}/cmake/CopyIfAbsent.cmake"
    VERBATIM)
endfunction()
