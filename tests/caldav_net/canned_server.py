#!/usr/bin/python3
"""An HTTP server for tests that answers from a script of canned answers and logs each request.

Usage: canned_server.py PORT_FILE SCRIPT_FILE LOG_FILE
It listens on a free port of 127.0.0.1 and writes the port to PORT_FILE. SCRIPT_FILE is a JSON
list of rules; a request gets the first rule whose "method" and "path" equal its own and whose
"contains" (optional) is in its body. A rule with "once": true is used up by its first match.
Each rule gives "status", optional "headers" (an object) and "body". A request no rule matches
gets 500. LOG_FILE gets one JSON object per request: method, path, headers, body.
"""
import json
import os
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def main():
    port_file, script_file, log_file = sys.argv[1:4]
    with open(script_file) as f:
        rules = json.load(f)

    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def answer(self):
            length = int(self.headers.get("Content-Length", "0") or "0")
            body = self.rfile.read(length).decode("utf-8", "replace") if length else ""
            with open(log_file, "a") as log:
                log.write(json.dumps({"method": self.command, "path": self.path,
                                      "headers": dict(self.headers.items()),
                                      "body": body}) + "\n")
            for rule in rules:
                if rule.get("used"):
                    continue
                if rule["method"] != self.command or rule["path"] != self.path:
                    continue
                if rule.get("contains", "") not in body:
                    continue
                if rule.get("once"):
                    rule["used"] = True
                payload = rule.get("body", "").encode("utf-8")
                self.send_response(rule["status"])
                for name, value in rule.get("headers", {}).items():
                    self.send_header(name, value)
                self.send_header("Content-Length", str(len(payload)))
                self.end_headers()
                self.wfile.write(payload)
                return
            self.send_response(500)
            self.send_header("Content-Length", "0")
            self.end_headers()

        do_GET = do_PUT = do_DELETE = do_PROPFIND = do_REPORT = answer

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    with open(port_file + ".part", "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(port_file + ".part", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
