#!/usr/bin/env python3
"""A push receiver for the settings window's end-to-end test, on loopback only.

    push_receiver.py <folder> <address> [address ...]

Listens on one free port on each address (the same port on all, see abgleich_server.py) and writes it to <folder>/port.
Every POST is appended to <folder>/pushes.jsonl as one JSON line: host, path, Title and
Content-Type headers, and the body as text. A POST to /umleitung is answered with a 307 to the
same path on the second address (another host), /umgezogen with a 307 to /angekommen on the same
host; everything else with 200.
"""
import http.server
import json
import os
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from abgleich_server import open_servers, serve  # noqa: E402  (beside this file)


class Handler(http.server.BaseHTTPRequestHandler):
    folder = "."
    other_host = ""
    lock = threading.Lock()

    def log_message(self, *args):
        pass

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length).decode("utf-8", "replace")
        record = {"host": self.server.server_address[0], "path": self.path,
                  "title": self.headers.get("Title"), "type": self.headers.get("Content-Type"), "body": body}
        with Handler.lock, open(os.path.join(self.folder, "pushes.jsonl"), "a") as log:
            log.write(json.dumps(record) + "\n")
        port = self.server.server_address[1]
        if self.path == "/umleitung":
            self._answer(307, [("Location", "http://%s:%d/umleitung" % (Handler.other_host, port))])
        elif self.path == "/umgezogen":
            self._answer(307, [("Location", "/angekommen")])
        else:
            self._answer(200)

    def _answer(self, status, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", "0")
        self.end_headers()


def main():
    folder, addresses = sys.argv[1], sys.argv[2:]
    Handler.folder = folder
    Handler.other_host = addresses[-1]
    serve(open_servers(addresses, Handler), folder)


if __name__ == "__main__":
    main()
