# The toolkit's own texts (file dialog, standard buttons) for the languages Valmora ships other
# than English, which is the toolkit's own: Spanish, the language of the default messages, and
# each language of a catalogue in data/i18n. They travel in the data folder's "i18n" folder, so
# that a portable folder speaks them without the toolkit's translations installed, and always
# follow the toolkit they belong to. The files do not depend on the platform: a build for
# Windows may take them from Debian's (qt6-translations-l10n).

set(VALMORA_TOOLKIT_TRANSLATIONS_DIR "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}"
    CACHE PATH "The folder that holds the toolkit's translations (qtbase_<language>.qm)")

set(languages es)
file(GLOB catalogues CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/i18n/valmora.*.po)
foreach(catalogue IN LISTS catalogues)
  string(REGEX REPLACE "^.*/valmora\\.(.+)\\.po$" "\\1" language "${catalogue}")
  list(APPEND languages ${language})
endforeach()
list(REMOVE_ITEM languages en)
list(REMOVE_DUPLICATES languages)

set(VALMORA_TOOLKIT_TRANSLATION_FILES)
foreach(language IN LISTS languages)
  set(file ${VALMORA_TOOLKIT_TRANSLATIONS_DIR}/qtbase_${language}.qm)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "The toolkit's translation ${file} is missing: on Debian it comes with "
                        "qt6-translations-l10n (scripts/setup installs it).")
  endif()
  list(APPEND VALMORA_TOOLKIT_TRANSLATION_FILES ${file})
endforeach()

set(placed ${PROJECT_BINARY_DIR}/CMakeFiles/toolkit_translations.placed)
add_custom_command(OUTPUT ${placed}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VALMORA_DATA_DIR}/sys/i18n
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VALMORA_TOOLKIT_TRANSLATION_FILES}
          ${VALMORA_DATA_DIR}/sys/i18n
  COMMAND ${CMAKE_COMMAND} -E touch ${placed}
  DEPENDS ${VALMORA_TOOLKIT_TRANSLATION_FILES}
  VERBATIM)
add_custom_target(valmora_toolkit_translations ALL DEPENDS ${placed})
