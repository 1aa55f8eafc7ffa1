; The intcalc installer for 64-bit Windows: its pages in Korean, its refusals in Korean with English,
; its version information in English. The build defines:
;   VERSION   the project's version (project() in CMakeLists.txt)
;   PROGRAM   intcalc.exe          README   README.txt (for Windows users)
;   LICENSE   LICENSE.txt          ICON     intcalc.ico
;   PATH_ENTRY  path-entry.exe, which puts a folder on PATH and takes it off at any length
;   COPYRIGHT, AUTHORS  LICENSE's copyright line, and the holders it names
;   OUTFILE   the installer to write
; It installs for all users (Program Files\intcalc, the system PATH, HKLM) or only for the user
; who runs it (%LOCALAPPDATA%\Programs\intcalc, the user's PATH, HKCU; no administrator needed):
; the program in bin\, which goes on PATH, two Start menu entries, and an uninstaller that takes
; exactly that away again. /AllUsers or /CurrentUser chooses with /S.
;
; It never harms what it did not make:
; - A folder is refused only where a file the install writes is there already and is not
;   intcalc's: a user's README.txt is never overwritten, nor deleted by the uninstaller. The
;   programs tell whose they are by their version information; a user's notes.txt stays.
; - One install at a time: while intcalc is installed, it installs again only into that folder
;   and for the same users (the pages that choose are skipped, and a silent install elsewhere is
;   refused). An older version over a newer one is refused: going back means uninstalling first.
; - While intcalc.exe runs, it cannot be replaced or removed: the installer and the uninstaller
;   ask to retry or cancel before they change anything (a silent run cancels, with status 2).
; - PATH: path-entry adds the bin folder only where no entry names it yet, and the uninstall entry
;   records it (PathEntry), so that the uninstaller takes off that one entry and no other.
; - Folders: the uninstall entry records the outermost folder the install made (MadeFolder); the
;   uninstaller removes the install folder and its parents up to that one, each once empty.
; A refusal ends a silent run with status 2 and a line on standard output, where the caller
; keeps one; a silent install also says there what it installs over what.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; No file times in the installer: two builds give the same bytes.
SetDateSave off
; A file that cannot be written stops the install; it is never skipped.
AllowSkipFiles off

Name "intcalc ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "intcalc ${VERSION}"
; No InstallDir: $INSTDIR is empty at .onInit unless /D= named a folder.

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\intcalc"
!define START_MENU "$SMPROGRAMS\intcalc"
!define README_LINK "intcalc 읽어보기.lnk"

; Administrators choose all users or only themselves; anyone else installs for themselves,
; with no elevation prompt.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR intcalc
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME InstallLocation
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME InstallLocation
!define MULTIUSER_INSTALLMODE_FUNCTION KeepChosenFolder
; The choice's page in Korean, which NSIS's Korean strings lack.
!define MULTIUSER_TEXT_INSTALLMODE_TITLE "사용자 선택"
!define MULTIUSER_TEXT_INSTALLMODE_SUBTITLE "intcalc를 누가 쓸지 고르세요."
!define MULTIUSER_INNERTEXT_INSTALLMODE_TOP "intcalc를 이 컴퓨터의 모든 사용자가 쓰도록 설치할지, 나만 쓰도록 설치할지 고르세요. 나만 쓸 때는 관리자 권한이 필요 없습니다."
!define MULTIUSER_INNERTEXT_INSTALLMODE_ALLUSERS "모든 사용자 (관리자 권한, Program Files)"
!define MULTIUSER_INNERTEXT_INSTALLMODE_CURRENTUSER "나만 (내 계정의 AppData\Local\Programs)"
!define MULTIUSER_INSTALLMODEPAGE_SHOWUSERNAME
!define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE "모든 사용자용 설치에는 관리자 권한이 필요합니다. (Installing for all users takes administrator rights.)"
!define MULTIUSER_INIT_FUNCTIONQUIT QuitRefused
!define MULTIUSER_INIT_UNFUNCTIONQUIT un.QuitRefused

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include MultiUser.nsh

Var installed          ; where intcalc is installed already, or "" when it is not
Var installed_mode     ; AllUsers or CurrentUser, for that install
Var installed_version  ; its version
Var chosen_folder      ; the folder of /D=, which the choice of users keeps
Var plan               ; what this run installs over what, as the welcome page says it
Var where              ; where intcalc is installed and for whom, for the welcome page, or ""
Var finish_text        ; the finish page's text

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "$plan$\r$\n$\r$\n$where두 정수를 계산하는 intcalc를 설치합니다.$\r$\n$\r$\n$(^ClickNext)"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!define MULTIUSER_PAGE_CUSTOMFUNCTION_PRE SkipWhenInstalled
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenInstalled
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckChosenFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$finish_text"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "README.txt 열기"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$finish_text"
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "Korean"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_KOREAN} "ProductName" "intcalc"
VIAddVersionKey /LANG=${LANG_KOREAN} "CompanyName" "${AUTHORS}"
VIAddVersionKey /LANG=${LANG_KOREAN} "LegalCopyright" "${COPYRIGHT}. MIT licence."
; Uninstall.exe is written from this installer's own stub, its version information included, and
; a check of the whole file guards it: one description has to serve both, as an elevation
; prompt shows it.
VIAddVersionKey /LANG=${LANG_KOREAN} "FileDescription" "intcalc ${VERSION} 설치 및 제거 프로그램"
VIAddVersionKey /LANG=${LANG_KOREAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_KOREAN} "ProductVersion" "${VERSION}"

; Writes a line, "intcalc: TEXT", on standard output, where the caller keeps one: on a console
; as UTF-16 through the console, which shows it at any code page, as intcalc.exe writes; into a
; file or a pipe as UTF-8.
!macro DEFINE_SAY un
    Function ${un}Say
        Exch $0
        Push $1
        Push $2
        Push $3
        Push $4
        System::Call 'kernel32::GetStdHandle(i -11) p .r1'
        ${If} $1 P<> 0
        ${AndIf} $1 P<> -1
            StrCpy $0 "intcalc: $0$\r$\n"
            System::Call 'kernel32::GetConsoleMode(p r1, *i .r2) i .r3'
            ${If} $3 <> 0
                StrLen $2 $0
                System::Call 'kernel32::WriteConsoleW(p r1, w r0, i r2, *i .r3, p 0)'
            ${Else}
                System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r0, i -1, p 0, i 0, p 0, p 0) i .r2'
                System::Alloc $2
                Pop $4
                System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r0, i -1, p r4, i r2, p 0, p 0)'
                IntOp $2 $2 - 1 ; without the final NUL
                System::Call 'kernel32::WriteFile(p r1, p r4, i r2, *i .r3, p 0)'
                System::Free $4
            ${EndIf}
        ${EndIf}
        Pop $4
        Pop $3
        Pop $2
        Pop $1
        Pop $0
    FunctionEnd
!macroend
!insertmacro DEFINE_SAY ""
!insertmacro DEFINE_SAY "un."

; Tells the user TEXT: in a message box with ICON, and on standard output, which is where a
; silent run says it (its message box answers itself).
!macro TELL un icon text
    MessageBox ${icon}|MB_OK "${text}" /SD IDOK
    Push "${text}"
    Call ${un}Say
!macroend

; Says why the run cannot go on, and ends it with status 2, having changed nothing.
!macro REFUSE un text
    Push "${text}"
    Call ${un}Refuse
!macroend

!macro DEFINE_REFUSE un
    Function ${un}Refuse
        Exch $0
        !insertmacro TELL "${un}" MB_ICONSTOP "$0"
        Call ${un}QuitRefused
    FunctionEnd

    Function ${un}QuitRefused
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

; Finds an install of intcalc for all users or for this user: an install counts while its
; uninstaller is there. One whose folder was deleted by hand is gone, and only its PATH entry may
; be left (the install takes it off).
!macro FIND_INSTALL root mode
    ${If} $installed == ""
        ReadRegStr $installed ${root} "${UNINSTALL_KEY}" "InstallLocation"
        ReadRegStr $installed_version ${root} "${UNINSTALL_KEY}" "DisplayVersion"
        StrCpy $installed_mode ${mode}
        ${If} $installed == ""
        ${OrIfNot} ${FileExists} "$installed\Uninstall.exe"
            StrCpy $installed ""
        ${EndIf}
    ${EndIf}
!macroend

Function FindInstall
    StrCpy $installed ""
    !insertmacro FIND_INSTALL HKLM AllUsers
    !insertmacro FIND_INSTALL HKCU CurrentUser
FunctionEnd

; $1 and $2: for whom intcalc is installed, in Korean and in English.
Function NameInstalledScope
    StrCpy $1 "모든 사용자용으로" ; for all users
    StrCpy $2 "for all users"
    ${If} $installed_mode == CurrentUser
        StrCpy $1 "한 사용자용으로"
        StrCpy $2 "for one user"
    ${EndIf}
FunctionEnd

; Sets $plan and $where, and refuses an older version over a newer one. Where intcalc is
; installed, the pages that choose the users and the folder are skipped: $where says why.
Function PlanVersions
    StrCpy $where ""
    ${If} $installed == ""
        StrCpy $plan "intcalc ${VERSION}: 새로 설치합니다. (new install)"
        Return
    ${EndIf}
    Call NameInstalledScope
    StrCpy $where "intcalc가 $1 $installed에 설치되어 있어 그곳에 다시 설치합니다. 다른 폴더나 다른 사용자용으로 설치하려면 먼저 제거하세요. (intcalc is installed $2 in $installed, and goes there again; for another folder or other users, uninstall it first.)$\r$\n$\r$\n"
    ${VersionCompare} "$installed_version" "${VERSION}" $0
    ${If} $0 == 1
        !insertmacro REFUSE "" "intcalc $installed_version 버전이 설치되어 있어 더 오래된 ${VERSION} 버전은 설치하지 않았습니다. 되돌리려면 먼저 제거하세요. (intcalc $installed_version is installed: to go back to ${VERSION}, uninstall it first.)"
    ${ElseIf} $0 == 2
        StrCpy $plan "intcalc $installed_version → ${VERSION}: 새 버전으로 바꿉니다. (upgrade)"
    ${Else}
        StrCpy $plan "intcalc $installed_version → ${VERSION}: 같은 버전을 다시 설치합니다. (repair)"
    ${EndIf}
FunctionEnd

; $0: "1" when the program FILE carries intcalc's version information (its product name), else "0".
Function IsIntcalcProgram
    Exch $1 ; FILE
    Push $2
    Push $3
    Push $4
    Push $5
    StrCpy $0 "0"
    System::Call 'version::GetFileVersionInfoSizeW(w r1, p 0) i .r2'
    ${If} $2 > 0
        System::Alloc $2
        Pop $3
        System::Call 'version::GetFileVersionInfoW(w r1, i 0, i r2, p r3) i .r4'
        ; Its first language and code page, which name the block of its strings.
        ${If} $4 <> 0
            System::Call 'version::VerQueryValueW(p r3, w "\VarFileInfo\Translation", *p .r4, *i .r5) i .r2'
        ${EndIf}
        ${If} $4 <> 0
        ${AndIf} $2 <> 0
        ${AndIf} $5 >= 4
            System::Call '*$4(&i2 .r4, &i2 .r5)'
            IntFmt $4 "%04x" $4
            IntFmt $5 "%04x" $5
            System::Call 'version::VerQueryValueW(p r3, w "\StringFileInfo\$4$5\ProductName", *p .r4, *i .r5) i .r2'
            ${If} $2 <> 0
            ${AndIf} $5 > 0
                System::Call '*$4(&w${NSIS_MAX_STRLEN} .r5)'
                ${If} $5 S== "intcalc"
                    StrCpy $0 "1"
                ${EndIf}
            ${EndIf}
        ${EndIf}
        System::Free $3
    ${EndIf}
    Pop $5
    Pop $4
    Pop $3
    Pop $2
    Pop $1
FunctionEnd

; The files the install section writes into $INSTDIR: MACRO FILE KIND for each, where KIND is
; program (one that carries intcalc's version information) or text.
!macro FOR_EACH_INSTALLED_FILE macro
    !insertmacro ${macro} "bin\intcalc.exe" program
    !insertmacro ${macro} "README.txt" text
    !insertmacro ${macro} "LICENSE.txt" text
    !insertmacro ${macro} "Uninstall.exe" program
!macroend

; FILE, added to the list in $6 when it is there and not intcalc's.
!macro ADD_IF_IN_THE_WAY file kind
    ${If} ${FileExists} "$INSTDIR\${file}"
        StrCpy $0 "0"
        !if ${kind} == program
            Push "$INSTDIR\${file}"
            Call IsIntcalcProgram
        !endif
        ${If} $0 != "1"
            ${If} $6 != ""
                StrCpy $6 "$6, "
            ${EndIf}
            StrCpy $6 "$6${file}"
        ${EndIf}
    ${EndIf}
!macroend

; $0: the files the install would overwrite in $INSTDIR that are not intcalc's, "" when none.
; Everything there is intcalc's where intcalc is installed; elsewhere the two programs may be a
; leftover of intcalc's (an uninstaller run in place stays behind), and the texts are the user's.
Function FindFilesInTheWay
    StrCpy $0 ""
    ${If} $INSTDIR == $installed ; NSIS compares strings without regard to case
        Return
    ${EndIf}
    StrCpy $6 ""
    !insertmacro FOR_EACH_INSTALLED_FILE ADD_IF_IN_THE_WAY
    StrCpy $0 $6
FunctionEnd

; Sets $0 to a reason why $INSTDIR cannot take intcalc, or to "" when it can.
Function JudgeFolder
    StrCpy $0 ""
    ${If} $installed != ""
        Call NameInstalledScope
        ${If} $installed_mode != $MultiUser.InstallMode
        ${OrIf} $INSTDIR != $installed
            StrCpy $0 "intcalc가 이미 $1 $installed에 설치되어 있습니다. 다시 설치는 그곳에만 합니다. 다른 곳에 설치하려면 먼저 제거하세요. (intcalc is installed $2 in $installed.)"
            Return
        ${EndIf}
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
    Call FindFilesInTheWay
    ${If} $0 != ""
        StrCpy $0 "$INSTDIR에 intcalc가 설치하지 않은 파일이 있어 덮어쓸 수 없습니다: $0. 다른 폴더를 고르거나 그 파일을 옮기세요. (Files that intcalc did not install would be overwritten: $0.)"
    ${EndIf}
FunctionEnd

; Called whenever the choice of users sets $INSTDIR to that choice's default: a folder named by
; /D= stands, and an install stays where it is.
Function KeepChosenFolder
    ${If} $chosen_folder != ""
        StrCpy $INSTDIR $chosen_folder
    ${ElseIf} $installed != ""
    ${AndIf} $installed_mode == $MultiUser.InstallMode
        StrCpy $INSTDIR $installed
    ${EndIf}
FunctionEnd

Function .onInit
    SetRegView 64
    StrCpy $chosen_folder $INSTDIR
    Call FindInstall
    ; /AllUsers without administrator rights: refused here, where a silent run can say why.
    ${GetParameters} $0
    ${GetOptions} $0 "/AllUsers" $1
    ${IfNot} ${Errors}
        UserInfo::GetAccountType
        Pop $1
        ${If} $1 != "Admin"
        ${AndIf} $1 != "Power"
            !insertmacro REFUSE "" "${MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE}"
        ${EndIf}
    ${EndIf}
    !insertmacro MULTIUSER_INIT
    Call PlanVersions
    ; Judged at once when silent (the folder of /D= or the default) or when intcalc is installed (its
    ; folder); otherwise the folder page judges the one chosen.
    ${If} ${Silent}
    ${OrIf} $installed != ""
        Call JudgeFolder
        ${If} $0 != ""
            !insertmacro REFUSE "" "$0"
        ${EndIf}
    ${EndIf}
    ${If} ${Silent}
        Push $plan
        Call Say
    ${EndIf}
FunctionEnd

Function SkipWhenInstalled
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

; PATH_SCOPE: path-entry's name for the PATH of the users chosen.
!macro DEFINE_PATH_SCOPE un
    Function ${un}PathScope
        ${If} $MultiUser.InstallMode == CurrentUser
            Push user
        ${Else}
            Push machine
        ${EndIf}
    FunctionEnd
!macroend
!insertmacro DEFINE_PATH_SCOPE ""
!insertmacro DEFINE_PATH_SCOPE "un."

; Runs path-entry (SCOPE COMMAND FOLDER) hidden; leaves its exit status in $0.
!macro PATH_ENTRY un command folder
    Call ${un}PathScope
    Pop $0
    nsExec::Exec '"$PLUGINSDIR\path-entry.exe" $0 ${command} "${folder}"'
    Pop $0
!macroend

!macro EXTRACT_PATH_ENTRY
    InitPluginsDir
    SetOutPath "$PLUGINSDIR"
    File "/oname=path-entry.exe" "${PATH_ENTRY}"
!macroend

; $0: the outermost folder of $INSTDIR that is not there yet, or "" when $INSTDIR is.
Function FindFolderToMake
    StrCpy $0 ""
    StrCpy $1 $INSTDIR
    ${DoUntil} ${FileExists} "$1\*.*"
        StrCpy $0 $1
        ${GetParent} $1 $1
    ${LoopUntil} $1 == ""
FunctionEnd

; $0: FILE's size in bytes added to $0.
Function AddFileSize
    Exch $1 ; FILE
    Push $2
    Push $3
    FileOpen $2 $1 r
    FileSeek $2 0 END $3
    FileClose $2
    IntOp $0 $0 + $3
    Pop $3
    Pop $2
    Pop $1
FunctionEnd

!macro ADD_SIZE file kind
    Push "$INSTDIR\${file}"
    Call AddFileSize
!macroend

!macro DELETE_FILE file kind
    Delete "$INSTDIR\${file}"
!macroend

Section
    Call AwaitProgram
    DetailPrint $plan
    !insertmacro EXTRACT_PATH_ENTRY
    ; The entry an earlier install added, to keep if it names this folder, or to take off if it
    ; names one whose install was deleted by hand.
    ReadRegStr $5 SHCTX "${UNINSTALL_KEY}" "PathEntry"
    ${If} $5 != ""
    ${AndIf} $5 != "$INSTDIR\bin"
        !insertmacro PATH_ENTRY "" remove "$5"
        StrCpy $5 ""
    ${EndIf}
    ; The folders this install makes, kept from the install before where there was one here.
    Call FindFolderToMake
    StrCpy $6 $0
    ${If} $6 == ""
    ${AndIf} $installed == $INSTDIR
        ReadRegStr $6 SHCTX "${UNINSTALL_KEY}" "MadeFolder"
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

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "intcalc"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${AUTHORS}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\intcalc.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Readme" "$INSTDIR\README.txt"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\Uninstall.exe$\" /$MultiUser.InstallMode"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\Uninstall.exe$\" /$MultiUser.InstallMode /S"
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ; What the install wrote, in KiB rounded up; a user's files beside it do not count.
    StrCpy $0 1023
    !insertmacro FOR_EACH_INSTALLED_FILE ADD_SIZE
    IntOp $0 $0 / 1024
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
    ${If} $6 != ""
        WriteRegStr SHCTX "${UNINSTALL_KEY}" "MadeFolder" "$6"
    ${Else}
        DeleteRegValue SHCTX "${UNINSTALL_KEY}" "MadeFolder"
    ${EndIf}

    !insertmacro PATH_ENTRY "" add "$INSTDIR\bin"
    StrCpy $finish_text "intcalc ${VERSION} 설치를 마쳤습니다.$\r$\n$\r$\n명령 창에서 intcalc라고 입력해 실행하려면 새 명령 창을 여세요. 이미 열려 있던 창은 바뀐 PATH를 모릅니다."
    ${If} $0 == "0"
        StrCpy $5 "$INSTDIR\bin"
    ${ElseIf} $0 != "1"
        StrCpy $finish_text "PATH를 바꿀 수 없어 그대로 두었습니다. intcalc는 시작 메뉴의 intcalc로, 또는 명령 창에서 $\"$INSTDIR\bin\intcalc.exe$\"로 실행하세요. (PATH could not be changed, and was left as it was.)"
        DetailPrint "PATH를 바꿀 수 없어 그대로 두었습니다."
        !insertmacro TELL "" MB_ICONINFORMATION "$finish_text"
    ${EndIf}
    ; Recorded only where intcalc added it: an entry that was there before stays on uninstall.
    ${If} $5 != ""
        WriteRegStr SHCTX "${UNINSTALL_KEY}" "PathEntry" "$5"
    ${Else}
        DeleteRegValue SHCTX "${UNINSTALL_KEY}" "PathEntry"
    ${EndIf}
SectionEnd

; FILE, when it is there, makes $0 "1"; the uninstaller itself is always there.
!macro FLAG_IF_THERE file kind
    !if "${file}" != "Uninstall.exe"
        ${If} ${FileExists} "$INSTDIR\${file}"
            StrCpy $0 "1"
        ${EndIf}
    !endif
!macroend

; $0: "1" when anything of an install is left to remove: its uninstall entry, a file it wrote,
; its Start menu entries; else "0", as for an uninstaller run again in the folder it emptied.
Function un.FindAnythingToRemove
    StrCpy $0 "0"
    ReadRegStr $1 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $1 != ""
    ${OrIf} ${FileExists} "${START_MENU}\intcalc.lnk"
    ${OrIf} ${FileExists} "${START_MENU}\${README_LINK}"
        StrCpy $0 "1"
    ${EndIf}
    !insertmacro FOR_EACH_INSTALLED_FILE FLAG_IF_THERE
FunctionEnd

; $0: what stays in $INSTDIR but the uninstaller (which cannot delete itself when run in place),
; as "a, b", or "" when nothing does.
Function un.ListKept
    StrCpy $0 ""
    FindFirst $1 $2 "$INSTDIR\*.*"
    ${DoWhile} $2 != ""
        ${If} $2 != "."
        ${AndIf} $2 != ".."
        ${AndIf} $2 != "Uninstall.exe"
            ${If} $0 != ""
                StrCpy $0 "$0, "
            ${EndIf}
            StrCpy $0 "$0$2"
        ${EndIf}
        FindNext $1 $2
    ${Loop}
    FindClose $1
FunctionEnd

Function un.onInit
    SetRegView 64
    !insertmacro MULTIUSER_UNINIT
    ; Status 2 means that nothing was changed, as for the installer's refusals.
    Call un.FindAnythingToRemove
    ${If} $0 == "0"
        !insertmacro REFUSE "un." "$INSTDIR에는 지울 intcalc가 없어 아무것도 지우지 않았습니다. (intcalc is not installed in $INSTDIR: nothing was removed.)"
    ${EndIf}
FunctionEnd

; Exactly what the installer wrote, and the folders it made once they are empty: a file of the
; user's in them stays, and so do they.
Section "Uninstall"
    Call un.AwaitProgram
    !insertmacro EXTRACT_PATH_ENTRY
    ReadRegStr $1 SHCTX "${UNINSTALL_KEY}" "PathEntry"
    ${If} $1 != ""
        !insertmacro PATH_ENTRY "un." remove "$1"
        ; Not 0 (taken off) nor 1 (not there): path-entry failed, or did not run (nsExec's "error").
        ${If} $0 != "0"
        ${AndIf} $0 != "1"
            DetailPrint "PATH를 바꿀 수 없어 그대로 두었습니다."
            Push "PATH를 바꿀 수 없어 $1 항목이 남아 있습니다. (PATH could not be changed: its entry $1 stays.)"
            Call un.Say
        ${EndIf}
    ${EndIf}
    Delete "${START_MENU}\intcalc.lnk"
    Delete "${START_MENU}\${README_LINK}"
    RMDir "${START_MENU}"
    !insertmacro FOR_EACH_INSTALLED_FILE DELETE_FILE
    RMDir "$INSTDIR\bin"
    SetOutPath "$TEMP" ; the install folder is no one's current folder any more
    RMDir "$INSTDIR"
    ; Its parents up to the outermost that the install made, each only once empty.
    ReadRegStr $1 SHCTX "${UNINSTALL_KEY}" "MadeFolder"
    StrCpy $2 $INSTDIR
    StrLen $3 "$1\"
    ${DoWhile} $1 != ""
        StrCpy $4 $2 $3
        ${If} $4 != "$1\" ; at that folder, or (never so recorded) not within it
            ${Break}
        ${EndIf}
        ${GetParent} $2 $2
        RMDir $2
    ${Loop}
    ; The folder stays where it holds what intcalc did not install: the finish page says what.
    Call un.ListKept
    ${If} $0 == ""
        StrCpy $finish_text "intcalc를 제거했습니다. (intcalc was removed.)"
    ${Else}
        StrCpy $finish_text "intcalc를 제거했습니다. $INSTDIR 폴더에는 intcalc가 설치하지 않은 것이 있어 그 폴더를 남겨 두었습니다: $0. (intcalc was removed; $INSTDIR stays, as it holds what intcalc did not install: $0.)"
        DetailPrint "$INSTDIR 폴더를 남겨 두었습니다: $0"
        Push $finish_text
        Call un.Say
    ${EndIf}
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
