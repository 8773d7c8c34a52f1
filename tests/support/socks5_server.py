"""A small SOCKS5 proxy for the tests, bound to 127.0.0.1, that connects only to loopback.

Usage: socks5_server.py DIR
Prints "PORT <n>" once it accepts connections. Speaks SOCKS5 without authentication and knows
only CONNECT; names (as socks5h sends them) are resolved here. Each connection it makes is
appended to DIR/socks.log as "CONNECT host port".
"""
import os
import socket
import struct
import sys
import threading

DIR = sys.argv[1]
LOCK = threading.Lock()
LOOPBACK = {"127.0.0.1", "::1", "localhost"}


def log(line):
    with LOCK, open(os.path.join(DIR, "socks.log"), "a", encoding="utf-8") as f:
        f.write(line + "\n")


def read_exactly(conn, count):
    data = b""
    while len(data) < count:
        chunk = conn.recv(count - len(data))
        if not chunk:
            raise ConnectionError("closed")
        data += chunk
    return data


def pump(source, target):
    try:
        while True:
            data = source.recv(65536)
            if not data:
                break
            target.sendall(data)
    except OSError:
        pass
    finally:
        for s in (source, target):
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


def requested_host(conn, kind):
    if kind == 1:
        return socket.inet_ntop(socket.AF_INET, read_exactly(conn, 4))
    if kind == 4:
        return socket.inet_ntop(socket.AF_INET6, read_exactly(conn, 16))
    if kind == 3:
        return read_exactly(conn, read_exactly(conn, 1)[0]).decode("ascii", "replace")
    raise ConnectionError("address type")


def serve(conn):
    try:
        version, count = read_exactly(conn, 2)
        methods = read_exactly(conn, count)
        if version != 5 or 0 not in methods:
            conn.sendall(b"\x05\xff")
            return
        conn.sendall(b"\x05\x00")
        version, command, _, kind = read_exactly(conn, 4)
        host = requested_host(conn, kind)
        port = struct.unpack("!H", read_exactly(conn, 2))[0]
        if command != 1 or host not in LOOPBACK:
            conn.sendall(b"\x05\x02\x00\x01" + bytes(6))  # not allowed
            return
        upstream = socket.create_connection((host, port), timeout=10)
        upstream.settimeout(None)
        log("CONNECT %s %d" % (host, port))
        conn.sendall(b"\x05\x00\x00\x01" + socket.inet_aton("127.0.0.1") + struct.pack("!H", 0))
        threading.Thread(target=pump, args=(upstream, conn), daemon=True).start()
        pump(conn, upstream)
    except (OSError, ConnectionError, ValueError):
        pass
    finally:
        conn.close()


def main():
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(32)
    print("PORT %d" % listener.getsockname()[1], flush=True)
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=serve, args=(conn,), daemon=True).start()


if __name__ == "__main__":
    main()
