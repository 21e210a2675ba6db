#!/usr/bin/env bash
# Installs what building, running and testing Orvelle need on Debian 12, and generates the locale
# of Wine's regional settings into the build folder when the system lacks it (BUILD_DIR set);
# quiet when all is there. clang with its runtimes builds the core natively with the sanitizers
# and libFuzzer; llvm brings the symbolizer that names the lines in their reports; npm fetches the
# pinned SQLite (scripts/fetch_sqlite.sh, which the build and the native check suite call).
set -euo pipefail
need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
for pkg in cmake make g++-mingw-w64-x86-64-posix wine wine64 fonts-wine fonts-liberation fonts-dejavu-core \
           xvfb xdotool x11-utils imagemagick googletest chromium nsis zip unzip locales python3 \
           clang libclang-rt-14-dev llvm python3-aiosmtpd; do
  have "$pkg" || need+=("$pkg")
done
# Any npm will do (Node.js's own packages bring one that Debian's package would clash with).
command -v npm >/dev/null || need+=(npm)
if ((${#need[@]})); then
  echo "setup: installing ${need[*]}"
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

# localedef and the locale sources (/usr/share/i18n) come with the package locales.
if [ -n "${BUILD_DIR:-}" ]; then
  . "$(dirname "$0")/locale_env.sh"
  orvelle_make_locale
fi
