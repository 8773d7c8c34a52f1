"""A scriptable HTTP/1.1 server for the tests, bound to 127.0.0.1.

Usage: scripted_http_server.py DIR
Prints "PORT <n>" once it accepts connections. Before each request it reads DIR/rules.json, a map
from request path (without the query) to a behaviour; each request is appended to
DIR/requests.jsonl as one JSON line (with the time it arrived) before the reply is sent. The most
requests served at once so far is kept in DIR/most_at_once: a request counts from its arrival
until its last piece is about to go out, so a client that has its whole reply was counted out
before it could send its next request.
"""
import base64
import json
import os
import socket
import struct
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

DIR = sys.argv[1]
LOCK = threading.Lock()
BUSY = {"now": 0, "most": 0}


def count_busy(step):
    """Counts a request from its arrival until its reply is sent; keeps the most at once."""
    with LOCK:
        BUSY["now"] += step
        if BUSY["now"] > BUSY["most"]:
            BUSY["most"] = BUSY["now"]
            with open(os.path.join(DIR, "most_at_once"), "w", encoding="utf-8") as f:
                f.write(str(BUSY["most"]))

COUNTS = {}  # requests per path
FIRED = set()  # paths whose one-time fault was played


def load_rules():
    try:
        with open(os.path.join(DIR, "rules.json"), encoding="utf-8") as f:
            return json.load(f)
    except FileNotFoundError:
        return {}


def record(handler):
    entry = {
        "method": handler.command,
        "path": handler.path,
        "headers": {k.lower(): v for k, v in handler.headers.items()},
        "time": time.time(),
    }
    with LOCK, open(os.path.join(DIR, "requests.jsonl"), "a", encoding="utf-8") as f:
        f.write(json.dumps(entry) + "\n")


def parse_range(header, size):
    """The start of a "bytes=N-" or "bytes=N-M" request, or None."""
    return parse_bounds(header)[0]


def parse_bounds(header):
    """The start and the last byte (None when open) of a range request, or (None, None)."""
    if not header or not header.startswith("bytes="):
        return None, None
    parts = header[len("bytes="):].split(",")[0].split("-")
    first = parts[0].strip()
    last = parts[1].strip() if len(parts) > 1 else ""
    if not first.isdigit():
        return None, None
    return int(first), (int(last) if last.isdigit() else None)


def part_fault(rule, path, headers, body, bounded):
    """Plays the rule's fault for parts asked by several connections (a range with an end):
    whole_once answers one such part with the whole file, wrong_once one with another part,
    changes serves another version (ETag "changed") and stop ignores ranges, both after
    fault_after requests. Returns the body, the headers and the fault in force."""
    fault = rule.get("part_fault")
    if not fault:
        return body, headers, None
    with LOCK:
        COUNTS[path] = COUNTS.get(path, 0) + 1
        if COUNTS[path] <= rule.get("fault_after", 0):
            return body, headers, None
        if fault in ("whole_once", "wrong_once"):
            if not bounded or path in FIRED:
                return body, headers, None
            FIRED.add(path)
    if fault == "changes":
        body = body[1:] + body[:1]
        headers = [(k, v) for k, v in headers if k.lower() != "etag"] + [("ETag", '"changed"')]
    return body, headers, fault


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_HEAD(self):
        self.do_GET()

    def do_GET(self):
        count_busy(1)
        self.counted = True
        try:
            self.serve()
        finally:
            self.done_counting()

    def done_counting(self):
        if self.counted:
            self.counted = False
            count_busy(-1)

    def serve(self):
        record(self)
        rule = load_rules().get(self.path.split("?")[0])
        if rule is None:
            self.reply(404, b"not found\n", [], "auto")
            return
        if rule.get("stall_headers"):
            time.sleep(60)
            return
        if "login" in rule and not self.logged_in(rule["login"]):
            self.reply(401, b"<h1>401 Authorization Required</h1>",
                       [("WWW-Authenticate", 'Basic realm="ferry-test"'),
                        ("Content-Type", "text/html")], "auto")
            return
        if "raw_file" in rule:
            # The whole reply as scripted, byte for byte, then the connection closes.
            with open(rule["raw_file"], "rb") as f:
                raw = f.read()
            step = rule.get("trickle_bytes", 0) or len(raw)
            for i in range(0, len(raw), step):
                self.wfile.write(raw[i:i + step])
                self.wfile.flush()
                if step < len(raw):
                    time.sleep(rule.get("trickle_ms", 10) / 1000.0)
            self.close_connection = True
            return
        body = b""
        if "body_file" in rule:
            with open(rule["body_file"], "rb") as f:
                body = f.read()
        status = rule.get("status", 200)
        headers = [tuple(h) for h in rule.get("headers", [])]
        length = rule.get("content_length", "auto")
        if rule.get("huge_header"):
            headers.append(("X-Filler", "x" * rule["huge_header"]))
        start, last = parse_bounds(self.headers.get("Range"))
        body, headers, fault = part_fault(rule, self.path.split("?")[0], headers, body,
                                          last is not None)
        if fault in ("whole_once", "stop"):
            start = None
        ranges = rule.get("ranges", "honour")
        if_range = self.headers.get("If-Range")
        if if_range and if_range not in [v for k, v in headers if k.lower() in
                                         ("etag", "last-modified")]:
            start = None  # the file changed: it comes whole
        if start is not None and status == 200 and ranges != "ignore":
            if ranges == "unsatisfiable" or start >= len(body):
                self.reply(416, b"", [("Content-Range", "bytes */%d" % len(body))], "auto")
                return
            shown = start + 1 if ranges == "wrong_start" or fault == "wrong_once" else start
            end, total = len(body) - 1, len(body)
            if last is not None:
                end = min(last, end)
            if ranges == "short_end":
                # A true part, but not the rest of the file.
                end = min(end, shown + 99)
            elif ranges == "other_total":
                # The rest of a file that has grown since it was first asked for.
                body, end, total = body + b"g" * 1000, end + 1000, total + 1000
            headers.append(("Content-Range", "bytes %d-%d/%d" % (shown, end, total)))
            status, body = 206, body[shown:end + 1]
            if ranges == "overrun":
                # Announces the part to the end, then sends more, delimited by the close.
                body, length = body + b"overrun!" * 512, "none"
            elif ranges == "short":
                # Announces the part to the end, then sends half of it, delimited by the close.
                body, length = body[: len(body) // 2], "none"
        self.reply(status, body, headers, length, rule)

    def logged_in(self, login):
        expected = base64.b64encode(
            ("%s:%s" % (login["user"], login["password"])).encode()).decode()
        return self.headers.get("Authorization", "") == "Basic " + expected

    def reply(self, status, body, headers, length, rule=None):
        rule = rule or {}
        self.send_response_only(status)
        for name, value in headers:
            self.send_header(name, value)
        if length == "auto":
            self.send_header("Content-Length", str(len(body)))
        elif length != "none":
            self.send_header("Content-Length", length)
        if length == "none" or rule.get("close"):
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        self.wfile.flush()
        if self.command == "HEAD":
            return
        self.send_body(body, rule)

    def send_body(self, body, rule):
        for key in ("cut_at", "reset_at", "stall_at"):
            if key in rule:
                self.wfile.write(body[: rule[key]])
                self.wfile.flush()
                if key == "stall_at":
                    time.sleep(rule.get("stall_seconds", 60))
                elif key == "reset_at":
                    # SO_LINGER with a zero time-out: the close sends a reset.
                    self.connection.setsockopt(
                        socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                self.close_connection = True
                self.connection.shutdown(socket.SHUT_RDWR) if key == "cut_at" else None
                return
        step = rule.get("trickle_bytes", 0)
        if step:
            for i in range(0, len(body), step):
                if i + step >= len(body):
                    self.done_counting()
                self.wfile.write(body[i:i + step])
                self.wfile.flush()
                time.sleep(rule.get("trickle_ms", 10) / 1000.0)
            return
        self.wfile.write(body)


class Server(ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 64


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
