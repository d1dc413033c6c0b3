; SPDX-License-Identifier: GPL-3.0-or-later
; SPDX-FileCopyrightText: © 2026 Orvane Software
; Tavimo's Windows installer, made by installer.sh with Debian's makensis:
; a per-user install (no administrator rights) into
; %LOCALAPPDATA%\Programs\Tavimo, a Start-menu shortcut, and an uninstaller
; registered for the user. A newer installer first runs the installed
; uninstaller silently, then installs: an upgrade in place. /S is silent.
; Defined by the caller: VERSION, DIST (the dist folder), OUTFILE, PUBLISHER,
; and for the file's own parts ICON (the program's .ico), VIVERSION (VERSION
; as four numbers), COPYRIGHT, and SIGN (sign.sh's command line, without the
; file) when the uninstaller is to be signed.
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

; The installer's and the uninstaller's file icon (and their windows'): the program's.
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!include "MUI2.nsh"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "French"

; What Explorer shows in Properties > Details, for the installer and the
; uninstaller NSIS writes from it.
VIProductVersion "${VIVERSION}"
VIFileVersion "${VIVERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Tavimo"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Tavimo Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
; The uninstaller is written at build time and packed into the installer:
; signed before it is packed.
!ifdef SIGN
  !uninstfinalize `${SIGN} "%1"` = 0
!endif

Section "Tavimo"
  SetShellVarContext current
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
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tavimo.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Tavimo.lnk"
  ; Only what the installer put there (listed at build time), never the folder's other files.
  !include "${FILELIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
