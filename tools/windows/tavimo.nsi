; SPDX-License-Identifier: GPL-3.0-or-later
; SPDX-FileCopyrightText: © 2026 Orvane Software
; Tavimo's Windows installer, made by installer.sh with Debian's makensis:
; a per-user install (no administrator rights) into
; %LOCALAPPDATA%\Programs\Tavimo, a Start-menu shortcut, and an uninstaller
; registered for the user. A newer installer first runs the installed
; uninstaller silently, then installs: an upgrade in place. /S is silent.
; Defined by the caller: VERSION, DIST (the dist folder), OUTFILE, PUBLISHER,
; APPID (the application id, which names the mutex a running Tavimo holds).
Unicode true
; A 64-bit installer: Wine and Windows run it without a 32-bit layer.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
Name "Tavimo"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tavimo"
InstallDirRegKey HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavimo" "InstallLocation"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavimo"

!include "MUI2.nsh"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The finish page offers to start Tavimo, checked: an update started from the
; program ends with the new version running. The installer runs as the user
; (RequestExecutionLevel user), and so does what it starts.
!define MUI_FINISHPAGE_RUN "$INSTDIR\tavimo.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "French"

; --- Waiting for a running Tavimo ----------------------------------------------
; Windows keeps a running program's files from being removed or replaced, so
; the installer and the uninstaller touch nothing while a Tavimo of this user
; runs. Each running Tavimo holds a mutex named after the application id in
; the session's namespace (platform/desktop/RunningMark_win.cpp); it is gone
; once every one has ended. It is polled for WAIT_SECONDS, then the user is
; asked to close Tavimo (Retry or Cancel); Cancel, or the end of the wait in
; silent mode, ends with exit code 2, the installed version untouched.
; /WAIT=n waits n seconds instead: for tests.
!include "FileFunc.nsh"
!define RUNNING_MUTEX "Local\${APPID}.running"
!define WAIT_SECONDS 30
LangString WaitingForTavimo ${LANG_ENGLISH} "Waiting for Tavimo to close..."
LangString WaitingForTavimo ${LANG_GERMAN} "Warten, bis Tavimo beendet ist..."
LangString WaitingForTavimo ${LANG_FRENCH} "En attente de la fermeture de Tavimo..."
LangString TavimoRunning ${LANG_ENGLISH} "Tavimo is still running. Close Tavimo, then choose Retry."
LangString TavimoRunning ${LANG_GERMAN} "Tavimo läuft noch. Beenden Sie Tavimo und wählen Sie dann Wiederholen."
LangString TavimoRunning ${LANG_FRENCH} "Tavimo est toujours en cours d'exécution. Fermez Tavimo, puis choisissez Recommencer."
!macro WAIT_FOR_TAVIMO un
Function ${un}WaitForTavimo
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/WAIT=" $R1
  IfErrors 0 +2
    StrCpy $R1 ${WAIT_SECONDS}
  ; Polls every 250 ms.
  IntOp $R1 $R1 * 4
  StrCpy $R2 0
  poll:
    ; SYNCHRONIZE access. A mutex this user may not open (a Tavimo started
    ; as administrator) runs too: ERROR_ACCESS_DENIED.
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .R3 ?e'
    Pop $R4
    StrCmp $R3 0 0 running
    StrCmp $R4 5 running done
  running:
    StrCmp $R3 0 +2
      System::Call 'kernel32::CloseHandle(p R3)'
    StrCmp $R2 0 0 +2
      DetailPrint "$(WaitingForTavimo)"
    IntCmp $R2 $R1 ask
    IntOp $R2 $R2 + 1
    Sleep 250
    Goto poll
  ask:
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(TavimoRunning)" /SD IDCANCEL IDCANCEL give_up
    StrCpy $R2 0
    Goto poll
  give_up:
    SetErrorLevel 2
    Quit
  done:
FunctionEnd
!macroend
!insertmacro WAIT_FOR_TAVIMO ""
!insertmacro WAIT_FOR_TAVIMO "un."
; ------------------------------------------------------------------------------

Section "Tavimo"
  SetShellVarContext current
  Call WaitForTavimo
  ; An installed version goes first, by its own uninstaller (which stays
  ; where it is with _?=, and is removed afterwards).
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "UninstallString"
  ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  StrCmp $0 "" fresh
    ExecWait '$0 /S _?=$1'
    Delete "$1\uninstall.exe"
    RMDir "$1"
  fresh:
  SetOutPath "$INSTDIR"
  File /r "${DIST}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Tavimo.lnk" "$INSTDIR\tavimo.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tavimo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tavimo.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Call un.WaitForTavimo
  Delete "$SMPROGRAMS\Tavimo.lnk"
  ; Only what the installer put there (listed at build time), never the folder's other files.
  !include "${FILELIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
