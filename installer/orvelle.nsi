; Orvelle's setup for Windows, in German: a per-user installation that needs no administrator
; rights, with Start-menu entries, an entry in the list of installed programs and an uninstaller.
; Built by installer/make_packages.sh (the CMake target "packages", scripts/package.sh):
;   makensis -DVERSION=1.0.22 -DPROGRAM=<orvelle.exe> -DCOMPANION=<orvelle-abgleich.exe>
;            -DHELP_DIR=<help> -DOUT_FILE=<setup.exe> orvelle.nsi
; Saved as UTF-8 with a byte order mark, so makensis reads the umlauts right on any system.

!macro REQUIRE_DEFINE name
  !ifndef ${name}
    !error "${name} is not defined: makensis -DVERSION=... -DPROGRAM=... -DHELP_DIR=... -DOUT_FILE=... orvelle.nsi"
  !endif
!macroend
!insertmacro REQUIRE_DEFINE VERSION
!insertmacro REQUIRE_DEFINE PROGRAM
!insertmacro REQUIRE_DEFINE COMPANION
!insertmacro REQUIRE_DEFINE HELP_DIR
!insertmacro REQUIRE_DEFINE OUT_FILE

; orvelle.exe is a 64-bit program; a 64-bit setup sees the same folders and registry as it does.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!define PRODUCT "Orvelle"
!define MAKER "Tamsel Software"
!define EXE "orvelle.exe"
!define UNINSTALLER "uninstall.exe"
; The companion that checks the watched pages: its program, the class of its notification-area
; window (src/abgleich), its own Run value and its data folder.
!define COMPANION_NAME "Orvelle-Abgleich"
!define COMPANION_EXE "orvelle-abgleich.exe"
!define COMPANION_WINDOW_CLASS "OrvelleAbgleichTray"
; The window classes of Orvelle's main window and of its About dialog (src/app, src/env).
!define MAIN_WINDOW_CLASS "OrvelleMainWindow"
!define INFO_WINDOW_CLASS "OrvelleInfoForm"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define MAKER_KEY "Software\${MAKER}"
!define SETTINGS_KEY "${MAKER_KEY}\${PRODUCT}"
!define START_MENU_FOLDER "$SMPROGRAMS\${PRODUCT}"
!define SYNCHRONIZE 0x00100000
!define WAIT_OBJECT_0 0

Name "${PRODUCT}"
OutFile "${OUT_FILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WinMessages.nsh"

!define MUI_ICON "${__FILEDIR__}\..\res\orvelle.ico"
!define MUI_UNICON "${__FILEDIR__}\..\res\orvelle.ico"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The last page offers both, ticked: to start Orvelle now, and to let the companion check the
; pages in the background from now on and at every log-on. A silent setup (/S) shows no page: it
; writes the companion's Run value, as the ticked box would, and starts nothing (an unattended
; install has no user waiting, and a test or a deployment tool wants no program left running);
; the companion then starts at the next log-on, or with Orvelle.
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!define MUI_FINISHPAGE_RUN_TEXT "${PRODUCT} jetzt starten"
!define MUI_FINISHPAGE_SHOWREADME ""
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Seiten im Hintergrund prüfen (${COMPANION_NAME} mit Windows starten)"
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION CheckPagesInBackground
!define MUI_PAGE_CUSTOMFUNCTION_SHOW WrapFinishPageBoxes
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "${MAKER}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "${MAKER}"

; Ends every running Orvelle of this session the way Windows ends a program at log-off or the
; task manager does: a WM_CLOSE to its main window, on which Orvelle runs its shut-down (window
; position stored, icon removed) and ends. An open About dialog would keep the process alive, so
; it is asked to close as well. Then waits for the process to end; one that does not end leaves
; the choice to try again or to stop (silently: stop).
!macro CLOSE_RUNNING_ORVELLE un
Function ${un}CloseRunningOrvelle
  another:
    FindWindow $0 "${MAIN_WINDOW_CLASS}"
    ${If} $0 = 0
      Return
    ${EndIf}
    DetailPrint "${PRODUCT} wird beendet ..."
    System::Call "user32::GetWindowThreadProcessId(p r0, *i .r1) i"
    System::Call "kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i r1) p .r2"
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
    StrCpy $3 0
    info:
      FindWindow $3 "${INFO_WINDOW_CLASS}" "" 0 $3
      ${If} $3 <> 0
        System::Call "user32::GetWindowThreadProcessId(p r3, *i .r4) i"
        ${If} $4 = $1
          SendMessage $3 ${WM_CLOSE} 0 0 /TIMEOUT=5000
          StrCpy $3 0
        ${EndIf}
        Goto info
      ${EndIf}
    System::Call "kernel32::WaitForSingleObject(p r2, i 15000) i .r5"
    System::Call "kernel32::CloseHandle(p r2)"
    ${If} $5 = ${WAIT_OBJECT_0}
      Goto another
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "${PRODUCT} lässt sich nicht beenden.$\r$\n$\r$\nBitte beenden Sie ${PRODUCT} mit „Ende“ und wählen Sie dann „Wiederholen“." \
      /SD IDCANCEL IDRETRY another
    Abort "${PRODUCT} läuft noch."
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_ORVELLE ""
!insertmacro CLOSE_RUNNING_ORVELLE "un."

; Ends a running companion the same way: a WM_CLOSE to its notification-area window, on which it
; removes its icon and ends.
!macro CLOSE_RUNNING_COMPANION un
Function ${un}CloseRunningCompanion
  another:
    FindWindow $0 "${COMPANION_WINDOW_CLASS}"
    ${If} $0 = 0
      Return
    ${EndIf}
    DetailPrint "${COMPANION_NAME} wird beendet ..."
    System::Call "user32::GetWindowThreadProcessId(p r0, *i .r1) i"
    System::Call "kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i r1) p .r2"
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
    System::Call "kernel32::WaitForSingleObject(p r2, i 15000) i .r5"
    System::Call "kernel32::CloseHandle(p r2)"
    ${If} $5 = ${WAIT_OBJECT_0}
      Goto another
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "${COMPANION_NAME} lässt sich nicht beenden.$\r$\n$\r$\nBitte beenden Sie es über sein Symbol mit „Beenden“ und wählen Sie dann „Wiederholen“." \
      /SD IDCANCEL IDRETRY another
    Abort "${COMPANION_NAME} läuft noch."
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_COMPANION ""
!insertmacro CLOSE_RUNNING_COMPANION "un."

; The four Start-menu entries the setup makes, in the given folder.
!macro DELETE_START_MENU_ENTRIES folder
  Delete "${folder}\${PRODUCT}.lnk"
  Delete "${folder}\${PRODUCT} Hilfe.lnk"
  Delete "${folder}\Seiten jetzt prüfen.lnk"
  Delete "${folder}\${COMPANION_NAME}.lnk"
!macroend

; The companion's own Run value, written exactly as its menu item "Mit Windows starten" writes
; it: the program's full path, quoted (an unquoted path with blanks would let Windows try
; shorter paths first), in its long form as the running program knows it.
Function SetCompanionRunValue
  StrCpy $0 "$INSTDIR\${COMPANION_EXE}"
  System::Call "kernel32::GetLongPathNameW(w r0, w .r1, i ${NSIS_MAX_STRLEN}) i .r2"
  ${If} $2 = 0
    StrCpy $1 $0
  ${EndIf}
  WriteRegStr HKCU "${RUN_KEY}" "${COMPANION_NAME}" '"$1"'
FunctionEnd

; The last page's second box: check the pages from now on, and at every log-on. One companion
; runs per user; a second start (Orvelle, ticked as well, may have started one) ends at once.
Function CheckPagesInBackground
  Call SetCompanionRunValue
  Exec '"$INSTDIR\${COMPANION_EXE}"'
FunctionEnd

; The page's check boxes are one line high, and the second one's text is longer than the box is
; wide: it wraps onto a second line, for which the box is made twice as high.
Function WrapFinishPageBoxes
  ${NSD_AddStyle} $mui.FinishPage.ShowReadme ${BS_MULTILINE}
  System::Call "*(i 0, i 0, i 0, i 0) p .r1"
  System::Call "user32::GetWindowRect(p $mui.FinishPage.ShowReadme, p r1) i"
  System::Call "user32::MapWindowPoints(p 0, p $mui.FinishPage, p r1, i 2) i"
  System::Call "*$1(i .r2, i .r3, i .r4, i .r5)"
  System::Free $1
  IntOp $4 $4 - $2
  IntOp $5 $5 - $3
  IntOp $5 $5 * 2
  ; SWP_NOZORDER | SWP_NOACTIVATE
  System::Call "user32::SetWindowPos(p $mui.FinishPage.ShowReadme, p 0, i r2, i r3, i r4, i r5, i 0x14) i"
FunctionEnd

Section "${PRODUCT}"
  SectionIn RO
  SetShellVarContext current
  Call CloseRunningOrvelle
  Call CloseRunningCompanion

  SetOutPath "$INSTDIR"
  File "/oname=${EXE}" "${PROGRAM}"
  File "/oname=${COMPANION_EXE}" "${COMPANION}"
  SetOutPath "$INSTDIR\hilfe"
  File /r "${HELP_DIR}\*.*"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  ; An earlier setup put the entries straight into the Start menu: they move into the folder.
  !insertmacro DELETE_START_MENU_ENTRIES "$SMPROGRAMS"
  CreateDirectory "${START_MENU_FOLDER}"
  CreateShortcut "${START_MENU_FOLDER}\${PRODUCT}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0 \
    SW_SHOWNORMAL "" "Automatische Webseitenüberwachung"
  CreateShortcut "${START_MENU_FOLDER}\${PRODUCT} Hilfe.lnk" "$INSTDIR\hilfe\index.htm" "" \
    "$INSTDIR\${EXE}" 0 SW_SHOWNORMAL "" "Hilfe zu ${PRODUCT}"
  CreateShortcut "${START_MENU_FOLDER}\Seiten jetzt prüfen.lnk" "$INSTDIR\${COMPANION_EXE}" "/JETZT" \
    "$INSTDIR\${COMPANION_EXE}" 0 SW_SHOWNORMAL "" "Alle Seiten der Überwachungsliste jetzt prüfen"
  CreateShortcut "${START_MENU_FOLDER}\${COMPANION_NAME}.lnk" "$INSTDIR\${COMPANION_EXE}" "" \
    "$INSTDIR\${COMPANION_EXE}" 0 SW_SHOWNORMAL "" "Die Seiten der Überwachungsliste im Hintergrund prüfen"

  ; Silently there is no last page to tick: its default stands (see the finish page above).
  ${If} ${Silent}
    Call SetCompanionRunValue
  ${EndIf}

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${MAKER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Sets $0 to 1 when the Run entry named $R1 starts the program at the path in $R0: quoted, as
; Orvelle and its companion write it, or bare and followed by its arguments.
Function un.RunEntryStarts
  StrCpy $0 0
  ReadRegStr $1 HKCU "${RUN_KEY}" "$R1"
  StrCpy $2 '"$R0"'
  StrLen $3 $2
  StrCpy $4 $1 $3
  ${If} $4 == $2
    StrCpy $0 1
    Return
  ${EndIf}
  StrLen $3 $R0
  StrCpy $4 $1 $3
  StrCpy $5 $1 1 $3
  ${If} $4 == $R0
    ${If} $5 == ""
    ${OrIf} $5 == " "
      StrCpy $0 1
    ${EndIf}
  ${EndIf}
FunctionEnd

; The Run entry named $R1 goes only when it starts this installation's program $R2, under the
; folder's name as given or as its long form; an entry of another copy stays.
Function un.RemoveOwnRunEntry
  StrCpy $R0 "$INSTDIR\$R2"
  Call un.RunEntryStarts
  ${If} $0 <> 1
    System::Call "kernel32::GetLongPathNameW(w R0, w .R0, i ${NSIS_MAX_STRLEN}) i"
    Call un.RunEntryStarts
  ${EndIf}
  ${If} $0 = 1
    DeleteRegValue HKCU "${RUN_KEY}" "$R1"
  ${EndIf}
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  Call un.CloseRunningOrvelle
  Call un.CloseRunningCompanion
  StrCpy $R1 "${PRODUCT}"
  StrCpy $R2 "${EXE}"
  Call un.RemoveOwnRunEntry
  StrCpy $R1 "${COMPANION_NAME}"
  StrCpy $R2 "${COMPANION_EXE}"
  Call un.RemoveOwnRunEntry

  Delete "$INSTDIR\${EXE}"
  Delete "$INSTDIR\${COMPANION_EXE}"
  RMDir /r "$INSTDIR\hilfe"
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only when empty: the folder may have been one the user keeps other files in.
  RMDir "$INSTDIR"

  !insertmacro DELETE_START_MENU_ENTRIES "${START_MENU_FOLDER}"
  ; Only when empty: an entry the user added there stays.
  RMDir "${START_MENU_FOLDER}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  ; The watch list and the settings stay unless the user asks otherwise (always when silent):
  ; a later installation finds them again.
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
    "Sollen auch Ihre Überwachungsliste und Ihre Einstellungen für ${PRODUCT} gelöscht werden, mit den abgerufenen Seiten von ${COMPANION_NAME}?$\r$\n$\r$\nMit „Nein“ bleiben sie für eine spätere Installation erhalten." \
    /SD IDNO IDNO keep
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  RMDir /r "$LOCALAPPDATA\${MAKER}\${PRODUCT}\Abgleich"
  RMDir "$LOCALAPPDATA\${MAKER}\${PRODUCT}"
  RMDir "$LOCALAPPDATA\${MAKER}"
  DeleteRegKey /ifempty HKCU "${MAKER_KEY}"
  keep:
SectionEnd
