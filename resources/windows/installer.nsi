; The Windows installer of Dravik, made by tools/windows with Debian's makensis:
;   makensis -DVERSION=<version> -DYEAR=<the copyright's year> -DSOURCE=<the unpacked zip's
;            folder> -DFILES=<files.nsh> -DOUTFILE=<setup.exe> installer.nsi
; It installs for the current user alone (no administrator needed) in
; %LOCALAPPDATA%\Programs\Dravik, with a Start-menu entry showing the game's icon and an
; uninstaller listed in the system's Apps list. FILES, which tools/windows-file-lists writes from
; the same folder, lists every file: the installer puts those there and the uninstaller removes
; those alone, so whatever else the player keeps in the folder stays.
Unicode true
; A 64-bit installer for a 64-bit program (and for wine without its 32-bit half).
Target amd64-unicode
SetCompressor /SOLID lzma
; A file that cannot be written stops the installation: never a game of two versions.
AllowSkipFiles off

!include MUI2.nsh
!include LogicLib.nsh

!define APPKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Dravik"
; The game holds this mutex while it runs (Local\Dravik-<its window class>).
!define RUNNING_MUTEX "Local\Dravik-Dravik"
!define RUNNING_TEXT "Dravik is running. Close the game, then choose Retry; Cancel changes nothing."
!define SYNCHRONIZE 0x00100000
!define FILE_ATTRIBUTE_REPARSE_POINT 0x400

Name "Dravik"
Caption "Dravik ${VERSION} Setup"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Dravik"
InstallDirRegKey HKCU "${APPKEY}" "InstallLocation"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Dravik"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Dravik ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "The Dravik authors"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) ${YEAR} The Dravik authors"
VIAddVersionKey /LANG=1033 "OriginalFilename" "Dravik-${VERSION}-windows-x64-setup.exe"

!define MUI_ICON "${SOURCE}\..\dravik.ico"
!define MUI_UNICON "${SOURCE}\..\dravik.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\dravik.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Run Dravik"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${SOURCE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

!include "${FILES}"

; While Dravik runs its files cannot be replaced or removed: the player is asked to close it,
; and Cancel (the answer of a silent run) leaves everything as it was.
!macro WAIT_FOR_THE_GAME un
Function ${un}WaitForTheGame
  Push $0
  retry:
  System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${RUNNING_MUTEX}") p .r0'
  ${If} $0 P<> 0
    System::Call 'kernel32::CloseHandle(p r0)'
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${RUNNING_TEXT}" /SD IDCANCEL IDRETRY retry
    Pop $0
    SetErrorLevel 2
    Quit
  ${EndIf}
  Pop $0
FunctionEnd
!macroend
!insertmacro WAIT_FOR_THE_GAME ""
!insertmacro WAIT_FOR_THE_GAME "un."

; Pops a path; pushes 1 when it is a file or folder of its own (not a link or junction), else 0.
!macro IS_PLAIN un
Function ${un}IsPlain
  Exch $0
  System::Call 'kernel32::GetFileAttributesW(w r0) i .r0'
  ${If} $0 = -1
    StrCpy $0 0
  ${Else}
    IntOp $0 $0 & ${FILE_ATTRIBUTE_REPARSE_POINT}
    ${If} $0 = 0
      StrCpy $0 1
    ${Else}
      StrCpy $0 0
    ${EndIf}
  ${EndIf}
  Exch $0
FunctionEnd
!macroend
!insertmacro IS_PLAIN "un."

; Pops a path and deletes the file there unless it is a link.
Function un.RemoveFile
  Exch $1
  Push $1
  Call un.IsPlain
  Exch $0
  ${If} $0 = 1
    Delete $1
  ${EndIf}
  Pop $0
  Pop $1
FunctionEnd

; Pops a folder and removes it with everything in it, but never goes into a link or junction
; and leaves any it meets (and so the folders that hold one).
Function un.RemoveTree
  Exch $R0
  Push $R1
  Push $R2
  Push $0
  Push $R0
  Call un.IsPlain
  Pop $0
  ${If} $0 = 1
    FindFirst $R1 $R2 "$R0\*"
    ${DoWhile} $R2 != ""
      ${If} $R2 != "."
      ${AndIf} $R2 != ".."
        System::Call 'kernel32::GetFileAttributesW(w "$R0\$R2") i .r0'
        ${If} $0 <> -1
          IntOp $0 $0 & ${FILE_ATTRIBUTE_REPARSE_POINT}
          ${If} $0 = 0
            ${If} ${FileExists} "$R0\$R2\*.*"
              Push "$R0\$R2"
              Call un.RemoveTree
            ${Else}
              Delete "$R0\$R2"
            ${EndIf}
          ${EndIf}
        ${EndIf}
      ${EndIf}
      FindNext $R1 $R2
    ${Loop}
    FindClose $R1
    RMDir "$R0"
  ${EndIf}
  Pop $0
  Pop $R2
  Pop $R1
  Pop $R0
FunctionEnd

Function .onInit
  Call WaitForTheGame
FunctionEnd

Function un.onInit
  Call un.WaitForTheGame
FunctionEnd

Section "Dravik" SectionGame
  SetShellVarContext current
  ; Asked again: the game may have started while the pages were shown.
  Call WaitForTheGame
  !insertmacro DRAVIK_INSTALL_FILES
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
  ; In KiB, as the Apps list shows it: the files above, which makensis counted.
  SectionGetSize ${SectionGame} $0
  WriteRegDWORD HKCU "${APPKEY}" "EstimatedSize" $0
SectionEnd

; The program's files, the help copy and the font cache the game made under
; %LOCALAPPDATA%\Dravik; the saved game in %APPDATA%\Dravik is the player's and stays. Nothing
; but the files listed is deleted, no folder that still holds anything is removed, and no link
; or junction is followed.
Section "Uninstall"
  SetShellVarContext current
  Call un.WaitForTheGame
  Delete "$SMPROGRAMS\Dravik.lnk"
  !insertmacro DRAVIK_REMOVE_FILES
  Push "$INSTDIR\uninstall.exe"
  Call un.RemoveFile
  Push "$INSTDIR"
  Call un.IsPlain
  Pop $0
  ${If} $0 = 1
    RMDir "$INSTDIR"
  ${EndIf}
  ; The game's own folders there hold only what it made (the help copy, the font cache).
  Push "$LOCALAPPDATA\Dravik"
  Call un.IsPlain
  Pop $0
  ${If} $0 = 1
    Push "$LOCALAPPDATA\Dravik\help"
    Call un.RemoveTree
    Push "$LOCALAPPDATA\Dravik\fontconfig"
    Call un.RemoveTree
    RMDir "$LOCALAPPDATA\Dravik"
  ${EndIf}
  DeleteRegKey HKCU "${APPKEY}"
SectionEnd
