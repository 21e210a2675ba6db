# Sourced: the regional settings that Wine shows (button captions, date and time formats). German,
# as for Orvelle's users, unless ORVELLE_LOCALE names another Linux locale (en_US.UTF-8, say).
# Wine 8 takes the language and the formats from the locale's name alone, but converts file names,
# the PATH and command lines between Linux and Windows with the character set of the locale that
# the C library really loads: a locale the system lacks leaves ASCII, and a folder with an umlaut
# is not found. So when the system lacks the locale, the set-up generates it into the build folder
# with localedef, and LOCPATH points there: the machine's own locales stay as they are.
# Needs BUILD_DIR set.
ORVELLE_LOCALE="${ORVELLE_LOCALE:-de_DE.UTF-8}"

# Locale names as glibc compares them: "de_DE.UTF-8" and "de_DE.utf8" are the same locale.
orvelle_locale_key() { local key="${1,,}"; printf '%s\n' "${key//-/}"; }

orvelle_system_has_locale() {
  local wanted name
  wanted="$(orvelle_locale_key "$1")"
  for name in $(locale -a 2>/dev/null); do
    [ "$(orvelle_locale_key "$name")" != "$wanted" ] || return 0
  done
  return 1
}

# Generates ORVELLE_LOCALE into $BUILD_DIR/locale unless the system or the build folder has it.
orvelle_make_locale() {
  local name="$ORVELLE_LOCALE" folder="$BUILD_DIR/locale"
  if orvelle_system_has_locale "$name" || [ -f "$folder/$name/LC_CTYPE" ]; then return 0; fi
  # language_TERRITORY.charmap@modifier: localedef wants the source "language_TERRITORY@modifier"
  # and the character map on its own.
  local source="${name%%.*}" charmap="UTF-8" modifier=""
  case "$name" in *@*) modifier="@${name#*@}"; source="${source%%@*}" ;; esac
  case "$name" in *.*) charmap="${name#*.}"; charmap="${charmap%%@*}" ;; esac
  case "$(orvelle_locale_key "$charmap")" in utf8) charmap="UTF-8" ;; esac
  source+="$modifier"
  if [ ! -f "/usr/share/i18n/locales/$source" ]; then
    echo "setup: no locale source /usr/share/i18n/locales/$source for ORVELLE_LOCALE=$name" >&2
    return 1
  fi
  echo "setup: generating the locale $name into $folder"
  mkdir -p "$folder"
  # Built aside and moved in at once, so that a second script running the set-up at the same time
  # never sees half a locale.
  local scratch
  scratch="$(mktemp -d "$folder/.new.XXXXXX")"
  localedef -i "$source" -f "$charmap" "$scratch/$name" >/dev/null 2>&1 || true
  if [ ! -f "$scratch/$name/LC_CTYPE" ]; then
    rm -rf "$scratch"
    echo "setup: localedef could not generate $name" >&2
    return 1
  fi
  mv -T "$scratch/$name" "$folder/$name" 2>/dev/null || true
  rm -rf "$scratch"
}

# Makes every program started from here on (Wine above all) use ORVELLE_LOCALE.
orvelle_use_locale() {
  if [ -f "$BUILD_DIR/locale/$ORVELLE_LOCALE/LC_CTYPE" ]; then export LOCPATH="$BUILD_DIR/locale"; fi
  # This shell read LOCPATH at its start, not now: its own setlocale may fail and warn, while the
  # programs it starts find the locale.
  { export LC_ALL="$ORVELLE_LOCALE"; } 2>/dev/null
}
