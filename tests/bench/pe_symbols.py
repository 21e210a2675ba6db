#!/usr/bin/env python3
"""Names perf's unnamed addresses in Windows libraries by their nearest export.

    perf report --no-children --sort dso,sym --stdio -g none | pe_symbols.py <top> <folder>...

perf reads no symbols from a PE file, and Wine's libraries and the companion carry none but their
exports: an address in such a file (perf shows its offset in the file, which Wine's libraries
keep equal to the address relative to the image) is named "export+offset" after the export at or
below it, or "?" when there is none. A private function then shows as the export before it, a
hint and no more. The folders are searched for the files by name. Prints the top entries with
their shares, entries of the same name summed.
"""
import collections
import os
import re
import subprocess
import sys

TOP = int(sys.argv[1])
FOLDERS = sys.argv[2:]
LINE = re.compile(r"^\s*([0-9.]+)%\s+(\S+)\s+\[(.)\]\s+(.*?)\s*$")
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


def named(dso, symbol):
    if not symbol.startswith("0x") or not dso.lower().endswith((".dll", ".exe", ".drv", ".sys")):
        return symbol
    address = int(symbol, 16)
    below = [e for e in exports(dso) if e[0] <= address]
    if not below:
        return "?"
    rva, name = below[-1]
    return "%s+0x%x" % (name, address - rva)


shares = collections.Counter()
for line in sys.stdin:
    m = LINE.match(line)
    if m:
        share, dso, _, symbol = m.groups()
        shares[(dso, named(dso, symbol))] += float(share)
for (dso, name), share in shares.most_common(TOP):
    print("  %6.2f%%  %-24s %s" % (share, dso, name))
