"""Serves one folder over HTTP on 127.0.0.1 with Python's own static file server: the site for
./run web, the browser tests and the unpacked web zip alike.
    /usr/bin/python3 scripts/lib/serve-site.py FOLDER [PORT]
listens on the first free port from PORT on (8000 when not given; 0 lets the system pick one),
prints one line with the address and serves until Ctrl-C or SIGTERM.

The library answers every request. Ours only names the site's types, keeps browsers from
caching, lets more connections wait to be taken, and answers the few requests the library would
drop unanswered or answer as a failure of its own."""

import errno
import functools
import socket
import sys
from http import HTTPStatus
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

# How many ports from the first one are tried before giving up.
PORTS_TRIED = 21


class SiteHandler(SimpleHTTPRequestHandler):
    # A request line the library cannot read is answered with a status line and headers, not as
    # HTTP/0.9 (a bare page, which a client cannot tell from a file's contents).
    default_request_version = "HTTP/1.0"
    # The site's own types, whatever this machine's /etc/mime.types says.
    extensions_map = {
        ".html": "text/html; charset=utf-8",
        ".js": "text/javascript; charset=utf-8",
        ".wasm": "application/wasm",
        ".css": "text/css; charset=utf-8",
        ".png": "image/png",
        ".svg": "image/svg+xml",
        ".webmanifest": "application/manifest+json",
    }

    def end_headers(self):
        # A page rebuilt a moment ago must never come from the browser's cache.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def send_head(self):
        try:
            return super().send_head()
        except ValueError:
            # A path no file name can hold (an escaped NUL, a lone surrogate) makes open() raise
            # ValueError where the library expects OSError, and it would drop the connection.
            self.send_error(HTTPStatus.BAD_REQUEST, "No file can have this name")
            return None

    def __getattr__(self, name):
        # The library looks up do_<METHOD>, and answers 501, a failure of the server's, where it
        # finds none; every method but GET and HEAD is the client's mistake on a read-only site.
        if name.startswith("do_"):
            return self.refuse_method
        raise AttributeError(name)

    def refuse_method(self):
        self.send_response(HTTPStatus.METHOD_NOT_ALLOWED)
        self.send_header("Allow", "GET, HEAD")
        self.send_header("Content-Length", "0")
        self.end_headers()

    def log_message(self, format, *args):
        # Quiet, as a development server that prints only its address; a failure still prints
        # its traceback.
        pass


class SiteServer(ThreadingHTTPServer):
    # The library's queue of 5 connections waiting to be taken is full as soon as a few clients
    # connect at once, and a connection that finds it full waits a second to try again.
    request_queue_size = socket.SOMAXCONN

    def handle_error(self, request, client_address):
        # A client that goes away before its answer is out is no fault of the server's; anything
        # else prints its traceback.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def listen(folder, first_port):
    handler = functools.partial(SiteHandler, directory=str(folder))
    ports = [0] if first_port == 0 else range(first_port, first_port + PORTS_TRIED)
    for port in ports:
        try:
            return SiteServer(("127.0.0.1", port), handler)
        except OSError as error:
            if error.errno != errno.EADDRINUSE or port == ports[-1]:
                raise


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(f"usage: {sys.argv[0]} FOLDER [PORT]")
    folder = Path(sys.argv[1]).resolve()
    if not folder.is_dir():
        sys.exit(f"no folder to serve: {folder}")
    first_port = int(sys.argv[2]) if len(sys.argv) == 3 else 8000
    try:
        server = listen(folder, first_port)
    except OSError as error:
        sys.exit(f"cannot serve {folder}: {error.strerror}")
    port = server.server_address[1]
    print(f"Serving {folder} on http://127.0.0.1:{port}/ (Ctrl-C stops it)", flush=True)
    with server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
