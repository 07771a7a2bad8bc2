#!/usr/bin/env python3
"""The browser version's files, compressed once and served as they are.

  serve.py --compress DIR          writes NAME.gz (and NAME.br where Debian's
                                   brotli tool or Python module is there) beside
                                   each file of the page in DIR
  serve.py DIR [PORT] [--bind A]   serves DIR on A (127.0.0.1) and PORT (8000;
                                   0 takes a free one); prints the address

A request for a file of the page gets its compressed copy when the browser
accepts that coding and the copy is not older than the file, with the
Content-Encoding of the copy and the Content-Type of the file (the program
itself as application/wasm, so that the browser compiles it while it
arrives); otherwise the file as it is.
"""

import email.utils
import gzip
import http.server
import importlib
import os
import shutil
import subprocess
import sys

# The files the page needs; the rest of the build folder is the build's.
PAGE_FILES = ("talmo2.html", "talmo2.js", "talmo2.wasm")

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".dat": "application/octet-stream",
    ".cfg": "text/plain; charset=utf-8",
}

# Content codings by preference, with the suffix of their copies.
CODINGS = (("br", ".br"), ("gzip", ".gz"))


def brotli_compressor():
    """A function that compresses bytes with brotli, or None."""
    try:
        module = importlib.import_module("brotli")
        return lambda data: module.compress(data, quality=11)
    except ImportError:
        pass
    tool = shutil.which("brotli")
    if not tool:
        return None

    def run(data):
        return subprocess.run([tool, "-q", "11", "-c"], input=data, stdout=subprocess.PIPE, check=True).stdout

    return run


def write_atomically(path, data):
    temporary = path + ".part"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, path)


def compress(directory):
    brotli = brotli_compressor()
    for name in PAGE_FILES:
        source = os.path.join(directory, name)
        if not os.path.isfile(source):
            print(f"serve.py: no {source}", file=sys.stderr)
            return 1
        with open(source, "rb") as f:
            data = f.read()
        # mtime 0: the same file gives the same bytes.
        write_atomically(source + ".gz", gzip.compress(data, 9, mtime=0))
        if brotli:
            write_atomically(source + ".br", brotli(data))
        elif os.path.exists(source + ".br"):
            os.remove(source + ".br")
    return 0


def accepted(header):
    """The content codings an Accept-Encoding header allows."""
    codings = set()
    for part in (header or "").split(","):
        fields = part.strip().split(";")
        coding = fields[0].strip().lower()
        quality = 1.0
        for field in fields[1:]:
            key, _, value = field.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if coding and quality > 0:
            codings.add(coding)
    return codings


class Handler(http.server.SimpleHTTPRequestHandler):
    # One connection for the page and its files: on a slow line every new
    # one costs a round trip or more.
    protocol_version = "HTTP/1.1"
    # Headers and body go out as they are written: a kept connection would
    # otherwise stall on the small writes until the browser acknowledges.
    disable_nagle_algorithm = True

    def send_head(self):
        path = self.translate_path(self.path)
        if not os.path.isfile(path):
            return super().send_head()
        base, extension = os.path.splitext(path)
        content_type = TYPES.get(extension.lower()) or self.guess_type(path)
        chosen, coding = path, None
        codings = accepted(self.headers.get("Accept-Encoding"))
        has_copies = False
        for name, suffix in CODINGS:
            copy = path + suffix
            if not os.path.isfile(copy):
                continue
            has_copies = True
            if coding is None and name in codings and os.stat(copy).st_mtime >= os.stat(path).st_mtime:
                chosen, coding = copy, name
        try:
            f = open(chosen, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        stat = os.fstat(f.fileno())
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}-{coding or "identity"}"'
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            f.close()
            self.send_response(304)
            self.send_header("ETag", tag)
            if has_copies:
                self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(stat.st_size))
        if coding:
            self.send_header("Content-Encoding", coding)
        if has_copies:
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        # A new build is seen at the next load; an unchanged file costs one
        # short answer.
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return f


def serve(directory, port, bind):
    def handler(*args, **kwargs):
        return Handler(*args, directory=directory, **kwargs)

    server = http.server.ThreadingHTTPServer((bind, port), handler)
    print(f"Serving {directory} on {bind} port {server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


def main(argv):
    args = list(argv)
    if args[:1] == ["--compress"] and len(args) == 2:
        return compress(args[1])
    bind = "127.0.0.1"
    if "--bind" in args:
        i = args.index("--bind")
        if i + 1 >= len(args):
            print(__doc__, file=sys.stderr)
            return 2
        bind = args[i + 1]
        del args[i:i + 2]
    if not 1 <= len(args) <= 2 or args[0].startswith("-") or (len(args) == 2 and not args[1].isdigit()):
        print(__doc__, file=sys.stderr)
        return 2
    return serve(args[0], int(args[1]) if len(args) == 2 else 8000, bind)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
