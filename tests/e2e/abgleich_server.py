#!/usr/bin/env python3
"""A small web server and HTTP proxy for the companion's end-to-end tests, on loopback only.

    abgleich_server.py <folder> [address ...]

For the path /<name> it serves <folder>/<name>.html (Content-Type from <folder>/<name>.type,
else text/html; charset=utf-8) with an ETag, and answers 304 to a matching If-None-Match; when
<folder>/<name>.status exists it answers with that status instead, and when
<folder>/<name>.redirect exists with a 302 to the path it holds. A request with an absolute
address is a proxy's request: when <folder>/proxy_login exists ("name:password") it must carry
that login as Basic Proxy-Authorization, else the answer is 407; then the page is served as
above. When <folder>/<name>.trickle exists, the page's body goes out one byte a second. Every
request is appended to <folder>/requests.log, once its answer is sent, as one line:
    <method> <target> inm=<If-None-Match or -> auth=<Proxy-Authorization or -> status=<status>
        host=<address served> start=<seconds> end=<seconds>
(one line; the times since the epoch, when the request arrived and when its last byte went out).
It listens on one free port on each address (127.0.0.1 when none is given; all of 127.0.0.0/8
is loopback) and writes the port to <folder>/port once it listens. The port lies below 32768,
as Orvelle keeps a proxy port only from 1 to 32767 (and Linux hands out free ports above that).
"""
import base64
import hashlib
import http.server
import os
import random
import socketserver
import sys
import threading
import time
import urllib.parse


class Handler(http.server.BaseHTTPRequestHandler):
    folder = "."
    log_lock = threading.Lock()

    def log_message(self, *args):
        pass

    def _file(self, name, suffix):
        path = os.path.join(self.folder, name + suffix)
        if not os.path.isfile(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def _record(self, status, started):
        line = "%s %s inm=%s auth=%s status=%d host=%s start=%.3f end=%.3f\n" % (
            self.command, self.path, self.headers.get("If-None-Match", "-"),
            self.headers.get("Proxy-Authorization", "-"), status, self.server.server_address[0],
            started, time.time())
        with Handler.log_lock, open(os.path.join(self.folder, "requests.log"), "a") as log:
            log.write(line)

    def _send(self, status, body=b"", headers=(), trickle=False):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            if trickle:
                for i in range(len(body)):
                    if i:
                        time.sleep(1)
                    self.wfile.write(body[i:i + 1])
                    self.wfile.flush()
            else:
                self.wfile.write(body)
        self.wfile.flush()
        self._record(status, self.started)

    def do_GET(self):
        self.started = time.time()
        target = self.path
        if target.startswith("http://"):
            login = self._file("proxy_login", "")
            if login is not None:
                expected = "Basic " + base64.b64encode(login.strip()).decode()
                if self.headers.get("Proxy-Authorization") != expected:
                    self._send(407, b"login", [("Proxy-Authenticate", 'Basic realm="test"')])
                    return
            target = urllib.parse.urlsplit(target).path
        name = urllib.parse.urlsplit(target).path.strip("/") or "index"
        redirect = self._file(name, ".redirect")
        if redirect is not None:
            self._send(302, b"moved", [("Location", redirect.decode().strip())])
            return
        status = self._file(name, ".status")
        if status is not None:
            self._send(int(status.strip()), b"failing")
            return
        body = self._file(name, ".html")
        if body is None:
            self._send(404, b"missing")
            return
        etag = '"%s"' % hashlib.sha1(body).hexdigest()[:16]
        if self.headers.get("If-None-Match") == etag:
            self._send(304, b"", [("ETag", etag)])
            return
        content_type = (self._file(name, ".type") or b"text/html; charset=utf-8").decode().strip()
        self._send(200, body, [("ETag", etag), ("Content-Type", content_type)],
                   trickle=self._file(name, ".trickle") is not None)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def server_bind(self):
        # HTTPServer.server_bind asks the resolver for the host's name; a test server never does.
        socketserver.TCPServer.server_bind(self)
        self.server_name, self.server_port = self.server_address[:2]


def open_servers(addresses, handler=Handler):
    """Servers on one free port below 32768, one on each address (push_receiver.py uses it too)."""
    for _ in range(200):
        port = random.randint(10000, 32767)
        servers = []
        try:
            for address in addresses:
                servers.append(Server((address, port), handler))
            return servers
        except OSError:
            for server in servers:
                server.server_close()
    raise SystemExit("no free port below 32768")


def serve(servers, folder):
    """Writes the servers' port to <folder>/port once they listen, then serves until killed."""
    port = servers[0].server_address[1]
    for server in servers[1:]:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    with open(os.path.join(folder, "port.tmp"), "w") as f:
        f.write(str(port))
    os.replace(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
    servers[0].serve_forever()


def main():
    folder = sys.argv[1]
    addresses = sys.argv[2:] or ["127.0.0.1"]
    Handler.folder = folder
    serve(open_servers(addresses), folder)


if __name__ == "__main__":
    main()
