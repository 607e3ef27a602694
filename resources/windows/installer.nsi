; The Windows installer of Dravik, made by tools/windows with Debian's makensis:
;   makensis -DVERSION=<version> -DSOURCE=<the unpacked zip's folder> -DOUTFILE=<setup.exe>
; It installs for the current user alone (no administrator needed) in
; %LOCALAPPDATA%\Programs\Dravik, with a Start-menu entry showing the game's icon and an
; uninstaller listed in the system's Apps list.
Unicode true
; A 64-bit installer for a 64-bit program (and for wine without its 32-bit half).
Target amd64-unicode
SetCompressor /SOLID lzma

!define APPKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Dravik"

Name "Dravik"
Caption "Dravik ${VERSION} Setup"
OutFile "${OUTFILE}"
Icon "${SOURCE}\..\dravik.ico"
UninstallIcon "${SOURCE}\..\dravik.ico"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Dravik"
InstallDirRegKey HKCU "${APPKEY}" "InstallLocation"
LicenseData "${SOURCE}\LICENSE.txt"

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Dravik"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${SOURCE}\dravik.exe"
  File "${SOURCE}\README.txt"
  File "${SOURCE}\LICENSE.txt"
  SetOutPath "$INSTDIR\data"
  File /r "${SOURCE}\data\*"
  SetOutPath "$INSTDIR\fonts"
  File /r "${SOURCE}\fonts\*"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Dravik.lnk" "$INSTDIR\dravik.exe" "" "$INSTDIR\dravik.exe" 0
  WriteRegStr HKCU "${APPKEY}" "DisplayName" "Dravik"
  WriteRegStr HKCU "${APPKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${APPKEY}" "Publisher" "The Dravik authors"
  WriteRegStr HKCU "${APPKEY}" "DisplayIcon" "$INSTDIR\dravik.exe"
  WriteRegStr HKCU "${APPKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${APPKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${APPKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${APPKEY}" "NoModify" 1
  WriteRegDWORD HKCU "${APPKEY}" "NoRepair" 1
SectionEnd

; The program's files only: the saved game in %APPDATA%\Dravik is the player's and stays.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Dravik.lnk"
  Delete "$INSTDIR\dravik.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  RMDir /r "$INSTDIR\data"
  RMDir /r "$INSTDIR\fonts"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${APPKEY}"
SectionEnd
