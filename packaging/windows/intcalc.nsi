; The intcalc installer for 64-bit Windows: its pages in Korean, its refusals in Korean with English,
; its version information in English. The build defines:
;   VERSION   the project's version (project() in CMakeLists.txt)
;   PROGRAM   intcalc.exe          README   README.txt (for Windows users)
;   LICENSE   LICENSE.txt          ICON     intcalc.ico
;   PATH_ENTRY  path-entry.exe, which puts a folder on PATH and takes it off at any length
;   OUTFILE   the installer to write
; It installs into Program Files\intcalc (the program in bin\, which goes on PATH), adds two
; Start menu entries, and registers an uninstaller that takes exactly that away again.
;
; It never harms what it did not make:
; - A folder that holds anything, and is not where intcalc is installed, is refused: a user's
;   README.txt there is never overwritten, nor deleted by the uninstaller.
; - One install at a time: while intcalc is installed, it installs again only into that folder
;   (the folder page is skipped, and a silent install into another is refused).
; - While intcalc.exe runs, it cannot be replaced or removed: the installer and the uninstaller
;   ask to retry or cancel before they change anything (a silent run cancels, with status 2).
; - PATH: path-entry adds the bin folder only where no entry names it yet, and the uninstall entry
;   records it (PathEntry), so that the uninstaller takes off that one entry and no other.
; A refusal ends a silent run with status 2 and a line on standard output, where the caller
; keeps one.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
; No file times in the installer: two builds give the same bytes.
SetDateSave off
; A file that cannot be written stops the install; it is never skipped.
AllowSkipFiles off

Name "intcalc ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\intcalc"
BrandingText "intcalc ${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\intcalc"
!define START_MENU "$SMPROGRAMS\intcalc"
!define README_LINK "intcalc 읽어보기.lnk"

InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipFolderWhenInstalled
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckChosenFolder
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
; Uninstall.exe is written from this installer's own stub, its version information included, and
; a check of the whole file guards it: one description has to serve both, as an elevation
; prompt shows it.
VIAddVersionKey /LANG=${LANG_KOREAN} "FileDescription" "intcalc ${VERSION} 설치 및 제거 프로그램"
VIAddVersionKey /LANG=${LANG_KOREAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_KOREAN} "ProductVersion" "${VERSION}"

Var installed ; where intcalc is installed already, or "" when it is not

; Says why the run cannot go on, and ends it with status 2, having changed nothing: a message
; box, or in a silent run a line on standard output (the message box answers itself there).
!macro REFUSE un text
    Push "${text}"
    Call ${un}Refuse
!macroend

!macro DEFINE_REFUSE un
    Function ${un}Refuse
        Exch $0
        MessageBox MB_ICONSTOP|MB_OK "$0" /SD IDOK
        System::Call 'kernel32::GetStdHandle(i -11) p .r1'
        ${If} $1 P<> 0
        ${AndIf} $1 P<> -1
            ; The line in UTF-8.
            StrCpy $0 "intcalc: $0$\r$\n"
            System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r0, i -1, p 0, i 0, p 0, p 0) i .r2'
            System::Alloc $2
            Pop $4
            System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r0, i -1, p r4, i r2, p 0, p 0)'
            IntOp $2 $2 - 1 ; without the final NUL
            System::Call 'kernel32::WriteFile(p r1, p r4, i r2, *i .r3, p 0)'
            System::Free $4
        ${EndIf}
        SetErrorLevel 2
        Quit
    FunctionEnd
!macroend
!insertmacro DEFINE_REFUSE ""
!insertmacro DEFINE_REFUSE "un."

; Waits until $INSTDIR\bin\intcalc.exe can be replaced or removed: Windows keeps a running
; program's file open against writing. The user closes intcalc and retries, or cancels.
!macro DEFINE_AWAIT_PROGRAM un
    Function ${un}AwaitProgram
        ${Do}
            ${IfNot} ${FileExists} "$INSTDIR\bin\intcalc.exe"
                Return
            ${EndIf}
            ClearErrors
            FileOpen $0 "$INSTDIR\bin\intcalc.exe" a
            ${IfNot} ${Errors}
                FileClose $0
                Return
            ${EndIf}
            MessageBox MB_ICONEXCLAMATION|MB_RETRYCANCEL \
                "intcalc가 실행 중이라 바꿀 수 없습니다. intcalc 창을 모두 닫고 '다시 시도'를 누르세요." \
                /SD IDCANCEL IDRETRY again
            !insertmacro REFUSE "${un}" "intcalc가 실행 중이라 아무것도 바꾸지 않았습니다. (intcalc.exe is running: nothing was changed.)"
            again:
        ${Loop}
    FunctionEnd
!macroend
!insertmacro DEFINE_AWAIT_PROGRAM ""
!insertmacro DEFINE_AWAIT_PROGRAM "un."

; Sets $0 to "1" when $INSTDIR exists and holds anything, else to "0".
Function FolderHoldsFiles
    StrCpy $0 "0"
    FindFirst $1 $2 "$INSTDIR\*.*"
    ${DoWhile} $2 != ""
        ${If} $2 != "."
        ${AndIf} $2 != ".."
            StrCpy $0 "1"
            ${Break}
        ${EndIf}
        FindNext $1 $2
    ${Loop}
    FindClose $1
FunctionEnd

; Sets $0 to a reason why $INSTDIR cannot take intcalc, or to "" when it can.
Function JudgeFolder
    StrCpy $0 ""
    ${If} $installed != ""
    ${AndIf} $INSTDIR != $installed ; NSIS compares strings without regard to case
        StrCpy $0 "intcalc가 이미 $installed에 설치되어 있습니다. 그 폴더에 다시 설치하거나, 먼저 제거하세요. (intcalc is installed in $installed.)"
        Return
    ${EndIf}
    ; A ";" would split the folder in two on PATH, and a '"' cannot stand in a PATH entry.
    StrLen $2 $INSTDIR
    ${For} $3 0 $2
        StrCpy $1 $INSTDIR 1 $3
        ${If} $1 == ";"
        ${OrIf} $1 == '"'
            ${Break}
        ${EndIf}
    ${Next}
    ${If} $3 < $2
        StrCpy $0 "폴더 이름에 ; 나 $\" 가 있으면 PATH에 넣을 수 없습니다. 다른 폴더를 고르세요. (A folder name with ; or $\" cannot go on PATH.)"
        Return
    ${EndIf}
    ${If} $installed == ""
        Call FolderHoldsFiles
        ${If} $0 == "1"
            StrCpy $0 "$INSTDIR에 이미 다른 파일이 있습니다. 비어 있는 폴더나 새 폴더를 고르세요. (The folder holds files that intcalc did not install.)"
            Return
        ${EndIf}
        StrCpy $0 ""
    ${EndIf}
FunctionEnd

Function .onInit
    SetRegView 64
    SetShellVarContext all
    ; An install counts while its uninstaller is there; one whose folder was deleted by hand is
    ; gone, and only its PATH entry may be left (the install takes it off).
    ReadRegStr $installed HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${IfNot} ${FileExists} "$installed\Uninstall.exe"
        StrCpy $installed ""
    ${EndIf}
    ; Judged at once when silent (the folder of /D= or the default) or when intcalc is installed (its
    ; folder); otherwise the folder page judges the one chosen.
    ${If} ${Silent}
    ${OrIf} $installed != ""
        Call JudgeFolder
        ${If} $0 != ""
            !insertmacro REFUSE "" "$0"
        ${EndIf}
    ${EndIf}
FunctionEnd

Function SkipFolderWhenInstalled
    ${If} $installed != ""
        Abort
    ${EndIf}
FunctionEnd

Function CheckChosenFolder
    Call JudgeFolder
    ${If} $0 != ""
        MessageBox MB_ICONEXCLAMATION|MB_OK "$0"
        Abort ; back to the folder page
    ${EndIf}
FunctionEnd

; $0: the PATH entry that intcalc added and must take off again, or "".
Function un.RecordedPathEntry
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "PathEntry"
FunctionEnd

; Runs path-entry (COMMAND FOLDER) hidden; leaves its exit status in $0.
!macro PATH_ENTRY command folder
    nsExec::Exec '"$PLUGINSDIR\path-entry.exe" ${command} "${folder}"'
    Pop $0
!macroend

!macro EXTRACT_PATH_ENTRY
    InitPluginsDir
    SetOutPath "$PLUGINSDIR"
    File "/oname=path-entry.exe" "${PATH_ENTRY}"
!macroend

Section
    Call AwaitProgram
    !insertmacro EXTRACT_PATH_ENTRY
    ; The entry an earlier install added, to keep if it names this folder, or to take off if it
    ; names one whose install was deleted by hand.
    ReadRegStr $5 HKLM "${UNINSTALL_KEY}" "PathEntry"
    ${If} $5 != ""
    ${AndIf} $5 != "$INSTDIR\bin"
        !insertmacro PATH_ENTRY remove "$5"
        StrCpy $5 ""
    ${EndIf}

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

    !insertmacro PATH_ENTRY add "$INSTDIR\bin"
    ${If} $0 == "0"
        StrCpy $5 "$INSTDIR\bin"
    ${ElseIf} $0 != "1"
        DetailPrint "PATH를 바꿀 수 없어 그대로 두었습니다."
        MessageBox MB_ICONINFORMATION|MB_OK "PATH를 바꿀 수 없어 그대로 두었습니다. intcalc는 시작 메뉴의 intcalc로, 또는 명령 창에서 $\"$INSTDIR\bin\intcalc.exe$\"로 실행하세요." /SD IDOK
    ${EndIf}
    ; Recorded only where intcalc added it: an entry that was there before stays on uninstall.
    ${If} $5 != ""
        WriteRegStr HKLM "${UNINSTALL_KEY}" "PathEntry" "$5"
    ${Else}
        DeleteRegValue HKLM "${UNINSTALL_KEY}" "PathEntry"
    ${EndIf}
SectionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

; Exactly what the installer wrote, and the folders it made once they are empty: a file of the
; user's in them stays, and so do they.
Section "Uninstall"
    Call un.AwaitProgram
    !insertmacro EXTRACT_PATH_ENTRY
    Call un.RecordedPathEntry
    ${If} $0 != ""
        !insertmacro PATH_ENTRY remove "$0"
        ${If} $0 == "2"
            DetailPrint "PATH를 바꿀 수 없어 그대로 두었습니다."
        ${EndIf}
    ${EndIf}
    Delete "${START_MENU}\intcalc.lnk"
    Delete "${START_MENU}\${README_LINK}"
    RMDir "${START_MENU}"
    Delete "$INSTDIR\bin\intcalc.exe"
    RMDir "$INSTDIR\bin"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\Uninstall.exe"
    SetOutPath "$TEMP" ; the install folder is no one's current folder any more
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
