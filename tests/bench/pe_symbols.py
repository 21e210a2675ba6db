#!/usr/bin/env python3
"""Names perf's unnamed addresses in Windows libraries by their nearest export.

    perf report --no-children --sort dso,sym --stdio -g none | pe_symbols.py <top> <folder>...
    ... | PROFILE_IMAGE=<exe with symbols> pe_symbols.py <top> <folder>...

perf reads no symbols from a PE file, and Wine's libraries and the companion carry none but their
exports: an address in such a file (perf shows its offset in the file, which Wine's libraries
keep equal to the address relative to the image) is named "export+offset" after the export at or
below it, or "?" when there is none. A private function then shows as the export before it, a
hint and no more. The folders are searched for the files by name. Prints the top entries with
their shares, entries of the same name summed.

Wine copies an image whose sections are not aligned to pages (the companion's) into memory of its
own, which perf shows as "[JIT]": with PROFILE_IMAGE naming that image linked with its symbols
(without -s), such addresses are named by its functions.
"""
import collections
import os
import re
import subprocess
import sys

TOP = int(sys.argv[1])
FOLDERS = sys.argv[2:]
LINE = re.compile(r"^\s*([0-9.]+)%\s+(.+?)\s+\[(.)\]\s+(.*?)\s*$")
exports_of = {}


def find(name):
    for folder in FOLDERS:
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            return path
    return None


def exports(name):
    """Sorted (rva, name) of the file's exports; empty when it is not found or has none."""
    if name in exports_of:
        return exports_of[name]
    found = []
    path = find(name)
    if path:
        text = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", path], capture_output=True, text=True).stdout
        rvas, names, section = {}, {}, None
        for line in text.splitlines():
            if line.startswith("Export Address Table --"):
                section = "rva"
            elif line.startswith("[Ordinal/Name Pointer] Table"):
                section = "name"
            elif not line.startswith("\t"):
                section = None
            elif section == "rva":
                m = re.match(r"\s*\[\s*(\d+)\]\s+\+base\[\s*\d+\]\s+([0-9a-f]+) Export RVA", line)
                if m:
                    rvas[int(m.group(1))] = int(m.group(2), 16)
            elif section == "name":
                m = re.match(r"\s*\[\s*(\d+)\]\s+(\S+)", line)
                if m:
                    names[int(m.group(1))] = m.group(2)
        found = sorted((rvas[i], n) for i, n in names.items() if i in rvas)
    exports_of[name] = found
    return found


def image_symbols():
    """Sorted (address, name) of PROFILE_IMAGE's functions; empty without it."""
    path = os.environ.get("PROFILE_IMAGE")
    if not path:
        return []
    text = subprocess.run(["x86_64-w64-mingw32-nm", "-C", "--defined-only", path], capture_output=True, text=True).stdout
    found = []
    for line in text.splitlines():
        cells = line.split(" ", 2)
        if len(cells) == 3 and cells[1] in "tT":
            found.append((int(cells[0], 16), cells[2]))
    return sorted(found)


IMAGE = image_symbols()


def nearest(table, address, offset=True):
    below = [e for e in table if e[0] <= address]
    if not below:
        return "?"
    start, name = below[-1]
    return "%s+0x%x" % (name, address - start) if offset else name


def named(dso, symbol):
    if symbol.startswith("0x") and dso.startswith(("[JIT]", "perf-")) and IMAGE:
        return nearest(IMAGE, int(symbol, 16), offset=False)
    if not symbol.startswith("0x") or not dso.lower().endswith((".dll", ".exe", ".drv", ".sys")):
        return symbol
    return nearest(exports(dso), int(symbol, 16))


shares = collections.Counter()
for line in sys.stdin:
    m = LINE.match(line)
    if m:
        share, dso, _, symbol = m.groups()
        if dso.startswith("[JIT]"):  # "[JIT] tid N", one a thread
            dso = "[JIT]"
        shares[(dso, named(dso, symbol))] += float(share)
for (dso, name), share in shares.most_common(TOP):
    print("  %6.2f%%  %-24s %s" % (share, dso, name))
