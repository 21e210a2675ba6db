#!/usr/bin/env bash
# Makes the Windows packages into build/dist/: orvelle-<version>-setup.exe (German, per user,
# without administrator rights) and orvelle-<version>-portable.zip (orvelle.exe, hilfe\,
# LIESMICH.txt). The version is the one of CMake's project().
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/setup.sh"
ORVELLE_BUILD_TARGET=packages "$ROOT/scripts/build.sh"
version="$(sed -n 's/^#define ORVELLE_VERSION_TEXT "\(.*\)"$/\1/p' "$BUILD_DIR/generated/version.h")"
for package in "$BUILD_DIR/dist/orvelle-$version-setup.exe" "$BUILD_DIR/dist/orvelle-$version-portable.zip"; do
  [ -f "$package" ] || { echo "package: $package was not made" >&2; exit 1; }
  echo "$package"
done
