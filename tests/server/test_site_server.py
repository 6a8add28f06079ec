"""The site's server as ./run web starts it (scripts/lib/serve-site.py on Debian's Python), on a
copy of the built site with secrets beside it: bad requests, load, and ./run web's start and stop.
    CLASH_SITE=FOLDER /usr/bin/python3 -m unittest discover -s tests/server -v
The malformed requests go out as raw bytes, so that no client library tidies them first."""

import concurrent.futures
import gzip
import hashlib
import os
import re
import resource
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SERVER = ROOT / "scripts/lib/serve-site.py"
# The scripts run the server on Debian's Python, whatever python3 comes first on PATH.
PYTHON = "/usr/bin/python3"
SITE = Path(os.environ.get("CLASH_SITE", ROOT / "build/browser/site"))

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".css": "text/css; charset=utf-8",
    ".png": "image/png",
    ".svg": "image/svg+xml",
}
# The types that go gzipped to a client that takes gzip.
COMPRESSED = {".html", ".js", ".wasm", ".css", ".svg"}
SECRET = b"not for the web: 7f3d1c"
ADDRESS = re.compile(r"http://127\.0\.0\.1:(\d+)/")


class Server:
    """The server on a folder, started as ./run web starts it, its error output kept."""

    def __init__(self, folder, first_port=0, open_files=None):
        def limit_open_files():
            resource.setrlimit(resource.RLIMIT_NOFILE, (open_files, open_files))

        self.process = subprocess.Popen(
            [PYTHON, str(SERVER), str(folder), str(first_port)],
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            text=True,
            preexec_fn=limit_open_files if open_files else None,
        )
        self.line = self.process.stdout.readline()
        address = ADDRESS.search(self.line)
        if not address:
            self.stop()
            raise AssertionError(f"the server gave no address: {self.line!r} {self.said()!r}")
        self.port = int(address[1])
        self.errors = []
        self.reader = threading.Thread(target=lambda: self.errors.extend(self.process.stderr))
        self.reader.start()

    def said(self):
        """What the server wrote to its error output so far: a traceback of any fault."""
        return "".join(self.errors)

    def cpu_seconds(self):
        """The processor time the server has used so far, user and system."""
        stat = Path(f"/proc/{self.process.pid}/stat").read_text()
        user, system = stat.rpartition(")")[2].split()[11:13]
        return (int(user) + int(system)) / os.sysconf("SC_CLK_TCK")

    def stop(self):
        self.process.terminate()
        self.process.wait(10)
        if hasattr(self, "reader"):
            self.reader.join(10)
        self.process.stdout.close()
        self.process.stderr.close()


class Answer:
    def __init__(self, raw):
        head, _, self.body = raw.partition(b"\r\n\r\n")
        lines = head.decode("latin-1").split("\r\n")
        status = re.match(r"HTTP/1\.[01] (\d{3}) ", lines[0])
        if not status:
            raise AssertionError(f"no status line in the answer: {raw[:200]!r}")
        self.status = int(status[1])
        self.headers = dict(
            (name.strip().lower(), value.strip())
            for name, _, value in (line.partition(":") for line in lines[1:])
        )


def ask(port, request, timeout=30):
    """Sends the raw request and reads until the server closes; fails on a dropped connection."""
    with socket.create_connection(("127.0.0.1", port), timeout=timeout) as client:
        try:
            client.sendall(request)
        except (BrokenPipeError, ConnectionResetError):
            pass  # it answered and closed before taking all of a long request
        chunks = []
        try:
            while chunk := client.recv(1 << 16):
                chunks.append(chunk)
        except ConnectionResetError:
            pass  # closed with part of the request unread: its answer came first
    if not chunks:
        raise AssertionError(f"no answer to {request[:80]!r}: the connection was dropped")
    return Answer(b"".join(chunks))


def get(port, target):
    return ask(port, b"GET " + target + b" HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")


def site_copy(folder):
    """A copy of the site in folder/site with a picture of every type it serves, and secrets
    beside it: folder/secret.txt and folder/site-private/secret.txt (a sibling whose name
    begins like the site's); and in it symlinks that lead out to them (SYMLINKS_OUT) and some
    that stay inside (SYMLINKS_IN)."""
    site = folder / "site"
    shutil.copytree(SITE, site)
    (site / "probe.svg").write_text('<svg xmlns="http://www.w3.org/2000/svg"/>\n')
    (folder / "secret.txt").write_bytes(SECRET)
    (folder / "site-private").mkdir()
    (folder / "site-private/secret.txt").write_bytes(SECRET)
    for link, target in SYMLINKS_OUT + SYMLINKS_IN:
        (site / link).parent.mkdir(parents=True, exist_ok=True)
        (site / link).symlink_to(target)
    return site


# Symlinks in the site, and where each leads.
SYMLINKS_OUT = [
    ("linked-secret.txt", "../secret.txt"),
    ("linked-private", "../site-private"),
    ("linked-index/index.html", "../../secret.txt"),
    ("deep/up", "../.."),
]
SYMLINKS_IN = [("gallery.html", "index.html"), ("pictures", "screenshots")]


class SiteServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not (SITE / "index.html").is_file():
            raise unittest.SkipTest(f"no built site in {SITE} (scripts/site.sh build makes one)")
        cls.work = Path(tempfile.mkdtemp(prefix="clash-server-"))
        cls.site = site_copy(cls.work)
        cls.files = sorted(
            p.relative_to(cls.site)
            for p in cls.site.rglob("*")
            if p.suffix in TYPES and not p.is_symlink()
        )
        cls.gallery = (cls.site / "index.html").read_bytes()
        cls.server = Server(cls.site)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        shutil.rmtree(cls.work)

    def setUp(self):
        self.said_before = len(self.server.said())

    def tearDown(self):
        said = self.server.said()[self.said_before :]
        self.assertEqual(said, "", "the server reported a fault")

    def assertServesTheGallery(self):
        answer = get(self.server.port, b"/")
        self.assertEqual((answer.status, answer.body), (200, self.gallery))

    # What each request is, the request (a target for GET, or the whole request in raw bytes),
    # and the status that answers it.
    BAD_REQUESTS = [
        ("a broken percent-escape", b"/%E0%A4%A", 404),
        ("a lone percent sign", b"/%", 404),
        ("an escape without hex digits", b"/%zz", 404),
        ("an escaped byte that is not UTF-8", b"/%80", 404),
        ("an escaped NUL", b"/%00", 400),
        ("an escaped NUL inside a name", b"/index.html%00.png", 400),
        ("an escaped lone surrogate", b"/%ED%A0%80", 400),
        ("a path of 10,000 characters", b"/" + b"a" * 9999, 404),
        ("a path of 5,000 folders", b"/a" * 5000, 404),
        ("a request line of 64 KB", b"GET /" + b"a" * 65536 + b" HTTP/1.1\r\n\r\n", 414),
        ("a header of 64 KB", b"GET / HTTP/1.1\r\nX-Long: " + b"a" * 65536 + b"\r\n\r\n", 431),
        ("101 headers", b"GET / HTTP/1.1\r\n" + b"X-Many: a\r\n" * 101 + b"\r\n", 431),
        ("POST with a body", b"POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello", 405),
        ("PUT", b"PUT /index.html HTTP/1.1\r\nContent-Length: 0\r\n\r\n", 405),
        ("DELETE", b"DELETE /index.html HTTP/1.1\r\n\r\n", 405),
        ("PATCH", b"PATCH / HTTP/1.1\r\n\r\n", 405),
        ("OPTIONS", b"OPTIONS * HTTP/1.1\r\n\r\n", 405),
        ("TRACE", b"TRACE / HTTP/1.1\r\n\r\n", 405),
        ("CONNECT", b"CONNECT 127.0.0.1:22 HTTP/1.1\r\n\r\n", 405),
        ("a made-up method", b"BREW / HTTP/1.1\r\n\r\n", 405),
        ("a method in lower case", b"get / HTTP/1.1\r\n\r\n", 405),
        ("a request line of one word", b"GARBAGE\r\n\r\n", 400),
        ("a request line of four words", b"GET / HTTP/1.1 more\r\n\r\n", 400),
        ("an unknown protocol", b"GET / HTTX/1.1\r\n\r\n", 400),
        ("binary bytes", b"\x00\xff\xfe\x80\r\n\r\n", 400),
        # The one answer outside 4xx: the status HTTP names for a version it cannot speak.
        ("HTTP/2.0 in plain text", b"GET / HTTP/2.0\r\n\r\n", 505),
        # HTTP/0.9 answers have no status line: a client could not tell an error from a file.
        ("GET naming HTTP/0.9", b"GET / HTTP/0.9\r\n\r\n", 505),
        ("a missing file naming HTTP/0.9", b"GET /gridclash.htm HTTP/0.9\r\n\r\n", 505),
        ("HEAD naming HTTP/0.9", b"HEAD / HTTP/0.9\r\n\r\n", 505),
        ("POST naming HTTP/0.9", b"POST / HTTP/0.9\r\nContent-Length: 5\r\n\r\nhello", 505),
        ("a folder without its slash naming HTTP/0.9", b"GET /screenshots HTTP/0.9\r\n\r\n", 505),
        ("HTTP/0.9 spelt with a leading zero", b"GET / HTTP/00.9\r\n\r\n", 505),
        ("HTTP/0.1", b"GET / HTTP/0.1\r\n\r\n", 505),
        ("a file that is not there", b"/gridclash.htm", 404),
        ("a file asked for as a folder", b"/index.html/", 404),
        ("a symlink to a file outside", b"/linked-secret.txt", 404),
        ("a file in a symlinked folder outside", b"/linked-private/secret.txt", 404),
        ("a symlinked folder outside", b"/linked-private/", 404),
        ("a symlinked folder outside, without its slash", b"/linked-private", 404),
        ("a folder whose index leads outside", b"/linked-index/", 404),
        ("a symlink up out of the site", b"/deep/up/secret.txt", 404),
        # Fair requests, answered with the gallery.
        ("HEAD", b"HEAD / HTTP/1.1\r\n\r\n", 200),
        ("a query", b"/?a=%00&b=%E0", 200),
        ("an escaped letter", b"/%69ndex.html", 200),
        ("a climb above the root, ending at it", b"/../", 200),
        ("an escaped climb above the root", b"/%2e%2e/", 200),
        ("a request line without a version, as HTTP/0.9 sent it", b"GET /\r\n\r\n", 200),
        ("a symlink to a file inside", b"/gallery.html", 200),
    ]

    def test_every_bad_request_is_answered_and_the_server_goes_on(self):
        for what, request, status in self.BAD_REQUESTS:
            with self.subTest(what):
                if request.startswith(b"/"):
                    answer = get(self.server.port, request)
                else:
                    answer = ask(self.server.port, request)
                self.assertEqual(answer.status, status)
                if status == 405:
                    self.assertEqual(answer.headers.get("allow"), "GET, HEAD")
                if request.startswith(b"HEAD"):
                    self.assertEqual(answer.body, b"")
                elif status == 200:
                    self.assertEqual(answer.body, self.gallery)
                self.assertServesTheGallery()

    def test_nothing_outside_the_site_is_served_under_any_spelling(self):
        parents = b".. %2e%2e %2E%2E .%2e %2e. %252e%252e %c0%ae%c0%ae ..; ...".split()
        slashes = b"/ %2f %2F \\ %5c %5C %252f // /./".split()
        secrets = [b"secret.txt", b"site-private/secret.txt"]
        targets = [
            b"/" + up + slash + secret for up in parents for slash in slashes for secret in secrets
        ]
        targets += [
            b"/screenshots/" + up + slash + up + slash + b"secret.txt"
            for up in parents
            for slash in slashes
        ]
        outside = str(self.work / "secret.txt").encode()
        targets += [
            outside,
            b"/" + outside,
            b"../secret.txt",
            b"http://127.0.0.1/../secret.txt",
            b"/index.html/../../secret.txt",
            b"/%2e%2e%2f%2e%2e%2f%2e%2e%2fetc/passwd",
        ]
        for target in targets:
            with self.subTest(target=target):
                answer = get(self.server.port, target)
                self.assertEqual(answer.status // 100, 4, answer.status)
                self.assertNotIn(SECRET, answer.body)
                self.assertNotIn(b"root:", answer.body)
        self.assertServesTheGallery()

    def test_a_symlinked_folder_inside_is_served(self):
        answer = get(self.server.port, b"/pictures/")
        self.assertEqual(answer.status, 200)
        for picture in (self.site / "screenshots").iterdir():
            self.assertIn(picture.name.encode(), answer.body)

    def test_its_server_header_names_no_version(self):
        server = get(self.server.port, b"/").headers.get("server")
        self.assertIsNotNone(server)
        self.assertNotRegex(server, r"[0-9]")

    def test_silent_connections_are_closed(self):
        silences = [
            ("a connection that sends nothing", b""),
            ("half a request line", b"GET /index.h"),
            ("a request line and half a header", b"GET / HTTP/1.1\r\nHost: 127.0"),
        ]
        clients = []
        for what, sent in silences:
            client = socket.create_connection(("127.0.0.1", self.server.port), timeout=30)
            client.sendall(sent)
            clients.append((what, client))
        for what, client in clients:
            with self.subTest(what), client:
                try:
                    self.assertEqual(client.recv(1 << 16), b"", "answered")
                except TimeoutError:
                    self.fail("still open after 30 s of silence")
        self.assertServesTheGallery()

    def test_without_files_for_more_connections_it_waits_and_serves_them_once_some_close(self):
        files = 64
        server = Server(self.site, open_files=files)
        clients = []
        try:
            for _ in range(2 * files):
                clients.append(socket.create_connection(("127.0.0.1", server.port)))
            time.sleep(1)  # its files all taken by silent connections
            before = server.cpu_seconds()
            time.sleep(2)
            used = server.cpu_seconds() - before
            # Taking a connection again and again, each failing at once, would use both seconds.
            self.assertLess(used, 0.5, "it spins while it has no file for a connection")
            answer = get(server.port, b"/")
            self.assertEqual((answer.status, answer.body), (200, self.gallery))
        finally:
            for client in clients:
                client.close()
            server.stop()
        self.assertEqual(server.said(), "", "the server reported a fault")

    def test_a_folder_without_its_slash_is_sent_to_the_slashed_form_on_this_server(self):
        for target, location in [
            (b"/screenshots", "/screenshots/"),
            (b"/screenshots?a=1", "/screenshots/?a=1"),
            # A path that starts with two slashes would send a browser to another host.
            (b"//example.com/..%2f..%2fscreenshots", "/example.com/..%2f..%2fscreenshots/"),
        ]:
            with self.subTest(target=target):
                answer = get(self.server.port, target)
                self.assertEqual((answer.status, answer.headers.get("location")), (301, location))
        followed = get(self.server.port, b"/screenshots/")
        self.assertEqual(followed.status, 200)
        for picture in (self.site / "screenshots").iterdir():
            self.assertIn(picture.name.encode(), followed.body)

    def test_every_file_comes_whole_in_its_type_and_uncached(self):
        for name in self.files:
            with self.subTest(file=str(name)):
                answer = get(self.server.port, b"/" + str(name).encode())
                self.assertEqual(answer.status, 200)
                self.assertEqual(answer.body, (self.site / name).read_bytes())
                self.assertEqual(answer.headers.get("content-type"), TYPES[name.suffix])
                self.assertEqual(answer.headers.get("cache-control"), "no-store")

    def test_text_comes_gzipped_to_clients_that_take_gzip(self):
        def asked(target, accept, method=b"GET"):
            return ask(
                self.server.port,
                method + b" " + target + b" HTTP/1.1\r\nAccept-Encoding: " + accept + b"\r\n\r\n",
            )

        def assertComesWhole(answer, name, gzipped):
            self.assertEqual(answer.status, 200)
            self.assertEqual(answer.headers.get("content-encoding"), "gzip" if gzipped else None)
            self.assertEqual(int(answer.headers["content-length"]), len(answer.body))
            body = gzip.decompress(answer.body) if gzipped else answer.body
            self.assertEqual(body, (self.site / name).read_bytes())

        # What a browser sends: every text file and program gzipped, the pictures as they are.
        for name in self.files:
            with self.subTest(file=str(name)):
                answer = asked(b"/" + str(name).encode(), b"gzip, deflate, br")
                assertComesWhole(answer, name, name.suffix in COMPRESSED)
                self.assertEqual(answer.headers.get("content-type"), TYPES[name.suffix])
                self.assertEqual(answer.headers.get("cache-control"), "no-store")
        # Whether a client takes gzip, by its Accept-Encoding.
        for accept, gzipped in [
            (b"gzip", True),
            (b"GZip ; q=0.5, br", True),
            (b"*", True),
            (b"deflate, *;q=0.1", True),
            (b"gzip;q=0", False),
            (b"gzip;q=0, *", False),
            (b"*;q=0", False),
            (b"br, deflate", False),
            (b"gzip;q=zero", False),
            (b"", False),
        ]:
            with self.subTest(accept=accept):
                assertComesWhole(asked(b"/", accept), "index.html", gzipped)
                assertComesWhole(asked(b"/style.css?v=1", accept), "style.css", gzipped)
        # HEAD gives the headers of the gzipped body; a folder without its slash is still sent
        # to the slashed form.
        head = asked(b"/index.html", b"gzip", method=b"HEAD")
        self.assertEqual((head.status, head.headers.get("content-encoding"), head.body), (200, "gzip", b""))
        self.assertEqual(
            int(head.headers["content-length"]), len(asked(b"/index.html", b"gzip").body)
        )
        self.assertEqual(asked(b"/screenshots", b"gzip").status, 301)

    def test_clients_that_go_away_do_not_stop_it(self):
        wasm = next(f for f in self.files if f.suffix == ".wasm")
        for _ in range(50):
            with socket.create_connection(("127.0.0.1", self.server.port)):
                pass
            with socket.create_connection(("127.0.0.1", self.server.port)) as client:
                client.sendall(b"GET /index.h")
            with socket.create_connection(("127.0.0.1", self.server.port)) as client:
                # A reset instead of a close, right after the request for a large file.
                client.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, b"\x01\0\0\0\0\0\0\0")
                client.sendall(b"GET /" + str(wasm).encode() + b" HTTP/1.0\r\n\r\n")
        self.assertServesTheGallery()

    def test_load_of_2000_requests_from_50_clients(self):
        requests, clients = 2000, 50
        expected = {
            name: ((self.site / name).stat().st_size, sha256(self.site / name))
            for name in self.files
        }
        names = [self.files[i % len(self.files)] for i in range(requests)]

        def fetch(name):
            asked = time.monotonic()
            answer = get(self.server.port, b"/" + str(name).encode())
            waited = time.monotonic() - asked
            return name, answer.status, answer.headers.get("content-length"), answer.body, waited

        start = time.monotonic()
        with concurrent.futures.ThreadPoolExecutor(clients) as pool:
            answers = list(pool.map(fetch, names, timeout=300))
        seconds = time.monotonic() - start
        self.assertEqual(len(answers), requests)
        for name, status, length, body, _ in answers:
            size, digest = expected[name]
            self.assertEqual((status, length, len(body)), (200, str(size), size), name)
            self.assertEqual(hashlib.sha256(body).hexdigest(), digest, name)
        self.assertServesTheGallery()
        total = sum(len(body) for *_, body, _ in answers)
        slowest = max(waited for *_, waited in answers)
        print(
            f"\nload: {requests} requests from {clients} clients in {seconds:.2f} s, "
            f"{requests / seconds:.0f} requests a second, {total / seconds / 1e6:.1f} MB/s, "
            f"the slowest answered in {slowest * 1000:.0f} ms"
        )


def sha256(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


class StartAndStopTest(unittest.TestCase):
    def test_it_listens_on_loopback_only_from_the_first_free_port(self):
        with socket.socket() as taken, tempfile.TemporaryDirectory() as folder:
            taken.bind(("127.0.0.1", 0))
            taken.listen()
            first = taken.getsockname()[1]
            server = Server(folder, first)
            try:
                self.assertGreater(server.port, first)
                self.assertLessEqual(server.port, first + 20)
                self.assertIn(f"http://127.0.0.1:{server.port}/", server.line)
                # Another loopback address reaches a server that listens on every address.
                with self.assertRaises(ConnectionRefusedError):
                    socket.create_connection(("127.0.0.2", server.port), timeout=5).close()
            finally:
                server.stop()

    def test_run_web_serves_until_ctrl_c_and_leaves_no_process(self):
        if not (SITE / "index.html").is_file():
            self.skipTest(f"no built site in {SITE}")
        # Its own process group, as a terminal gives it; Ctrl-C signals the whole group. And
        # Ctrl-C heeded, as in a terminal, even where these tests run in the background of a
        # shell, which starts them with it ignored, and a shell cannot heed what it starts with
        # ignored.
        run = subprocess.Popen(
            [str(ROOT / "run"), "web"],
            cwd=ROOT,
            stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT,
            text=True,
            process_group=0,
            preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL),
        )
        said = []
        address = None
        try:
            for line in run.stdout:
                said.append(line)
                if address := ADDRESS.search(line):
                    break
            self.assertIsNotNone(address, "".join(said))
            port = int(address[1])
            self.assertEqual(get(port, b"/").body, (SITE / "index.html").read_bytes())
            os.killpg(run.pid, signal.SIGINT)
            run.wait(30)
            deadline = time.monotonic() + 10
            while group_alive(run.pid) and time.monotonic() < deadline:
                time.sleep(0.1)
            self.assertFalse(group_alive(run.pid), "a process of ./run web outlived Ctrl-C")
            with self.assertRaises(ConnectionRefusedError):
                socket.create_connection(("127.0.0.1", port), timeout=5).close()
        finally:
            if group_alive(run.pid):
                os.killpg(run.pid, signal.SIGKILL)
            run.stdout.close()
            run.wait(10)


def group_alive(group):
    try:
        os.killpg(group, 0)
        return True
    except ProcessLookupError:
        return False


if __name__ == "__main__":
    unittest.main()
