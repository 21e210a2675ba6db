#!/usr/bin/env bash
# The setup installs Orvelle for the current user, silently into a chosen folder: the program, its
# companion and the help pages, the Start-menu folder "Orvelle" with its four entries (entries an
# earlier setup left straight in the Start menu move into it), the entry in the list of installed
# programs, and the companion's Run value as the last page's ticked box writes it (a silent setup
# starts nothing); the installed program starts from its Start-menu entry. The silent uninstall, run as Windows runs it from that entry, ends the running program the way the task
# manager does (its position is stored), ends the companion, removes everything the setup installed
# (the Start-menu folder too) and the Run values that start this copy, and keeps the watch list and
# the settings; Run values that start another copy stay.
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup

setup="$ORVELLE_DIST_DIR/orvelle-$ORVELLE_VERSION-setup.exe"
[ -f "$setup" ] || e2e_fail "no $setup (the build makes it with makensis: scripts/setup.sh installs nsis)"
UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvelle'

# The Start-menu entries stay .lnk files in the prefix: Wine's menu builder would copy them into
# the Linux desktop's menu.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-};winemenubuilder.exe=d"

# A folder with a blank in its path, as under a user name with one.
target="$E2E_TMP/Meine Programme/Orvelle"
target_win="$(winepath -w "$target" 2>>"$E2E_LOG")"
appdata="$(wine cmd /c echo %APPDATA% 2>>"$E2E_LOG" | tr -d '\r')"
start_menu="$(winepath -u "$appdata\\Microsoft\\Windows\\Start Menu\\Programs" 2>>"$E2E_LOG")"
[ -d "$start_menu" ] || e2e_fail "no Start-menu folder at $start_menu"
menu_folder="$start_menu/Orvelle"
LINKS=("Orvelle.lnk" "Orvelle Hilfe.lnk" "Seiten jetzt prüfen.lnk" "Orvelle-Abgleich.lnk")

remove_installation() {
  e2e_wine reg delete "$UNINSTALL_KEY" /f || true
  e2e_wine reg delete "$E2E_RUN_KEY" /v Orvelle-Abgleich /f || true
  rm -rf "$menu_folder"
  for link in "${LINKS[@]}"; do rm -f "$start_menu/$link"; done
}
E2E_CLEANUPS+=(remove_installation)
remove_installation

# The value data of a REG_DWORD as a decimal number.
reg_dword() {
  local out hex
  out="$(wine reg query "$1" /v "$2" 2>>"$E2E_LOG" | tr -d '\r')" || return 1
  hex="$(awk -v name="$2" '$1 == name && $2 == "REG_DWORD" { print $3; found = 1 } END { exit !found }' <<<"$out")" ||
    return 1
  printf '%d\n' "$hex"
}

# Whether a .lnk file points at the Windows path: its strings are stored as ANSI or UTF-16.
link_points_at() { tr -d '\0' <"$1" | grep -aqF -- "$2"; }

# Runs a Windows command line exactly as written, as Windows runs an uninstall string: from a
# batch file (wine would quote and escape it as an argument); cmd waits for the program. Its exit
# code goes to the log.
run_command_line() {
  printf '@%s\r\n@echo exit code %%ERRORLEVEL%%\r\n' "$1" >"$E2E_TMP/command.bat"
  e2e_wine cmd /c "$(winepath -w "$E2E_TMP/command.bat" 2>>"$E2E_LOG")" || true
}

# NSIS reads the folder after /D= to the end of the command line, unquoted even with blanks.
install_silently() {
  run_command_line "\"$(winepath -w "$setup" 2>>"$E2E_LOG")\" /S /D=$target_win"
  [ -f "$target/orvelle.exe" ] || e2e_fail "the silent setup installed no $target/orvelle.exe"
}

# The uninstaller copies itself to the temp folder and works from there, started with "_?=" and
# the installation's folder; the copy started with the uninstall string ends at once.
uninstaller_running() {
  local pid
  for pid in $(pgrep -f '_\?=' || true); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && return 0
  done
  return 1
}
# The copy may not be running yet when the one started ends: first its start or its work done
# (the entry in the list of installed programs gone), then its end.
uninstaller_started_or_done() {
  uninstaller_running || ! e2e_reg_value "$UNINSTALL_KEY" DisplayName >/dev/null
}
uninstall_silently() {
  local command
  command="$(e2e_reg_value "$UNINSTALL_KEY" QuietUninstallString)" || e2e_fail "no QuietUninstallString"
  run_command_line "$command"
  e2e_wait_until 30 uninstaller_started_or_done || e2e_fail "the uninstaller did not start"
  e2e_wait_until 30 eval '! uninstaller_running' || e2e_fail "the uninstaller did not end"
}

check_removed() {
  [ ! -e "$target" ] || e2e_fail "the uninstaller left $target: $(ls -A "$target" | tr '\n' ' ')"
  [ -d "$(dirname "$target")" ] || e2e_fail "the uninstaller removed the folder above the installation"
  [ ! -e "$menu_folder" ] || e2e_fail "the uninstaller left the Start-menu folder: $(ls -A "$menu_folder" | tr '\n' ' ')"
  if e2e_reg_value "$UNINSTALL_KEY" DisplayName >/dev/null; then
    e2e_fail "the uninstaller left the uninstall key"
  fi
}

# --- install, start, uninstall while running -------------------------------------------------
# The entries an earlier setup put straight into the Start menu.
for link in "${LINKS[@]}"; do : >"$start_menu/$link"; done
install_silently
for link in "${LINKS[@]}"; do
  [ ! -e "$start_menu/$link" ] || e2e_fail "the setup left the earlier Start-menu entry $link outside its folder"
done
for file in orvelle.exe orvelle-abgleich.exe uninstall.exe hilfe/index.htm hilfe/style.css; do
  [ -f "$target/$file" ] || e2e_fail "the setup installed no $file"
done
cmp -s "$target/orvelle.exe" "$ORVELLE_EXE" || e2e_fail "the installed orvelle.exe is not the one just built"
link_points_at "$menu_folder/Orvelle.lnk" "$target_win\\orvelle.exe" ||
  e2e_fail "no Start-menu entry \"Orvelle\" for $target_win\\orvelle.exe in the folder \"Orvelle\""
link_points_at "$menu_folder/Orvelle Hilfe.lnk" "$target_win\\hilfe\\index.htm" ||
  e2e_fail "no Start-menu entry \"Orvelle Hilfe\" for the help pages"
cmp -s "$target/orvelle-abgleich.exe" "$ORVELLE_ABGLEICH_EXE" || e2e_fail "the installed companion is not the one just built"
for link in "Seiten jetzt prüfen.lnk" "Orvelle-Abgleich.lnk"; do
  link_points_at "$menu_folder/$link" "$target_win\\orvelle-abgleich.exe" ||
    e2e_fail "no Start-menu entry $link for the companion"
done
[ "$(ls -A "$menu_folder" | LC_ALL=C sort | tr '\n' '|')" = "Orvelle Hilfe.lnk|Orvelle-Abgleich.lnk|Orvelle.lnk|Seiten jetzt prüfen.lnk|" ] ||
  e2e_fail "the Start-menu folder holds: $(ls -A "$menu_folder" | tr '\n' ' ')"
# The silent setup keeps the last page's ticked box without its start: the companion's own Run
# value, quoted, exactly as its menu item "Mit Windows starten" writes it, and nothing running.
companion_command="\"$target_win\\orvelle-abgleich.exe\""
[ "$(e2e_reg_value "$E2E_RUN_KEY" Orvelle-Abgleich)" = "$companion_command" ] ||
  e2e_fail "the companion's Run value is [$(e2e_reg_value "$E2E_RUN_KEY" Orvelle-Abgleich)], expected [$companion_command]"
if e2e_reg_value "$E2E_RUN_KEY" Orvelle >/dev/null; then
  e2e_fail "the setup wrote Orvelle's own Run value"
fi
companion_pids() {
  local pid
  for pid in $(pgrep -f 'orvelle-abgleich\.exe' || true); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$pid"
  done
  return 0
}
companion_running() { [ -n "$(companion_pids)" ]; }
companion_gone() { [ -z "$(companion_pids)" ]; }
companion_gone || e2e_fail "the silent setup started the companion"

expect_value() {
  local actual
  actual="$(e2e_reg_value "$UNINSTALL_KEY" "$1")" || e2e_fail "no \"$1\" in the uninstall key"
  [ "$actual" = "$2" ] || e2e_fail "\"$1\" is [$actual], expected [$2]"
}
expect_value DisplayName "Orvelle"
expect_value DisplayVersion "$ORVELLE_VERSION"
expect_value Publisher "Tamsel Software"
expect_value DisplayIcon "$target_win\\orvelle.exe"
expect_value InstallLocation "$target_win"
expect_value UninstallString "\"$target_win\\uninstall.exe\""
expect_value QuietUninstallString "\"$target_win\\uninstall.exe\" /S"
for flag in NoModify NoRepair; do
  [ "$(reg_dword "$UNINSTALL_KEY" "$flag")" = 1 ] || e2e_fail "\"$flag\" is not 1"
done
size_kib="$(reg_dword "$UNINSTALL_KEY" EstimatedSize)" || e2e_fail "no \"EstimatedSize\""
actual_kib=$(($(du -sb "$target" | cut -f1) / 1024))
[ "$size_kib" -ge $((actual_kib - 8)) ] && [ "$size_kib" -le $((actual_kib + 64)) ] ||
  e2e_fail "\"EstimatedSize\" is $size_kib KiB; the installation holds $actual_kib KiB"

# A setting of the user's, which the uninstall must keep.
e2e_wine reg add "$E2E_SETTINGS_KEY\\Orvelle" /v ProxyName0 /t REG_SZ /d 127.0.0.9 /f

# Started as from the Start menu, with the download tool's files on the PATH (e2e_setup).
e2e_wine start /unix "$menu_folder/Orvelle.lnk" || e2e_fail "the Start-menu entry \"Orvelle\" did not start"
e2e_wait_shown
e2e_wait_tray_icon
for pid in $(e2e_orvelle_pids); do
  tr '\0' '\n' <"/proc/$pid/cmdline" | head -n 1 | grep -qiF "$target_win\\orvelle.exe" ||
    e2e_fail "the running Orvelle is not the installed one: $(tr '\0' ' ' <"/proc/$pid/cmdline")"
done
e2e_click_client "${E2E_OPTIONS_TAB[@]}"
e2e_click_client "${E2E_AUTOSTART_BOX[@]}"
e2e_wait_until 5 e2e_reg_value "$E2E_RUN_KEY" Orvelle >/dev/null || e2e_fail "the autostart box wrote no Run entry"
e2e_window_geometry
shown_x=$X shown_y=$Y

# The companion in the background, from the installation: Orvelle started it, since it lies
# beside the installed orvelle.exe, and the uninstaller ends it too.
e2e_wait_until 15 companion_running || e2e_fail "the installed Orvelle did not start its companion"
# The uninstaller asks the companion's notification-area window to close: it must be there first.
E2E_TRAY_TIP=Orvelle-Abgleich e2e_wait_until 15 e2e_find_tray_icon ||
  e2e_fail "the installed companion showed no icon in the notification area"

uninstall_silently
e2e_orvelle_gone || e2e_fail "the uninstaller left Orvelle running"
e2e_wait_until 10 companion_gone || e2e_fail "the uninstaller left the companion running"
check_removed
for value in Orvelle Orvelle-Abgleich; do
  if e2e_reg_value "$E2E_RUN_KEY" "$value" >/dev/null; then
    e2e_fail "the uninstaller left the Run value $value that starts this installation"
  fi
done
[ "$(e2e_reg_value "$E2E_SETTINGS_KEY\\Orvelle" ProxyName0)" = 127.0.0.9 ] ||
  e2e_fail "the silent uninstall removed the settings"
[ "$(e2e_reg_value "$E2E_SETTINGS_KEY\\Orvelle" _Left)" = $((shown_x * 15)) ] &&
  [ "$(e2e_reg_value "$E2E_SETTINGS_KEY\\Orvelle" _Top)" = $((shown_y * 15)) ] ||
  e2e_fail "Orvelle did not store its position when the uninstaller ended it"
e2e_wait_until 5 e2e_tray_icon_absent || e2e_fail "the icon stayed in the notification area"

# --- Run values that start another copy stay -------------------------------------------------
install_silently
other="\"$target_win Alt\\orvelle.exe\" /AUTOSTART"
other_companion="\"$target_win Alt\\orvelle-abgleich.exe\""
e2e_wine reg add "$E2E_RUN_KEY" /v Orvelle /t REG_SZ /d "$other" /f
e2e_wine reg add "$E2E_RUN_KEY" /v Orvelle-Abgleich /t REG_SZ /d "$other_companion" /f
uninstall_silently
check_removed
[ "$(e2e_reg_value "$E2E_RUN_KEY" Orvelle)" = "$other" ] ||
  e2e_fail "the uninstaller removed the Run entry of another copy of Orvelle"
[ "$(e2e_reg_value "$E2E_RUN_KEY" Orvelle-Abgleich)" = "$other_companion" ] ||
  e2e_fail "the uninstaller removed the Run value of another copy of the companion"
e2e_log "ok"
