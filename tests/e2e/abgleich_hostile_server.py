#!/usr/bin/env python3
"""A web server that misbehaves on purpose, for the companion's fetch limits, on loopback only.

    abgleich_hostile_server.py <folder> <count>

It listens on 127.0.0.1 to 127.0.0.<count> and [::1], on one port, and writes that port to
<folder>/port once it listens. Each path is one misbehaviour; any other path /<name> serves
<folder>/<name>.html whole. Every request is appended to <folder>/requests.log as
    <target> auth=<Authorization or -> ua=<first word of User-Agent> host=<address it came to>
No name is ever looked up: the sockets are bound to numeric loopback addresses.
"""
import base64
import urllib.parse
import gzip
import os
import random
import socket
import socketserver
import struct
import sys
import threading
import time
import zlib

LOGIN = "nutzer:geheim"


class Handler(socketserver.BaseRequestHandler):
    folder = "."

    def setup(self):
        self.request.settimeout(600)

    def read_head(self):
        data = b""
        while b"\r\n\r\n" not in data:
            piece = self.request.recv(4096)
            if not piece:
                return None
            data += piece
        lines = data.split(b"\r\n\r\n", 1)[0].decode("latin-1").split("\r\n")
        target = lines[0].split(" ")[1] if len(lines[0].split(" ")) > 1 else ""
        headers = {}
        for line in lines[1:]:
            name, _, value = line.partition(":")
            headers[name.strip().lower()] = value.strip()
        return target, headers

    def send(self, data):
        self.request.sendall(data if isinstance(data, bytes) else data.encode("latin-1"))

    def whole(self, status, body, headers=()):
        head = "HTTP/1.1 %s\r\nContent-Length: %d\r\nConnection: close\r\n" % (status, len(body))
        head += "".join("%s: %s\r\n" % h for h in headers)
        self.send(head + "\r\n")
        self.send(body)

    def wait_for_close(self, seconds):
        """Sends nothing until the client goes away (or the seconds pass)."""
        self.request.settimeout(seconds)
        try:
            while self.request.recv(4096):
                pass
        except OSError:
            pass

    def handle(self):
        head = self.read_head()
        if head is None:
            return
        target, headers = head
        with open(os.path.join(self.folder, "requests.log"), "a") as log:
            log.write("%s auth=%s ua=%s host=%s\n" % (target, headers.get("authorization", "-"),
                                                      headers.get("user-agent", "-").split("/")[0],
                                                      self.server.server_address[0]))
        path, _, query = target.partition("?")
        name = path.strip("/")
        html = "text/html; charset=utf-8"
        if name == "":
            self.whole("200 OK", ("<p>Anfrage %s</p>" % target).encode(), [("Content-Type", html)])
        elif name == "trickle":
            # One byte a second: every read returns in time, the page never ends.
            self.send("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 100000\r\n\r\n")
            try:
                for _ in range(100000):
                    self.send(b"x")
                    time.sleep(1)
            except OSError:
                pass
        elif name == "silent":
            self.wait_for_close(600)
        elif name == "headers":
            lines = "".join("X-Zeile-%d: a\r\n" % i for i in range(40000))
            self.send("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 9\r\n" + lines + "\r\n<p>da</p>")
        elif name == "short":
            self.send("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 1000\r\n\r\n<p>kurz</p>")
        elif name == "reset":
            self.send("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 1000\r\n\r\n<p>weg</p>")
            time.sleep(0.5)
            # A close with SO_LINGER 0 sends a reset instead of the orderly end.
            self.request.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.request.close()
            return
        elif name in ("gzip", "deflate", "br"):
            body = b"<p>gepackt</p>"
            packed = {"gzip": gzip.compress(body), "deflate": zlib.compress(body),
                      "br": b"\x0b\x06\x80<p>gepackt</p>\x03"}[name]
            self.whole("200 OK", packed, [("Content-Type", html), ("Content-Encoding", name)])
        elif name == "login407":
            self.whole("407 Proxy Authentication Required", b"login",
                       [("Proxy-Authenticate", 'Basic realm="test"')])
        elif name == "redirect":
            # On to the address in ?to=, without asking for a login.
            self.whole("302 Found", b"weiter", [("Location", urllib.parse.unquote(query[3:]))])
        elif name == "auth-redirect":
            # Asks for the login, then sends on to the address in ?to=.
            if headers.get("authorization") == "Basic " + base64.b64encode(LOGIN.encode()).decode():
                self.whole("302 Found", b"weiter", [("Location", urllib.parse.unquote(query[3:]))])
            else:
                self.whole("401 Unauthorized", b"login", [("WWW-Authenticate", 'Basic realm="test"')])
        elif name == "etag":
            # A header smuggled in through a stored validator is refused.
            if "x-eingeschleust" in headers:
                self.whole("400 Bad Request", b"eingeschleust")
            else:
                self.whole("200 OK", b"<p>ohne Einschub</p>", [("Content-Type", html), ("ETag", '"neu"')])
        elif name == "auth":
            if headers.get("authorization") == "Basic " + base64.b64encode(LOGIN.encode()).decode():
                self.whole("200 OK", b"<p>angemeldet</p>", [("Content-Type", html)])
            else:
                self.whole("401 Unauthorized", b"login", [("WWW-Authenticate", 'Basic realm="test"')])
        else:
            file = os.path.join(self.folder, name + ".html")
            if os.path.isfile(file):
                with open(file, "rb") as f:
                    self.whole("200 OK", f.read(), [("Content-Type", html)])
            else:
                self.whole("404 Not Found", b"missing")


class Server4(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


class Server6(Server4):
    address_family = socket.AF_INET6


def open_servers(count):
    for _ in range(200):
        port = random.randint(10000, 32767)
        servers = []
        try:
            servers.append(Server6(("::1", port), Handler))
            for last in range(1, count + 1):
                servers.append(Server4(("127.0.0.%d" % last, port), Handler))
            return port, servers
        except OSError:
            for server in servers:
                server.server_close()
    raise SystemExit("no free port")


def main():
    Handler.folder = sys.argv[1]
    port, servers = open_servers(int(sys.argv[2]))
    for server in servers[1:]:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    with open(os.path.join(Handler.folder, "port.tmp"), "w") as f:
        f.write(str(port))
    os.replace(os.path.join(Handler.folder, "port.tmp"), os.path.join(Handler.folder, "port"))
    servers[0].serve_forever()


if __name__ == "__main__":
    main()
