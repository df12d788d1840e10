#!/usr/bin/python3
"""Loopback HTTPS fixture server on 127.0.0.1, port chosen by the OS.

usage: https_fixture.py DIR PORTFILE CERTFILE KEYFILE
Serves the files of DIR; /never accepts the request and never answers; /big streams
an endless body. Writes the port to PORTFILE once it listens.
"""
import functools
import http.server
import os
import ssl
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        if self.path == '/never':
            threading.Event().wait()
        elif self.path == '/big':
            self.send_response(200)
            self.send_header('Content-Type', 'image/png')
            self.end_headers()
            chunk = b'\0' * 65536
            try:
                while True:
                    self.wfile.write(chunk)
            except OSError:
                pass
        else:
            super().do_GET()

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
