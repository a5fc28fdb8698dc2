#!/usr/bin/env python3
"""Serves the browser build (build/web/) on 127.0.0.1 as a real host would.

The game's threads need SharedArrayBuffer, which the browser grants only to a cross-origin
isolated page: every answer carries the COOP/COEP headers. WebAssembly streams compile only from
application/wasm. Text, script, wasm and the preloaded data are sent gzip-compressed to a browser
that asks for it, as a real server does, so that the download size measured here is the one a
player would see; the compressed copy is kept until its file changes.
"""

import argparse
import functools
import gzip
import http.server
import os
import socketserver
import sys
import threading
import time

MIME_TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".css": "text/css; charset=utf-8",
    ".png": "image/png",
    ".ico": "image/x-icon",
}
COMPRESSED = {".html", ".js", ".mjs", ".wasm", ".data", ".json", ".css"}


class GzipCache:
    """Compressed copies of the served files, made once per version of a file."""

    def __init__(self):
        self._lock = threading.Lock()
        self._copies = {}

    def get(self, path):
        stat = os.stat(path)
        version = (stat.st_mtime_ns, stat.st_size)
        with self._lock:
            kept = self._copies.get(path)
            if kept and kept[0] == version:
                return kept[1]
        with open(path, "rb") as source:
            # Level 6 is what common servers use by default; 9 would make the figure look better
            # than what a player gets.
            body = gzip.compress(source.read(), compresslevel=6, mtime=0)
        with self._lock:
            self._copies[path] = (version, body)
        return body


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **MIME_TYPES}

    def __init__(self, *args, cache, quiet, **kwargs):
        self._cache = cache
        self._quiet = quiet
        super().__init__(*args, **kwargs)

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        # A rebuilt game must never be mixed with a cached older script or data file.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        extension = os.path.splitext(path)[1].lower()
        if os.path.isdir(path) or extension not in COMPRESSED or not self._accepts_gzip():
            return super().send_head()
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        body = self._cache.get(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return _Body(body)

    def _accepts_gzip(self):
        codings = self.headers.get("Accept-Encoding", "")
        return any(part.split(";")[0].strip() == "gzip" for part in codings.split(","))

    def log_message(self, format, *args):
        if not self._quiet:
            super().log_message(format, *args)


class _Body:
    """A file-like view of a compressed body, for SimpleHTTPRequestHandler's copy loop."""

    def __init__(self, data):
        self._data = data
        self._sent = False

    def read(self, size=-1):
        if self._sent:
            return b""
        self._sent = True
        return self._data

    def close(self):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def _ExitWithParent(parent):
    # A driver killed by a timeout runs no clean-up of its own; its server must not outlive it.
    while os.getppid() == parent:
        time.sleep(1)
    os._exit(0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", help="the folder to serve (build/web)")
    parser.add_argument("--port", type=int, default=0, help="the port (default: a free one)")
    parser.add_argument("--quiet", action="store_true", help="log no requests")
    parser.add_argument("--address-file", help="also write the address to FILE once serving")
    parser.add_argument("--exit-with-parent", action="store_true",
                        help="stop when the process that started this one ends (for test drivers)")
    options = parser.parse_args()
    if not os.path.isfile(os.path.join(options.folder, "index.html")):
        sys.exit(f"web-server: no index.html in {options.folder}")

    handler = functools.partial(Handler, directory=options.folder, cache=GzipCache(), quiet=options.quiet)
    try:
        server = Server(("127.0.0.1", options.port), handler)
    except OSError as error:
        sys.exit(f"web-server: cannot listen on 127.0.0.1:{options.port}: {error.strerror}")
    address = f"http://127.0.0.1:{server.server_address[1]}/"
    print(f"serving {options.folder} at {address}", flush=True)
    if options.address_file:
        with open(options.address_file + ".part", "w") as out:
            out.write(address + "\n")
        os.replace(options.address_file + ".part", options.address_file)
    if options.exit_with_parent:
        threading.Thread(target=_ExitWithParent, args=(os.getppid(),), daemon=True).start()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
