; The Windows installer: makensis -DVERSION=... -DFOLDER=<the portable folder> -DOUTFILE=...
; It installs for the current user alone, into a folder of the user's own, so that the data
; folder beside the program stays writable as in the portable folder. Installing over an
; earlier version replaces the program and keeps the user's records, translations and header
; picture; the uninstaller keeps the records unless asked to remove them.

; The program is 64-bit, and so is the installer: Wine and Windows need no 32-bit layer for it.
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Valmora"

Name "Valmora"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Valmora"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel user
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "Valmora"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Valmora ${VERSION} Setup"
VIAddVersionKey "LegalCopyright" "Valmora developers"

!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\valmora.exe"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Spanish"

Section "Valmora" program
  SectionIn RO
  SetOutPath "$INSTDIR"
  File /r /x valmora "${FOLDER}/*"
  ; The data folder's defaults go in only where the user has none yet.
  SetOverwrite off
  File /r "${FOLDER}/valmora"
  ; The translation template and the toolkit's own translations belong to the program.
  SetOverwrite on
  SetOutPath "$INSTDIR\valmora\sys\i18n"
  File "${FOLDER}/valmora/sys/i18n/valmora.pot"
  File "${FOLDER}/valmora/sys/i18n/qtbase_*.qm"

  CreateShortcut "$SMPROGRAMS\Valmora.lnk" "$INSTDIR\valmora.exe"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Valmora"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Valmora developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\valmora.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The program registers itself, as its own switch does from the command line.
Section "$(register_file_types)" file_types
  ExecWait '"$INSTDIR\valmora.exe" -RegisterFileAssociation'
SectionEnd

Section "un.Valmora" un_program
  SectionIn RO
  Delete "$SMPROGRAMS\Valmora.lnk"
  Delete "$INSTDIR\*.exe"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\README.md"
  RMDir /r "$INSTDIR\platforms"
  RMDir /r "$INSTDIR\styles"
  RMDir /r "$INSTDIR\licenses"
  ; The shipped data goes; the user's records, settings and remembered choices stay.
  RMDir /r "$INSTDIR\valmora\sys\emulators"
  RMDir /r "$INSTDIR\valmora\sys\i18n"
  RMDir /r "$INSTDIR\valmora\sys\skins"
  RMDir /r "$INSTDIR\valmora\logs"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.$(remove_records)" un_records
  RMDir /r "$INSTDIR\valmora"
SectionEnd

; Folders left empty go last, whichever sections ran.
Section "-un.empty folders"
  RMDir "$INSTDIR\valmora\sys"
  RMDir "$INSTDIR\valmora"
  RMDir "$INSTDIR"
SectionEnd

LangString register_file_types ${LANG_ENGLISH} "Open game files and app packages with Valmora"
LangString register_file_types ${LANG_SPANISH} "Abrir los juegos y los paquetes de apps con Valmora"
LangString remove_records ${LANG_ENGLISH} "Also remove your apps, systems and settings"
LangString remove_records ${LANG_SPANISH} "Eliminar también tus apps, sistemas y ajustes"
