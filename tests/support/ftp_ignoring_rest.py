"""An FTP server that answers REST with 350 and still sends every file from its first byte.

Usage: ftp_ignoring_rest.py PORT DIR USER PASSWORD (serves DIR read-only on 127.0.0.1).
"""
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


class IgnoringRest(FTPHandler):
    def ftp_REST(self, line):
        super().ftp_REST(line)
        self._restart_position = 0


def main():
    port, root, user, password = sys.argv[1:5]
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elr")
    IgnoringRest.authorizer = authorizer
    FTPServer(("127.0.0.1", int(port)), IgnoringRest).serve_forever()


if __name__ == "__main__":
    main()
