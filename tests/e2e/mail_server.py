#!/usr/bin/python3
"""The mail tests' SMTP servers, on loopback addresses only, with Debian's aiosmtpd.

mail_server.py <folder> <trusted cert> <trusted key> <foreign cert> <foreign key>

Runs, each on a port of its own chosen by the system:
  starttls   127.0.0.1, STARTTLS with the certificate the test made trusted
  tls        127.0.0.1, implicit TLS with that certificate
  fremd      127.0.0.1, STARTTLS with a certificate of a root nobody trusts
  andere     127.0.0.2, STARTTLS with the trusted certificate, which names 127.0.0.1 only
  login      127.0.0.1, STARTTLS with the trusted certificate, offering AUTH LOGIN only
  klartext   127.0.0.1, no TLS at all, yet offering AUTH: a client that logs in here sends its
             password in the clear
  stumm      127.0.0.1, takes the connection and never says a word
  vorlaut    127.0.0.1, answers STARTTLS with its 220 and, in the same plain packet, a reply
             meant to pass for one inside TLS (what a man in the middle would slip in)
and a port where nothing listens (tot). Writes "<name> <port>" lines to <folder>/ports once all
listen. Each delivered message goes to <folder>/<server>-<n>.eml with its envelope recipients in
<folder>/<server>-<n>.rcpt; every login attempt any server sees is a line of <folder>/auth.log
(vorlaut notes there any command after STARTTLS).
The account is "alarm" with the password "Geheim-ä1"; a recipient "niemand@..." is refused.
"""
import asyncio
import socket
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult

folder, trusted_cert, trusted_key, foreign_cert, foreign_key = sys.argv[1:6]
USER, PASSWORD = b"alarm", "Geheim-ä1".encode()


def tls_context(cert, key):
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    return context


class Handler:
    def __init__(self, name):
        self.name, self.count = name, 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("niemand@"):
            return "550 5.1.1 <%s>: Recipient address rejected: User unknown" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = "%s/%s-%d" % (folder, self.name, self.count)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        with open(base + ".rcpt", "w") as f:
            f.write("\n".join(envelope.rcpt_tos) + "\n")
        return "250 2.0.0 Ok: queued"


def authenticator_for(name):
    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = auth_data.login == USER and auth_data.password == PASSWORD
        with open(folder + "/auth.log", "a") as f:
            f.write("%s %s %s %s\n" % (name, mechanism, auth_data.login.decode("utf-8", "replace"), "ok" if ok else "refused"))
        # handled=False: the server itself answers 235 or 535.
        return AuthResult(success=ok, handled=False)
    return authenticate


class Injector(asyncio.Protocol):
    """Plain SMTP up to STARTTLS, whose answer carries a second reply before any TLS."""

    def connection_made(self, transport):
        self.transport, self.buffer = transport, b""
        transport.write(b"220 mail.test ESMTP\r\n")

    def data_received(self, data):
        self.buffer += data
        while b"\r\n" in self.buffer:
            line, self.buffer = self.buffer.split(b"\r\n", 1)
            command = line.upper()
            if command.startswith(b"EHLO"):
                self.transport.write(b"250-mail.test\r\n250-STARTTLS\r\n250 AUTH PLAIN LOGIN\r\n")
            elif command == b"STARTTLS":
                self.transport.write(b"220 2.0.0 Ready to start TLS\r\n250-mail.test\r\n250 AUTH PLAIN\r\n")
            else:
                with open(folder + "/auth.log", "a") as f:
                    f.write("vorlaut %s\n" % line.decode("utf-8", "replace").split(" ")[0])
                self.transport.write(b"500 5.5.1 no\r\n")


async def main():
    trusted = tls_context(trusted_cert, trusted_key)
    foreign = tls_context(foreign_cert, foreign_key)
    # name, address, STARTTLS context, implicit TLS context
    servers = [("starttls", "127.0.0.1", trusted, None), ("tls", "127.0.0.1", None, trusted),
               ("fremd", "127.0.0.1", foreign, None), ("andere", "127.0.0.2", trusted, None),
               ("login", "127.0.0.1", trusted, None), ("klartext", "127.0.0.1", None, None)]
    loop = asyncio.get_running_loop()
    ports, running = [], []
    for name, address, starttls, implicit in servers:
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.bind((address, 0))  # a numeric address: nothing is resolved
        listener.listen()
        handler = Handler(name)

        def factory(name=name, handler=handler, starttls=starttls, implicit=implicit):
            # The plain server offers AUTH without TLS on purpose; the others only inside TLS.
            return SMTP(handler, hostname="mail.test", tls_context=starttls, require_starttls=starttls is not None,
                        auth_require_tls=name != "klartext" and implicit is None,
                        authenticator=authenticator_for(name), timeout=30,
                        auth_exclude_mechanism=["PLAIN"] if name == "login" else None)

        running.append(await loop.create_server(factory, sock=listener, ssl=implicit))
        ports.append("%s %d" % (name, listener.getsockname()[1]))
    silent = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    silent.bind(("127.0.0.1", 0))
    silent.listen()
    running.append(await loop.create_server(asyncio.Protocol, sock=silent))
    ports.append("stumm %d" % silent.getsockname()[1])
    injector = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    injector.bind(("127.0.0.1", 0))
    injector.listen()
    running.append(await loop.create_server(Injector, sock=injector))
    ports.append("vorlaut %d" % injector.getsockname()[1])
    dead = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    dead.bind(("127.0.0.1", 0))
    ports.append("tot %d" % dead.getsockname()[1])
    dead.close()
    with open(folder + "/ports.tmp", "w") as f:
        f.write("\n".join(ports) + "\n")
    import os
    os.rename(folder + "/ports.tmp", folder + "/ports")
    await asyncio.Event().wait()


asyncio.run(main())
