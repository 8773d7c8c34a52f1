#!/usr/bin/env python3
"""Drives a real headless Chromium with Ferry's extension through the DevTools protocol.

   chromium_e2e.py CHROMIUM EXTENSION_DIR USER_DATA_DIR WORK_DIR

Starts Chromium headless on USER_DATA_DIR (where `ferry --install-browser-integration` wrote
the host manifest, NativeMessagingHosts/org.ferry.ferry.json) with the DevTools protocol on a
pipe, loads the unpacked extension, opens a local page (written to WORK_DIR) with a link, and
invokes the extension's "Download with Ferry" on that link in its service worker. Prints the
host's reply as JSON on the last line. Exits 77 when Chromium cannot start here, 1 on any
other failure."""

import json
import os
import subprocess
import sys
import time

SKIP = 77
EXTENSION_TIMEOUT = 30


class Pipe:
    """The DevTools protocol over --remote-debugging-pipe: NUL-separated JSON messages."""

    def __init__(self, to_browser, from_browser):
        self.to_browser = to_browser
        self.from_browser = from_browser
        self.buffer = b""
        self.next_id = 0

    def call(self, method, params=None, session=None, timeout=30):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.time() + timeout
        while time.time() < deadline:
            reply = self.receive(deadline)
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply["result"]
        raise RuntimeError(f"{method}: no answer")

    def receive(self, deadline):
        while b"\0" not in self.buffer:
            if time.time() > deadline:
                return {}
            chunk = os.read(self.from_browser, 65536)
            if not chunk:
                raise RuntimeError("Chromium closed the DevTools pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)


def write_page(work):
    page = os.path.join(work, "page.html")
    with open(page, "w") as file:
        file.write('<!DOCTYPE html><title>Files</title>'
                   '<p><a id="file" href="http://127.0.0.1:9/pub/ferry-e2e.iso">the image</a></p>')
    return "file://" + page


def start_chromium(chromium, user_data):
    to_browser_read, to_browser_write = os.pipe()
    from_browser_read, from_browser_write = os.pipe()
    arguments = [chromium, "--headless=new", f"--user-data-dir={user_data}", "--remote-debugging-pipe",
                 "--enable-unsafe-extension-debugging", "--no-first-run", "--no-default-browser-check",
                 "--disable-gpu", "--no-sandbox", "--disable-dev-shm-usage", "about:blank"]
    def as_fds_3_and_4():
        # Copied out of the way first, so neither end overwrites the other.
        reading, writing = os.dup(to_browser_read), os.dup(from_browser_write)
        os.dup2(reading, 3)
        os.dup2(writing, 4)

    # The pipes' other ends are not inherited (Python opens them close-on-exec).
    process = subprocess.Popen(arguments, close_fds=False, preexec_fn=as_fds_3_and_4,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    os.close(to_browser_read)
    os.close(from_browser_write)
    return process, Pipe(to_browser_write, from_browser_read)


def attach(pipe, target_id):
    return pipe.call("Target.attachToTarget", {"targetId": target_id, "flatten": True})["sessionId"]


def evaluate(pipe, session, expression, timeout=30):
    result = pipe.call("Runtime.evaluate", {"expression": expression, "awaitPromise": True, "returnByValue": True},
                       session=session, timeout=timeout)
    if "exceptionDetails" in result:
        raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
    return result["result"].get("value")


def wait_for(probe, failure):
    """The first true result of `probe`, asked again for a while."""
    deadline = time.time() + EXTENSION_TIMEOUT
    while time.time() < deadline:
        result = probe()
        if result:
            return result
        time.sleep(0.1)
    raise RuntimeError(failure)


def service_worker(pipe, extension_id):
    deadline = time.time() + EXTENSION_TIMEOUT
    while time.time() < deadline:
        for target in pipe.call("Target.getTargets")["targetInfos"]:
            if target["type"] == "service_worker" and target["url"].startswith(f"chrome-extension://{extension_id}/"):
                return target["targetId"]
        time.sleep(0.2)
    raise RuntimeError("the extension's service worker did not start")


def main():
    chromium, extension, user_data, work = sys.argv[1:5]
    page_url = write_page(work)
    try:
        process, pipe = start_chromium(chromium, user_data)
    except OSError as error:
        print(f"Chromium cannot start: {error}", file=sys.stderr)
        return SKIP
    try:
        try:
            extension_id = pipe.call("Extensions.loadUnpacked", {"path": extension})["id"]
        except RuntimeError as error:
            if process.poll() is not None:
                print(f"Chromium cannot start here: {process.stderr.read().decode(errors='replace')[-2000:]}",
                      file=sys.stderr)
                return SKIP
            raise
        page = pipe.call("Target.createTarget", {"url": page_url})["targetId"]
        page_session = attach(pipe, page)
        link = wait_for(lambda: evaluate(pipe, page_session, "document.getElementById('file')?.href ?? null"),
                        "the page with the link did not load")
        worker_session = attach(pipe, service_worker(pipe, extension_id))
        wait_for(lambda: evaluate(pipe, worker_session, "typeof globalThis.ferry === 'object'"),
                 "the extension's script did not run")
        call = f"ferry.downloadLink({json.dumps(link)}, {json.dumps(page_url)}, 'Files')"
        reply = evaluate(pipe, worker_session, call, timeout=60)
        print(json.dumps({"extension": extension_id, "link": link, "reply": reply}))
        return 0
    except RuntimeError as error:
        print(f"failed: {error}", file=sys.stderr)
        return 1
    finally:
        try:
            pipe.call("Browser.close", timeout=5)
        except (RuntimeError, OSError):
            pass
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


if __name__ == "__main__":
    sys.exit(main())
