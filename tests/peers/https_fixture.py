#!/usr/bin/python3
"""Loopback HTTPS fixture server on 127.0.0.1, port chosen by the OS.

usage: https_fixture.py DIR PORTFILE CERTFILE KEYFILE
Serves the files of DIR; /never accepts the request and never answers; /big streams
an endless body; /slow (with any query) trickles one byte every 50 ms for ever; /to-http
redirects to a plain http address. Writes the port to
PORTFILE once it listens. Prints "GET PATH" for each request and "aborted PATH" when
the client goes away during an endless body.
"""
import functools
import http.server
import os
import ssl
import sys
import threading
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        print('GET ' + self.path, flush=True)
        if self.path == '/never':
            threading.Event().wait()
        elif self.path == '/big':
            self.stream(b'\0' * 65536, 0)
        elif self.path.startswith('/slow'):
            self.stream(b'\0', 0.05)
        elif self.path == '/to-http':
            self.send_response(302)
            self.send_header('Location', 'http://127.0.0.1:9/feed.json')
            self.end_headers()
        else:
            super().do_GET()

    def stream(self, chunk, pause):
        self.send_response(200)
        self.send_header('Content-Type', 'image/png')
        self.end_headers()
        try:
            while True:
                self.wfile.write(chunk)
                self.wfile.flush()
                time.sleep(pause)
        except OSError:
            print('aborted ' + self.path, flush=True)

    def log_message(self, *args):
        pass


root, portfile, cert, key = sys.argv[1:5]
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=root))
server.daemon_threads = True
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(portfile + '.tmp', 'w') as f:
    f.write(str(server.server_address[1]))
os.rename(portfile + '.tmp', portfile)
server.serve_forever()
