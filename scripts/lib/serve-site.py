"""Serves one folder over HTTP on 127.0.0.1 with Python's own static file server: the site for
./run web, the browser tests and the unpacked web zip alike.
    /usr/bin/python3 scripts/lib/serve-site.py FOLDER [PORT]
listens on the first free port from PORT on (8000 when not given; 0 lets the system pick one),
prints one line with the address and serves until Ctrl-C or SIGTERM.

The library answers every request. Ours only names the site's types, keeps browsers from
caching, sends the site's text and WebAssembly compressed to a browser that accepts gzip (as any
host of a static site does), lets more connections wait to be taken, answers the few requests
the library would drop unanswered, answer as HTTP/0.9 or as a failure of its own, serves nothing
that a symlink leads to outside the folder, closes connections that stay silent, and waits
instead of spinning when it has no file left for a new connection."""

import errno
import functools
import gzip
import io
import os
import re
import socket
import sys
import time
import urllib.parse
from http import HTTPStatus
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path
from stat import S_ISREG

# How many ports from the first one are tried before giving up.
PORTS_TRIED = 21
# How long a connection may stay silent, in seconds, before it is closed: a local site's client
# sends its request at once, and a silent one holds a thread and an open file.
IDLE_TIMEOUT = 5
# How long to wait, in seconds, when the server has no file left for a new connection: until
# another connection closes, taking it again would fail at once, over and over.
NO_FILES_PAUSE = 0.1
# The types sent compressed to a client that accepts gzip: the pictures are compressed already.
COMPRESSED = {".html", ".js", ".wasm", ".css", ".svg", ".webmanifest"}
# An Accept-Encoding entry: a coding and its weight, if it has one.
CODING = re.compile(r"\s*([^\s;]+)\s*(?:;\s*q\s*=\s*([0-9.]+))?\s*")
# A protocol version below HTTP/1.0, whose answers would have neither status line nor headers.
BEFORE_HTTP_1 = re.compile(r"HTTP/0+\.[0-9]+")


class SiteHandler(SimpleHTTPRequestHandler):
    # A request line the library cannot read is answered with a status line and headers, not as
    # HTTP/0.9 (a bare page, which a client cannot tell from a file's contents).
    default_request_version = "HTTP/1.0"
    # The name in the Server header, without the library's or Python's version.
    server_version = "SimpleHTTP"
    timeout = IDLE_TIMEOUT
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

    def version_string(self):
        return self.server_version

    def parse_request(self):
        # The library would answer a request line that names HTTP/0.9 as HTTP/0.9, or not at
        # all; it gets the status HTTP names for a version the server does not speak.
        self.requestline = self.raw_requestline.decode("iso-8859-1").rstrip("\r\n")
        words = self.requestline.split()
        if len(words) >= 3 and BEFORE_HTTP_1.fullmatch(words[-1]):
            self.request_version = self.default_request_version
            self.close_connection = True
            self.command = words[0]  # so that a HEAD gets no body
            self.send_error(HTTPStatus.HTTP_VERSION_NOT_SUPPORTED, "Only HTTP/1.0 and 1.1")
            return False
        return super().parse_request()

    def end_headers(self):
        # A page rebuilt a moment ago must never come from the browser's cache.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def send_head(self):
        # A symlink may lead out of the folder; what lies there is not the site's to serve.
        path = self.translate_path(self.path)
        served = [path]
        if os.path.isdir(path):
            served += [os.path.join(path, index) for index in ("index.html", "index.htm")]
        if any(not self.inside_folder(name) for name in served if os.path.lexists(name)):
            self.send_error(HTTPStatus.NOT_FOUND, "File not found")
            return None
        try:
            return self.send_compressed(path) or super().send_head()
        except ValueError:
            # A path no file name can hold (an escaped NUL, a lone surrogate) makes open() raise
            # ValueError where the library expects OSError, and it would drop the connection.
            self.send_error(HTTPStatus.BAD_REQUEST, "No file can have this name")
            return None

    def send_compressed(self, path):
        """The headers of a compressible file sent gzipped, and its body to send; None where
        the library sends the request's answer as it is (a folder, a missing file, a picture, or
        a client that does not take gzip)."""
        if os.path.isdir(path):
            if not urllib.parse.urlsplit(self.path).path.endswith("/"):
                return None  # the library sends the slashed address
            path = os.path.join(path, "index.html")
        if os.path.splitext(path)[1] not in COMPRESSED or not self.accepts_gzip():
            return None
        try:
            stat = os.stat(path)
            if not S_ISREG(stat.st_mode):
                return None
            body = compressed(path, stat.st_mtime_ns, stat.st_size)
        except OSError:
            return None  # the library meets the same fault, and answers it as usual
        self.send_response(HTTPStatus.OK)
        self.send_header("Content-type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return io.BytesIO(body)

    def accepts_gzip(self):
        """Whether the request's Accept-Encoding takes gzip: named, or as *, with a weight
        above 0."""
        weights = {}
        for entry in self.headers.get("Accept-Encoding", "").split(","):
            coding = CODING.fullmatch(entry)
            if coding:
                try:
                    weights[coding[1].lower()] = float(coding[2] or 1)
                except ValueError:
                    pass  # a weight no number reads is no weight
        return weights.get("gzip", weights.get("*", 0)) > 0

    def inside_folder(self, path):
        folder = os.path.realpath(self.directory)
        return os.path.commonpath([folder, os.path.realpath(path)]) == folder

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


@functools.lru_cache(maxsize=64)
def compressed(path, modified, size):
    """The file's bytes gzipped, kept while the file keeps its time and size (which only key
    the cache): the site's pages are asked for again and again, and are rebuilt in place."""
    with open(path, "rb") as file:
        return gzip.compress(file.read(), compresslevel=6, mtime=0)


class SiteServer(ThreadingHTTPServer):
    # The library's queue of 5 connections waiting to be taken is full as soon as a few clients
    # connect at once, and a connection that finds it full waits a second to try again.
    request_queue_size = socket.SOMAXCONN

    def get_request(self):
        try:
            return super().get_request()
        except OSError as error:
            if error.errno in (errno.EMFILE, errno.ENFILE):
                time.sleep(NO_FILES_PAUSE)
            raise  # the library gives up on this connection and waits for the next

    def handle_error(self, request, client_address):
        # A client that goes away, or stays silent, before its answer is out is no fault of the
        # server's; anything else prints its traceback.
        if not isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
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
