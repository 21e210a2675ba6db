#!/usr/bin/env python3
"""The benchmark's web server: many loopback addresses, one event loop, no name look-ups.

    bench_server.py <folder> <first address> <count> [<big page bytes>]

Listens on one free port (the same on each) on <count> loopback addresses counting up from
<first address> (127.x.y.z) and writes the port to <folder>/port. The path /p<n> is a generated
page of about 300 words (<n> in its words); /gross is a page of <big page bytes> (default 8 MB)
whose last word is the content of <folder>/gross.word. Each answer carries an ETag of its body,
and an If-None-Match that matches gets a 304. <folder>/version, when present, is mixed into every
page (write it to change them all). <folder>/wechsel, when present, holds "<percent> <pass>": that
percent of the pages /p<n>, spread evenly over n, carry the word "wechsel<pass>" (write a new pass
to change one word on each of them). Requests are counted by status in <folder>/counts on SIGUSR1.
"""
import asyncio
import hashlib
import ipaddress
import os
import random
import signal
import socket
import sys

FOLDER = sys.argv[1]
FIRST = ipaddress.IPv4Address(sys.argv[2])
COUNT = int(sys.argv[3])
BIG = int(sys.argv[4]) if len(sys.argv) > 4 else 8 * 1024 * 1024
counts = {}
cache = {}


def read(name, default=""):
    try:
        with open(os.path.join(FOLDER, name)) as f:
            return f.read().strip()
    except OSError:
        return default


def changing_word(path):
    """The word of the current pass for a page among the changing share, else ""."""
    if not (path.startswith("/p") and path[2:].isdigit()):
        return ""
    try:
        percent, changes = (int(part) for part in read("wechsel", "0 0").split())
    except ValueError:
        return ""
    n = int(path[2:])
    # Page n is among them when the running count of percent/100 per page steps up at n.
    return "wechsel%d" % changes if (n + 1) * percent // 100 > n * percent // 100 else ""


def page(path):
    version = read("version")
    if path == "/gross":
        key = ("gross", read("gross.word", "alt"))
    else:
        key = (path, version, changing_word(path))
    if key in cache:
        return cache[key]
    if path == "/gross":
        words = " ".join("wort%07d" % i for i in range(BIG // 12))
        body = ("<html><body><p>%s %s ende</p></body></html>" % (words, key[1])).encode()
    elif path.startswith("/p") and path[2:].isdigit():
        n = path[2:]
        words = " ".join("wort%d-%s" % (w, n) for w in range(300))
        body = ("<html><head><title>Seite %s</title><script>var s=%d;</script></head>"
                "<body><h1>Seite %s %s</h1><p>%s %s</p></body></html>"
                % (n, random.randint(0, 10**9), n, version, words, key[2])).encode()
    else:
        return None
    etag = '"%s"' % hashlib.sha1(body).hexdigest()[:16]
    cache.clear() if len(cache) > 4000 else None
    cache[key] = (body, etag)
    return cache[key]


async def handle(reader, writer):
    try:
        while True:
            request = await reader.readuntil(b"\r\n\r\n")
            lines = request.decode("latin-1").split("\r\n")
            method, target, _ = lines[0].split(" ", 2)
            headers = {}
            for line in lines[1:]:
                if ":" in line:
                    name, value = line.split(":", 1)
                    headers[name.strip().lower()] = value.strip()
            if target.startswith("http://"):
                target = "/" + target.split("/", 3)[3]
            found = page(target.split("?")[0])
            if found is None:
                status, body, extra = 404, b"missing", ""
            elif headers.get("if-none-match") == found[1]:
                status, body, extra = 304, b"", "ETag: %s\r\n" % found[1]
            else:
                status, body, extra = 200, found[0], "ETag: %s\r\nContent-Type: text/html; charset=utf-8\r\n" % found[1]
            counts[status] = counts.get(status, 0) + 1
            head = "HTTP/1.1 %d X\r\n%sContent-Length: %d\r\n\r\n" % (status, extra, len(body) if status != 304 else 0)
            writer.write(head.encode() + (body if method != "HEAD" and status != 304 else b""))
            await writer.drain()
            if headers.get("connection", "").lower() == "close":
                break
    except (asyncio.IncompleteReadError, ConnectionError, ValueError):
        pass
    finally:
        writer.close()


async def main():
    addresses = [str(FIRST + i) for i in range(COUNT)]
    for _ in range(200):
        port = random.randint(10000, 32767)
        servers = []
        try:
            for address in addresses:
                # A socket of our own: start_server with a host would go through getaddrinfo.
                sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
                sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
                sock.bind((address, port))
                servers.append(await asyncio.start_server(handle, sock=sock, backlog=64))
            break
        except OSError:
            for server in servers:
                server.close()
    else:
        raise SystemExit("no free port")
    with open(os.path.join(FOLDER, "port.tmp"), "w") as f:
        f.write(str(port))
    os.replace(os.path.join(FOLDER, "port.tmp"), os.path.join(FOLDER, "port"))

    def dump():
        with open(os.path.join(FOLDER, "counts"), "w") as f:
            f.write(" ".join("%d=%d" % item for item in sorted(counts.items())) + "\n")
        counts.clear()
    asyncio.get_running_loop().add_signal_handler(signal.SIGUSR1, dump)
    await asyncio.Event().wait()


asyncio.run(main())
