"""A proxy that the browsers under test send every network request to: it
answers none of them and records each, so that a test can say that the page
asked the network for nothing, in every engine alike (a page's file:, blob:
and data: URLs never reach a proxy)."""

import http.server
import threading


class _Recorder(http.server.BaseHTTPRequestHandler):
    def _refuse(self):
        self.server.requests.append('%s %s' % (self.command, self.path))
        self.send_error(403, 'no network for the page under test')

    do_GET = do_POST = do_PUT = do_HEAD = do_OPTIONS = do_DELETE = do_PATCH = do_CONNECT = _refuse

    def log_message(self, *args):
        pass


class Proxy:
    def __init__(self):
        self._server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), _Recorder)
        self._server.requests = []
        self._server.daemon_threads = True
        self.port = self._server.server_address[1]
        threading.Thread(target=self._server.serve_forever, daemon=True).start()

    def take(self):
        """The requests ('METHOD URL') since the last call."""
        taken, self._server.requests[:] = list(self._server.requests), []
        return taken

    def stop(self):
        self._server.shutdown()
        self._server.server_close()


def start():
    return Proxy()
