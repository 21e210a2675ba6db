#!/usr/bin/env bash
# Installs what building, running and testing Orvelle need on Debian 12; quiet when all is there.
# clang with its runtimes builds the core natively with the sanitizers and libFuzzer; llvm brings
# the symbolizer that names the lines in their reports.
set -euo pipefail
need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
for pkg in cmake make g++-mingw-w64-x86-64-posix wine wine64 fonts-wine fonts-liberation fonts-dejavu-core \
           xvfb xdotool x11-utils imagemagick googletest chromium \
           clang libclang-rt-14-dev llvm; do
  have "$pkg" || need+=("$pkg")
done
if ((${#need[@]})); then
  echo "setup: installing ${need[*]}"
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi
