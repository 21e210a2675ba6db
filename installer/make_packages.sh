#!/usr/bin/env bash
# Makes the Windows packages of a built orvelle.exe in OUT_DIR: the German setup (NSIS) and the
# portable zip with LIESMICH.txt. Run by the CMake target "packages" (scripts/package.sh).
#   installer/make_packages.sh VERSION ORVELLE_EXE COMPANION_EXE HELP_DIR OUT_DIR
set -euo pipefail
[ $# -eq 5 ] || { echo "usage: $0 VERSION ORVELLE_EXE COMPANION_EXE HELP_DIR OUT_DIR" >&2; exit 2; }
version=$1 program=$2 companion=$3 help=$4
here="$(cd "$(dirname "$0")" && pwd)"
for tool in makensis zip; do
  command -v "$tool" >/dev/null || { echo "make_packages: no $tool (scripts/setup.sh installs it)" >&2; exit 1; }
done
[ -f "$program" ] || { echo "make_packages: no $program" >&2; exit 1; }
[ -f "$companion" ] || { echo "make_packages: no $companion" >&2; exit 1; }
[ -f "$help/index.htm" ] || { echo "make_packages: no help pages in $help" >&2; exit 1; }
mkdir -p "$5"
out="$(cd "$5" && pwd)"

setup="$out/orvelle-$version-setup.exe"
makensis -V2 -WX -DVERSION="$version" -DPROGRAM="$program" -DCOMPANION="$companion" -DHELP_DIR="$help" \
  -DOUT_FILE="$setup" \
  "$here/orvelle.nsi"

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
cp "$program" "$stage/orvelle.exe"
cp "$companion" "$stage/orvelle-abgleich.exe"
cp -r "$help" "$stage/hilfe"
# For Notepad and every other Windows editor: UTF-8 with a byte order mark, CRLF line ends.
{ printf '\xef\xbb\xbf'; sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' "$here/liesmich.txt"; } \
  >"$stage/LIESMICH.txt"
portable="$out/orvelle-$version-portable.zip"
rm -f "$portable"
(cd "$stage" && zip -q -r -X "$portable" orvelle.exe orvelle-abgleich.exe hilfe LIESMICH.txt)
echo "packages: $setup $portable"
