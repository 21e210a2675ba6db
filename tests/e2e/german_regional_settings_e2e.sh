#!/usr/bin/env bash
# Under the project's Wine environment (German regional settings unless ORVELLE_LOCALE names
# another locale) the texts that Windows itself puts into Orvelle's windows are German, as on a
# German Windows: the buttons of the message about the missing download tool, and the date and
# time in the status bar; and a folder name with an umlaut reaches Windows intact. The texts are
# read from the windows, not from the screen.
. "$(dirname "$0")/e2e_lib.sh"
case "${LC_ALL:-}" in
  de_DE.* | de_DE) ;;
  *) e2e_log "skipped: the locale is ${LC_ALL:-unset}, not German (ORVELLE_LOCALE)"; exit "$E2E_SKIPPED" ;;
esac
e2e_setup

# Without the download tool on the PATH, Orvelle explains it in a message box before its window
# ever shows.
WINEPATH="" e2e_start_orvelle
message_box() { e2e_probe dialog >"$E2E_TMP/dialog"; }
e2e_wait_until 15 message_box || e2e_fail "no message box \"Orvelle\" about the missing download tool"
buttons="$(awk -F'\t' '$1 == "Button" { printf "%s%s", sep, $2; sep = "|" }' "$E2E_TMP/dialog")"
[ "$buttons" = "&Ja|&Nein|Abbrechen" ] ||
  e2e_fail "the message box's buttons are [$buttons], expected [&Ja|&Nein|Abbrechen]"
grep -q 'wGet' "$E2E_TMP/dialog" || e2e_fail "the message box is not the one about wget: $(cat "$E2E_TMP/dialog")"
e2e_kill_orvelle

# With the tool, in a folder whose name has an umlaut: Wine converts the PATH from Linux with the
# locale's character set, which must be UTF-8 for the folder to be found (without the locale
# generated into the build folder it would be ASCII, and Orvelle would miss the tool).
umlaut_tools="$E2E_TMP/Werkzeuge für wget"
cp -r "$E2E_TMP/wget" "$umlaut_tools"
WINEPATH="$(winepath -w "$umlaut_tools" 2>>"$E2E_LOG")" e2e_start_orvelle
e2e_wait_shown
# The status bar's last two panels hold the time (hours and minutes, 24-hour clock) and today's
# date, day first, with dots.
today() { date +%-d.%-m.%Y; }
before="$(today)"
mapfile -t panels < <(e2e_probe status-bar)
after="$(today)"
[ "${#panels[@]}" = 4 ] || e2e_fail "the status bar has ${#panels[@]} panels, expected 4: [${panels[*]}]"
time_panel="${panels[2]}" date_panel="${panels[3]}"
[[ "$time_panel" =~ ^[0-9]{1,2}:[0-9]{2}$ ]] ||
  e2e_fail "the time panel reads [$time_panel], expected the German form hh:mm"
[[ "$date_panel" =~ ^([0-9]{1,2})\.([0-9]{1,2})\.([0-9]{4})$ ]] ||
  e2e_fail "the date panel reads [$date_panel], expected the German short form dd.mm.yyyy"
# Wine 8 writes day and month without a leading zero (d.M.yyyy), Windows with one: both are the
# German short date.
shown="$((10#${BASH_REMATCH[1]})).$((10#${BASH_REMATCH[2]})).${BASH_REMATCH[3]}"
[ "$shown" = "$before" ] || [ "$shown" = "$after" ] ||
  e2e_fail "the date panel reads [$date_panel], but today is $before"
e2e_log "ok: buttons $buttons, status bar $time_panel $date_panel"
