; tandrel's Windows setup program and uninstaller.
;
; Installs tandrel.dll for all users into the program files folder under
; "tandrel", registers it through its own DllRegisterServer (in the installer's
; registry view: the 32-bit one for the shipped 32-bit DLL) and writes the
; entry under which "Apps & features" lists it; the uninstaller written next to
; it takes all of that away again.
;
; Built by the CMake target tandrel_setup (scripts/package.sh), which passes
;   VERSION        the version as shown, "2.09"
;   VERSION_QUAD   the same as four numbers, "2.9.0.0"
;   DLL README LICENSE_TEXT   the files to carry
;   OUTFILE        the setup program to write
;   AMD64          (64-bit build only) a 64-bit setup program around the 64-bit
;                  DLL, in the 64-bit views; the tests run it where no 32-bit
;                  code runs. Only the 32-bit one is shipped.
;
; Command line, for both programs:
;   /S            silent: no questions; every question takes its default
;                 (go on without the host, cancel when tandrel.dll is in use)
;   /LOG=FILE     where to append the log (default %TEMP%\tandrel-setup.log)
;   /LANGUAGE=de|en|windows   (setup program only) the plug-in's language:
;                 German, English, or as Windows (the setting removed); the
;                 setup program then speaks that language too. Without it the
;                 language page offers the user's setting as it is, and a
;                 silent install leaves the setting alone. Any other value
;                 stops the setup program before it changes anything.
;   /D=FOLDER     (setup program only, last) the installation folder
; Exit codes: 0 done, 1 cancelled by the user, 2 failed or refused (the log
; and, unless silent, a message say why). Whatever fails, an earlier
; installation is left as it was.
;
; Both programs speak English or German, as Windows does (the setup program
; as /LANGUAGE= says, where it is given); the log is English for whoever
; reads it. The plug-in's language is the user's string value Language under
; HKEY_CURRENT_USER\Software\tandrel (de or en, none: as Windows), which the
; setup program's language page writes and the uninstaller removes.

!ifdef AMD64
  Target amd64-unicode
  !define REGVIEW 64
  !define PROGRAM_FILES "$PROGRAMFILES64"
!else
  Target x86-unicode
  !define REGVIEW 32
  !define PROGRAM_FILES "$PROGRAMFILES32"
!endif

!define PRODUCT "tandrel"
!define PUBLISHER "tandrel developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\tandrel"
; The host's type library, DMXCTypeLib 2.2, which the host installs.
!define HOST_TYPELIB "{2ec5c0f2-8a43-4d51-a646-7dd36f74c612}"
; The files of this version wait here until they go in place.
!define STAGING "$INSTDIR\tandrel-setup.tmp"
!define EXIT_CANCELLED 1
!define EXIT_FAILED 2
; The plug-in's language setting.
!define SETTINGS_KEY "Software\tandrel"
!define LANGUAGE_VALUE "Language"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
; Library.nsh's UnInstallLib for unregistering and deleting the DLL. (Its
; InstallLib is not used for installing: when copying fails it may stop the
; installer from inside File's own Abort/Retry/Ignore box, with the earlier
; DLL moved aside. The DLL is staged like the other files instead, then put in
; place and registered with RegDLL, as InstallLib would.)
!include Library.nsh
!include nsDialogs.nsh

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "${PROGRAM_FILES}\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

!define MUI_ABORTWARNING
!define MUI_LICENSEPAGE_TEXT_TOP "$(LicenceTop)"
!insertmacro MUI_PAGE_LICENSE "${LICENSE_TEXT}"
!insertmacro MUI_PAGE_DIRECTORY
Page custom LanguagePage LanguagePageLeave
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\readme.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first is the language of a Windows that speaks neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
!macro VERSION_KEYS lang description
  VIAddVersionKey /LANG=${lang} "ProductName" "${PRODUCT}"
  VIAddVersionKey /LANG=${lang} "ProductVersion" "${VERSION}"
  VIAddVersionKey /LANG=${lang} "FileVersion" "${VERSION}"
  VIAddVersionKey /LANG=${lang} "CompanyName" "${PUBLISHER}"
  VIAddVersionKey /LANG=${lang} "FileDescription" "${description}"
  VIAddVersionKey /LANG=${lang} "LegalCopyright" "Copyright (c) 2026 the tandrel developers (MIT licence)"
!macroend
!insertmacro VERSION_KEYS ${LANG_ENGLISH} "${PRODUCT} ${VERSION} setup"
!insertmacro VERSION_KEYS ${LANG_GERMAN} "${PRODUCT} ${VERSION} Setup"

;--------------------------------------------------------------------------
; What the setup program and the uninstaller say, in English and German.
; $0, $1 and $R9 are filled in where a text is used.

!macro TEXT name english german
  LangString ${name} ${LANG_ENGLISH} "${english}"
  LangString ${name} ${LANG_GERMAN} "${german}"
!macroend
!insertmacro TEXT LicenceTop \
  "tandrel is free software under the MIT licence." \
  "tandrel ist freie Software unter der MIT-Lizenz."
!insertmacro TEXT InUse \
  "$0\tandrel.dll is in use, probably by the lighting host.$\n$\nClose the host, then press Retry. Cancel leaves the installed tandrel as it is." \
  "$0\tandrel.dll wird gerade benutzt, wahrscheinlich von der Lichtsteuerung.$\n$\nSchließen Sie die Lichtsteuerung und wählen Sie dann Wiederholen. Abbrechen lässt das installierte tandrel, wie es ist."
!insertmacro TEXT FolderUnusable \
  "The folder $0 cannot be used: a file is in its way or its drive does not exist. Choose another one." \
  "Der Ordner $0 lässt sich nicht verwenden: Eine Datei steht im Weg, oder sein Laufwerk gibt es nicht. Wählen Sie einen anderen."
!insertmacro TEXT NewerInstalled \
  "tandrel $0 is installed, which is newer than this version, ${VERSION}.$\n$\nReplace it with ${VERSION}?" \
  "tandrel $0 ist installiert, eine neuere Version als diese, ${VERSION}.$\n$\nDurch ${VERSION} ersetzen?"
!insertmacro TEXT HostMissing \
  "The lighting host does not seem to be installed: its type library DMXCTypeLib 2.2 is not registered. tandrel works only inside the host.$\n$\nInstall tandrel anyway?" \
  "Die Lichtsteuerung scheint nicht installiert zu sein: Ihre Typbibliothek DMXCTypeLib 2.2 ist nicht registriert. tandrel arbeitet nur in der Lichtsteuerung.$\n$\ntandrel trotzdem installieren?"
!insertmacro TEXT UnknownLanguage \
  "/LANGUAGE=$0 is no language of tandrel: use de, en or windows. Nothing was installed." \
  "/LANGUAGE=$0 ist keine Sprache von tandrel: de, en oder windows angeben. Es wurde nichts installiert."
!insertmacro TEXT CannotCreateFolder \
  "Cannot create the folder $INSTDIR; nothing was installed." \
  "Der Ordner $INSTDIR lässt sich nicht anlegen; es wurde nichts installiert."
!insertmacro TEXT CannotWriteFolder \
  "Cannot write to the folder $INSTDIR; nothing was installed." \
  "In den Ordner $INSTDIR lässt sich nicht schreiben; es wurde nichts installiert."
!insertmacro TEXT CannotWriteFile \
  "Could not write $R9; nothing was installed." \
  "$R9 ließ sich nicht schreiben; es wurde nichts installiert."
!insertmacro TEXT CannotReplaceDll \
  "Cannot replace $INSTDIR\tandrel.dll; the installed tandrel was left as it was." \
  "$INSTDIR\tandrel.dll lässt sich nicht ersetzen; das installierte tandrel bleibt, wie es war."
!insertmacro TEXT CannotWriteDll \
  "Cannot write $INSTDIR\tandrel.dll; the installed tandrel (if any) was left as it was." \
  "$INSTDIR\tandrel.dll lässt sich nicht schreiben; ein installiertes tandrel bleibt, wie es war."
!insertmacro TEXT NotRegistered \
  "tandrel.dll did not register; the installed tandrel (if any) was left as it was." \
  "tandrel.dll ließ sich nicht registrieren; ein installiertes tandrel bleibt, wie es war."
!insertmacro TEXT CannotWriteEntry \
  "Cannot write the uninstall entry; nothing was installed." \
  "Der Eintrag zum Deinstallieren lässt sich nicht schreiben; es wurde nichts installiert."
!insertmacro TEXT NothingToRemove \
  "tandrel is not installed in $INSTDIR: nothing to remove." \
  "tandrel ist nicht in $INSTDIR installiert: Es gibt nichts zu entfernen."
!insertmacro TEXT LanguageTitle \
  "Plug-in language" \
  "Sprache des Plug-ins"
!insertmacro TEXT LanguageSubtitle \
  "Choose the language tandrel speaks in the lighting host." \
  "Wählen Sie, in welcher Sprache tandrel in der Lichtsteuerung spricht."
!insertmacro TEXT LanguageWindows \
  "As Windows: German where Windows speaks German, English elsewhere" \
  "Wie Windows: Deutsch, wo Windows deutsch spricht, sonst Englisch"
!insertmacro TEXT LanguageGerman \
  "German (Deutsch)" \
  "Deutsch"
!insertmacro TEXT LanguageEnglish \
  "English" \
  "Englisch (English)"
!insertmacro TEXT LanguageLater \
  "The choice is kept for your Windows user. The plug-in's help says how to change it later." \
  "Die Wahl gilt für Ihren Windows-Benutzer. Die Hilfe des Plug-ins sagt, wie sie sich später ändern lässt."

Var LogFile
Var Earlier        ; folder of the installed tandrel, from its uninstall entry
Var CreatedFolder  ; 1 when this run created $INSTDIR
Var Size           ; of this version's files, in KB
Var Backup         ; the earlier tandrel.dll, renamed, until the new one is in place
Var OwnsEntry      ; uninstaller: the uninstall entry names this folder
Var Incomplete     ; uninstaller: something could not be removed
Var PluginLanguage ; de, en, or "" for as Windows
Var SetLanguage    ; 1 when the install writes PluginLanguage
Var LanguageRadios ; the language page's buttons: as Windows, German, English
Var GermanRadio
Var EnglishRadio

;--------------------------------------------------------------------------
; The log: every step and every problem, one time-stamped line each, appended
; to $LogFile and shown in the details list.

!macro DEFINE_LOG un who
  Function ${un}Log
    Exch $0
    Push $1
    Push $2
    Push $3
    Push $4
    Push $5
    Push $6
    Push $7
    DetailPrint "$0"
    ${GetTime} "" "L" $1 $2 $3 $4 $5 $6 $7
    ClearErrors
    FileOpen $4 "$LogFile" a
    ${IfNot} ${Errors}
      FileSeek $4 0 END
      FileWrite $4 "$3-$2-$1 $5:$6:$7 ${who}: $0$\r$\n"
      FileClose $4
    ${EndIf}
    Pop $7
    Pop $6
    Pop $5
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Pop $0
  FunctionEnd

  ; The log file: /LOG=FILE, or tandrel-setup.log in the temporary folder.
  Function ${un}ChooseLogFile
    Push $0
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} "$0" "/LOG=" $LogFile
    ${If} ${Errors}
    ${OrIf} $LogFile == ""
      StrCpy $LogFile "$TEMP\tandrel-setup.log"
    ${EndIf}
    Pop $0
  FunctionEnd

  ; Waits until tandrel.dll in the folder on the stack is not in use (a
  ; loaded DLL cannot be opened for writing), asking "Retry" or "Cancel".
  ; Pushes 1 when it is free (or absent), 0 when the user (or /S) cancelled.
  Function ${un}WaitUntilFree
    Exch $0
    Push $1
    ${Do}
      ${IfNot} ${FileExists} "$0\tandrel.dll"
        StrCpy $1 1
        ${Break}
      ${EndIf}
      ClearErrors
      FileOpen $1 "$0\tandrel.dll" a
      ${IfNot} ${Errors}
        FileClose $1
        StrCpy $1 1
        ${Break}
      ${EndIf}
      Push "$0\tandrel.dll is in use (is the lighting host running?)"
      Call ${un}Log
      StrCpy $1 0
      ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(InUse)" /SD IDCANCEL IDCANCEL`
        ${Break}
      ${EndIf}
    ${Loop}
    StrCpy $0 $1
    Pop $1
    Exch $0
  FunctionEnd
!macroend
!insertmacro DEFINE_LOG "" "setup"
!insertmacro DEFINE_LOG "un." "uninstall"

!macro LogCall text
  Push `${text}`
  !ifdef __UNINSTALL__
    Call un.Log
  !else
    Call Log
  !endif
!macroend
!define Log `!insertmacro LogCall`

; Says why the installation stops (in the log, and unless silent in a
; message in the user's language), sets the exit code and stops.
!macro StopCall code text message
  ${Log} `${text}`
  MessageBox MB_OK|MB_ICONSTOP `${message}` /SD IDOK
  SetErrorLevel ${code}
  Abort
!macroend
!define Stop `!insertmacro StopCall`

;--------------------------------------------------------------------------
; Installer

Function .onInit
  SetRegView ${REGVIEW}
  SetShellVarContext all
  Call ChooseLogFile
  ${Log} "${PRODUCT} ${VERSION} setup started"
  ReadRegStr $Earlier HKLM "${UNINSTALL_KEY}" "InstallLocation"
  Call ChooseLanguage

  ; A folder given with /D= that NSIS finds unusable (a file in its way, no
  ; such drive) is silently replaced by the default one; say so instead, and
  ; in silent mode install nothing rather than install elsewhere.
  Call RequestedFolder
  Pop $0
  ${If} $0 != ""
  ${AndIf} $0 != $INSTDIR
    ${Log} "the folder $0 cannot be used: a file is in its way or its drive does not exist"
    ${If} ${Silent}
      ${Log} "nothing was installed"
      SetErrorLevel ${EXIT_FAILED}
      Quit
    ${EndIf}
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(FolderUnusable)"
  ${EndIf}

  ; A newer tandrel is not replaced by an older one unless the user says so.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
  ${If} $0 != ""
    ${VersionCompare} "$0" "${VERSION}" $1
    ${If} $1 == 1
      ${Log} "tandrel $0 is installed, newer than ${VERSION}"
      ${IfNot} ${Cmd} `MessageBox MB_YESNO|MB_ICONEXCLAMATION "$(NewerInstalled)" /SD IDNO IDYES`
        ${Log} "stopped: the newer tandrel $0 stays installed"
        SetErrorLevel ${EXIT_FAILED}
        Quit
      ${EndIf}
    ${EndIf}
  ${EndIf}

  ; The host installs its type library; without it the plug-in cannot work.
  System::Call 'oleaut32::LoadRegTypeLib(g "${HOST_TYPELIB}", i 2, i 2, i 0, *p .r1) i .r0'
  ${If} $0 == 0
    System::Call '$1->2()'  ; IUnknown::Release
  ${Else}
    ${Log} "the lighting host does not seem to be installed: its type library DMXCTypeLib 2.2 is not registered"
    ${IfNot} ${Cmd} `MessageBox MB_YESNO|MB_ICONQUESTION "$(HostMissing)" /SD IDYES IDYES`
      ${Log} "cancelled by the user"
      SetErrorLevel ${EXIT_CANCELLED}
      Quit
    ${EndIf}
    ${Log} "going on without the host"
  ${EndIf}
FunctionEnd

; The plug-in's language: /LANGUAGE= (which the install then writes, and in
; which the setup program speaks), else the user's setting as it is (which
; the language page offers, and a silent install leaves alone).
Function ChooseLanguage
  Push $0
  Push $1
  StrCpy $SetLanguage 0
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} "$0" "/LANGUAGE=" $0
  ${IfNot} ${Errors}
    StrCpy $SetLanguage 1
    ${If} $0 == "de"
      StrCpy $PluginLanguage "de"
      StrCpy $LANGUAGE ${LANG_GERMAN}
    ${ElseIf} $0 == "en"
      StrCpy $PluginLanguage "en"
      StrCpy $LANGUAGE ${LANG_ENGLISH}
    ${ElseIf} $0 == "windows"
      StrCpy $PluginLanguage ""
    ${Else}
      ${Log} "/LANGUAGE=$0 is no language of tandrel (de, en or windows); nothing was installed"
      MessageBox MB_OK|MB_ICONSTOP "$(UnknownLanguage)" /SD IDOK
      SetErrorLevel ${EXIT_FAILED}
      Quit
    ${EndIf}
  ${Else}
    ReadRegStr $1 HKCU "${SETTINGS_KEY}" "${LANGUAGE_VALUE}"
    ${If} $1 == "de"
    ${OrIf} $1 == "en"
      StrCpy $PluginLanguage $1
    ${Else}
      StrCpy $PluginLanguage ""
    ${EndIf}
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

; The language page: as Windows, German or English, the current choice ticked.
Function LanguagePage
  !insertmacro MUI_HEADER_TEXT "$(LanguageTitle)" "$(LanguageSubtitle)"
  nsDialogs::Create 1018
  Pop $0
  ${If} $0 == error
    Abort
  ${EndIf}
  ${NSD_CreateRadioButton} 0 0 100% 24u "$(LanguageWindows)"
  Pop $LanguageRadios
  ${NSD_AddStyle} $LanguageRadios ${WS_GROUP}
  ${NSD_CreateRadioButton} 0 28u 100% 12u "$(LanguageGerman)"
  Pop $GermanRadio
  ${NSD_CreateRadioButton} 0 44u 100% 12u "$(LanguageEnglish)"
  Pop $EnglishRadio
  ${NSD_CreateLabel} 0 68u 100% 24u "$(LanguageLater)"
  Pop $0
  ${If} $PluginLanguage == "de"
    ${NSD_Check} $GermanRadio
  ${ElseIf} $PluginLanguage == "en"
    ${NSD_Check} $EnglishRadio
  ${Else}
    ${NSD_Check} $LanguageRadios
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function LanguagePageLeave
  StrCpy $SetLanguage 1
  ${NSD_GetState} $GermanRadio $0
  ${NSD_GetState} $EnglishRadio $1
  ${If} $0 == ${BST_CHECKED}
    StrCpy $PluginLanguage "de"
  ${ElseIf} $1 == ${BST_CHECKED}
    StrCpy $PluginLanguage "en"
  ${Else}
    StrCpy $PluginLanguage ""
  ${EndIf}
FunctionEnd

; Pushes the folder given with /D= (what follows " /D=" in the command
; line, without a trailing backslash), or "" when there is none.
Function RequestedFolder
  Push $0
  Push $1
  Push $2
  Push $3
  System::Call 'kernel32::GetCommandLineW() t .r0'
  StrLen $2 $0
  StrCpy $1 0
  StrCpy $3 ""
  ${DoWhile} $1 < $2
    StrCpy $3 $0 4 $1
    ${If} $3 S== " /D="
      IntOp $1 $1 + 4
      StrCpy $3 $0 "" $1
      ${Break}
    ${EndIf}
    StrCpy $3 ""
    IntOp $1 $1 + 1
  ${Loop}
  ${DoWhile} $3 != ""
    StrCpy $1 $3 1 -1
    ${If} $1 != " "
    ${AndIf} $1 != "\"
      ${Break}
    ${EndIf}
    StrCpy $3 $3 -1
  ${Loop}
  StrCpy $0 $3
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; Deletes what this run staged and the folder if this run created it.
Function Unstage
  SetOutPath "$TEMP"  ; not the current folder any more
  RMDir /r "${STAGING}"
  ${If} $CreatedFolder == 1
    RMDir "$INSTDIR"
  ${EndIf}
FunctionEnd

; After the earlier tandrel.dll was moved aside: takes the new one out again
; and puts the earlier one back, registered as it was (or registers again an
; earlier installation in another folder, which the new one's registration
; replaced).
Function RollBack
  ${Log} "rolling back"
  ${If} ${FileExists} "$INSTDIR\tandrel.dll"
    ${If} $Backup == ""
      UnRegDLL "$INSTDIR\tandrel.dll"
    ${EndIf}
    Delete "$INSTDIR\tandrel.dll"
  ${EndIf}
  ClearErrors
  ${If} $Backup != ""
    Rename "$Backup" "$INSTDIR\tandrel.dll"
    RegDLL "$INSTDIR\tandrel.dll"
  ${ElseIf} $Earlier != ""
  ${AndIf} $Earlier != $INSTDIR
  ${AndIf} ${FileExists} "$Earlier\tandrel.dll"
    RegDLL "$Earlier\tandrel.dll"
  ${EndIf}
  ${If} ${Errors}
    ${Log} "could not restore the earlier tandrel.dll ($Backup$Earlier)"
  ${EndIf}
  Call Unstage
FunctionEnd

; Puts a staged file in place of its final name.
!macro PlaceCall name
  Delete "$INSTDIR\${name}"
  ClearErrors
  Rename "${STAGING}\${name}" "$INSTDIR\${name}"
  ${If} ${Errors}
    Call RollBack
    StrCpy $R9 "$INSTDIR\${name}"
    ${Stop} ${EXIT_FAILED} "Could not write $INSTDIR\${name}; nothing was installed." "$(CannotWriteFile)"
  ${EndIf}
!macroend
!define Place `!insertmacro PlaceCall`

Section "tandrel"
  SetRegView ${REGVIEW}
  SetShellVarContext all
  SetOverwrite try
  StrCpy $CreatedFolder 0
  StrCpy $Backup ""
  ${Log} "installing ${PRODUCT} ${VERSION} into $INSTDIR"

  ; 1. The folder, and the files of this version in a staging folder inside
  ; it: if the folder cannot be written, nothing has changed yet.
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    ClearErrors
    CreateDirectory "$INSTDIR"
    ${If} ${Errors}
      ${Stop} ${EXIT_FAILED} "Cannot create the folder $INSTDIR; nothing was installed." "$(CannotCreateFolder)"
    ${EndIf}
    StrCpy $CreatedFolder 1
  ${EndIf}
  RMDir /r "${STAGING}"  ; left by an interrupted run
  ClearErrors
  SetOutPath "${STAGING}"
  File "${DLL}"
  File "${README}"
  File "${LICENSE_TEXT}"
  WriteUninstaller "${STAGING}\uninstall.exe"
  ${If} ${Errors}
    Call Unstage
    ${Stop} ${EXIT_FAILED} "Cannot write to the folder $INSTDIR; nothing was installed." "$(CannotWriteFolder)"
  ${EndIf}
  SetOutPath "$TEMP"
  ${GetSize} "${STAGING}" "/S=0K" $Size $0 $1

  ; 2. The installed tandrel.dll (and an earlier one elsewhere) must not be in use.
  Push "$INSTDIR"
  Call WaitUntilFree
  Pop $0
  ${If} $0 == 1
  ${AndIf} $Earlier != ""
  ${AndIf} $Earlier != $INSTDIR
    Push "$Earlier"
    Call WaitUntilFree
    Pop $0
  ${EndIf}
  ${If} $0 != 1
    Call Unstage
    ${Log} "cancelled: the installed tandrel was left as it was"
    ${If} ${Silent}
      SetErrorLevel ${EXIT_FAILED}
    ${Else}
      SetErrorLevel ${EXIT_CANCELLED}
    ${EndIf}
    Abort
  ${EndIf}

  ; 3. The earlier DLL aside (kept until the new one is registered), the new
  ; one in its place, registered.
  ${If} ${FileExists} "$INSTDIR\tandrel.dll"
    ClearErrors
    GetTempFileName $Backup "$INSTDIR"
    Delete "$Backup"
    Rename "$INSTDIR\tandrel.dll" "$Backup"
    ${If} ${Errors}
      StrCpy $Backup ""
      Call Unstage
      ${Stop} ${EXIT_FAILED} "Cannot replace $INSTDIR\tandrel.dll; the installed tandrel was left as it was." "$(CannotReplaceDll)"
    ${EndIf}
  ${EndIf}
  ClearErrors
  Rename "${STAGING}\tandrel.dll" "$INSTDIR\tandrel.dll"
  ${If} ${Errors}
    Call RollBack
    ${Stop} ${EXIT_FAILED} "Cannot write $INSTDIR\tandrel.dll; the installed tandrel (if any) was left as it was." "$(CannotWriteDll)"
  ${EndIf}
  ClearErrors
  RegDLL "$INSTDIR\tandrel.dll"
  ${If} ${Errors}
    Call RollBack
    ${Stop} ${EXIT_FAILED} "tandrel.dll did not register; the installed tandrel (if any) was left as it was." "$(NotRegistered)"
  ${EndIf}
  ${Log} "registered $INSTDIR\tandrel.dll"

  ; 4. The rest in place, and the uninstall entry.
  ${Place} "readme.txt"
  ${Place} "LICENSE.txt"
  ${Place} "uninstall.exe"
  RMDir "${STAGING}"
  ClearErrors
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tandrel.dll,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $Size
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${If} ${Errors}
    Call RollBack
    ${If} $Backup == ""
    ${AndIf} $Earlier == ""
      DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ${EndIf}
    ${Stop} ${EXIT_FAILED} "Cannot write the uninstall entry; nothing was installed." "$(CannotWriteEntry)"
  ${EndIf}

  ; 5. Done: the earlier DLL goes, and so does an earlier installation in
  ; another folder (its registration was replaced by this one's).
  ${If} $Backup != ""
    ClearErrors
    Delete "$Backup"
    ${If} ${Errors}
      Delete /REBOOTOK "$Backup"
      ${Log} "the earlier tandrel.dll ($Backup) goes at the next restart"
    ${EndIf}
  ${EndIf}
  ${If} $Earlier != ""
  ${AndIf} $Earlier != $INSTDIR
  ${AndIf} ${FileExists} "$Earlier\tandrel.dll"
    ${Log} "removing the earlier installation in $Earlier"
    Delete /REBOOTOK "$Earlier\tandrel.dll"
    Delete "$Earlier\readme.txt"
    Delete "$Earlier\LICENSE.txt"
    Delete "$Earlier\uninstall.exe"
    RMDir "$Earlier"
  ${EndIf}

  ; 6. The plug-in's language, where the user chose one.
  ${If} $SetLanguage == 1
    ${If} $PluginLanguage == ""
      DeleteRegValue HKCU "${SETTINGS_KEY}" "${LANGUAGE_VALUE}"
      DeleteRegKey /ifempty HKCU "${SETTINGS_KEY}"
      ${Log} "the plug-in's language: as Windows"
    ${Else}
      ClearErrors
      WriteRegStr HKCU "${SETTINGS_KEY}" "${LANGUAGE_VALUE}" "$PluginLanguage"
      ${If} ${Errors}
        ${Log} "could not write the plug-in's language ($PluginLanguage) for this user"
      ${Else}
        ${Log} "the plug-in's language: $PluginLanguage"
      ${EndIf}
    ${EndIf}
  ${EndIf}
  ${Log} "installed ${PRODUCT} ${VERSION} in $INSTDIR"
SectionEnd

;--------------------------------------------------------------------------
; Uninstaller

Function un.onInit
  SetRegView ${REGVIEW}
  SetShellVarContext all
  Call un.ChooseLogFile
  ${Log} "uninstalling ${PRODUCT} from $INSTDIR"
  ; The entry is this folder's unless it names another one (compared in
  ; short form, so that the two spellings of a folder compare equal).
  StrCpy $OwnsEntry 0
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    StrCpy $OwnsEntry 1
  ${ElseIf} $0 != ""
    GetFullPathName /SHORT $1 "$0"
    GetFullPathName /SHORT $2 "$INSTDIR"
    ${If} $1 != ""
    ${AndIf} $1 == $2
      StrCpy $OwnsEntry 1
    ${EndIf}
  ${EndIf}
  ${If} $OwnsEntry == 0
  ${AndIfNot} ${FileExists} "$INSTDIR\tandrel.dll"
    ${Log} "nothing to remove: tandrel is not installed in $INSTDIR"
    MessageBox MB_OK|MB_ICONINFORMATION "$(NothingToRemove)" /SD IDOK
    SetErrorLevel ${EXIT_FAILED}
    Quit
  ${EndIf}
FunctionEnd

Section "Uninstall"
  SetRegView ${REGVIEW}
  SetShellVarContext all
  StrCpy $Incomplete 0
  Push "$INSTDIR"
  Call un.WaitUntilFree
  Pop $0
  ${If} $0 != 1
    ${Log} "cancelled: tandrel was left installed"
    ${If} ${Silent}
      SetErrorLevel ${EXIT_FAILED}
    ${Else}
      SetErrorLevel ${EXIT_CANCELLED}
    ${EndIf}
    Abort
  ${EndIf}

  ${If} ${FileExists} "$INSTDIR\tandrel.dll"
    ClearErrors
    !insertmacro UnInstallLib REGDLL NOTSHARED NOREBOOT_NOTPROTECTED "$INSTDIR\tandrel.dll"
    ${If} ${Errors}
    ${OrIf} ${FileExists} "$INSTDIR\tandrel.dll"
      ${Log} "could not unregister or delete $INSTDIR\tandrel.dll"
      StrCpy $Incomplete 1
    ${Else}
      ${Log} "unregistered and deleted $INSTDIR\tandrel.dll"
    ${EndIf}
  ${Else}
    ${Log} "$INSTDIR\tandrel.dll was already gone; its registration could not be removed through it"
    StrCpy $Incomplete 1
  ${EndIf}
  Delete "$INSTDIR\readme.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ${If} $OwnsEntry == 1
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ; The language setting of the user who uninstalls (other users' stay).
    DeleteRegValue HKCU "${SETTINGS_KEY}" "${LANGUAGE_VALUE}"
    DeleteRegKey /ifempty HKCU "${SETTINGS_KEY}"
  ${EndIf}
  ${If} $Incomplete == 1
    ${Log} "removed tandrel, but not completely (see above)"
    SetErrorLevel ${EXIT_FAILED}
  ${Else}
    ${Log} "removed tandrel from $INSTDIR"
  ${EndIf}
SectionEnd
