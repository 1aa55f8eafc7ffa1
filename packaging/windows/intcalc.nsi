; The intcalc installer for 64-bit Windows, in Korean throughout. The build defines:
;   VERSION   the project's version, as 1.0.0
;   PROGRAM   intcalc.exe          README   README.txt (for Windows users)
;   LICENSE   the licence          ICON     intcalc.ico
;   OUTFILE   the installer to write
; It installs into Program Files\intcalc (the program in bin\, which goes on PATH), adds two
; Start menu entries, and registers an uninstaller that takes all of it away again. Installing
; over an installed copy, or over the remains of one whose folder was deleted by hand, leaves one
; working install.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
; No file times in the installer: two builds give the same bytes.
SetDateSave off

Name "intcalc ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\intcalc"
BrandingText "intcalc ${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\intcalc"
!define ENVIRONMENT_KEY "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"
!define START_MENU "$SMPROGRAMS\intcalc"
!define README_LINK "intcalc 읽어보기.lnk"

InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Korean"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_KOREAN} "ProductName" "intcalc"
VIAddVersionKey /LANG=${LANG_KOREAN} "CompanyName" "the intcalc developers"
VIAddVersionKey /LANG=${LANG_KOREAN} "LegalCopyright" "Copyright (c) 2026 the intcalc developers. MIT licence."
VIAddVersionKey /LANG=${LANG_KOREAN} "FileDescription" "intcalc ${VERSION} 설치 프로그램"
VIAddVersionKey /LANG=${LANG_KOREAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_KOREAN} "ProductVersion" "${VERSION}"

; PATH as one string: an NSIS string holds at most ${NSIS_MAX_STRLEN} characters (1024 with
; Debian's makensis), and reading a longer value fails. A PATH that does not fit is never
; written back: cut short, it would break every program on the machine.
;
; Splits $0 (the PATH) at each ";" and leaves in $1 the PATH without any entry that names
; $INSTDIR\bin (compared as Windows compares paths, without regard to case), and in $2 "1" if
; there was such an entry, otherwise "0". Every other entry, empty ones too, stays as it was.
!macro WITHOUT_OUR_ENTRY
    StrCpy $1 ""
    StrCpy $2 "0"
    StrCpy $3 ""  ; the entry being read
    StrCpy $4 0   ; where in $0
    StrCpy $6 "0" ; whether $1 holds an entry yet
    ${Do}
        StrCpy $5 $0 1 $4
        ${If} $5 == ";"
        ${OrIf} $5 == ""
            ${If} $3 == "$INSTDIR\bin"
                StrCpy $2 "1"
            ${ElseIf} $6 == "1"
                StrCpy $1 "$1;$3"
            ${Else}
                StrCpy $1 $3
                StrCpy $6 "1"
            ${EndIf}
            StrCpy $3 ""
        ${Else}
            StrCpy $3 "$3$5"
        ${EndIf}
        IntOp $4 $4 + 1
    ${LoopUntil} $5 == ""
!macroend

; Reads the system PATH into $0; the error flag is set when it cannot be read whole.
!macro READ_PATH
    ClearErrors
    ReadRegStr $0 HKLM "${ENVIRONMENT_KEY}" "Path"
    StrLen $7 $0
    IntOp $8 ${NSIS_MAX_STRLEN} - 1
    ${If} $7 >= $8
    ${OrIf} $0 == ""
        SetErrors
    ${EndIf}
!macroend

!macro WRITE_PATH
    WriteRegExpandStr HKLM "${ENVIRONMENT_KEY}" "Path" $0
    ; Programs started from now on, Explorer's included, see the new PATH.
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
!macroend

Function AddToPath
    !insertmacro READ_PATH
    ${IfNot} ${Errors}
        !insertmacro WITHOUT_OUR_ENTRY
        ${If} $2 == "1"
            Return ; already there: installed again
        ${EndIf}
        StrLen $7 "$0;$INSTDIR\bin"
        ${If} $7 < $8
            StrCpy $0 "$0;$INSTDIR\bin"
            !insertmacro WRITE_PATH
            Return
        ${EndIf}
    ${EndIf}
    DetailPrint "PATH가 너무 길어 그대로 두었습니다."
    MessageBox MB_ICONINFORMATION|MB_OK "PATH가 너무 길어 그대로 두었습니다. intcalc는 시작 메뉴의 intcalc로, 또는 명령 창에서 $\"$INSTDIR\bin\intcalc.exe$\"로 실행하세요." /SD IDOK
FunctionEnd

Function un.RemoveFromPath
    !insertmacro READ_PATH
    ${If} ${Errors}
        DetailPrint "PATH를 읽을 수 없어 그대로 두었습니다."
        Return
    ${EndIf}
    !insertmacro WITHOUT_OUR_ENTRY
    ${If} $2 == "1"
        StrCpy $0 $1
        !insertmacro WRITE_PATH
    ${EndIf}
FunctionEnd

Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section
    SetOutPath "$INSTDIR\bin"
    File "/oname=intcalc.exe" "${PROGRAM}"
    SetOutPath "$INSTDIR"
    File "/oname=README.txt" "${README}"
    File "/oname=LICENSE.txt" "${LICENSE}"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    ; Started from the Start menu, intcalc has a console of its own, which stays open until
    ; Enter is pressed. The shortcuts start in the install folder.
    CreateDirectory "${START_MENU}"
    CreateShortCut "${START_MENU}\intcalc.lnk" "$INSTDIR\bin\intcalc.exe" "" "$INSTDIR\bin\intcalc.exe" 0 SW_SHOWNORMAL "" "두 정수를 계산합니다"
    CreateShortCut "${START_MENU}\${README_LINK}" "$INSTDIR\README.txt"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "intcalc"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "the intcalc developers"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\intcalc.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\Uninstall.exe$\""
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\Uninstall.exe$\" /S"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0

    Call AddToPath
SectionEnd

Section "Uninstall"
    Call un.RemoveFromPath
    Delete "${START_MENU}\intcalc.lnk"
    Delete "${START_MENU}\${README_LINK}"
    RMDir "${START_MENU}"
    Delete "$INSTDIR\bin\intcalc.exe"
    RMDir "$INSTDIR\bin"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
