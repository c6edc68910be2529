"""Debian's chromium, headless, driven through the DevTools protocol on a pipe (no extra packages)."""
import fcntl
import json
import os
import shutil
import subprocess
import tempfile


class BrowserError(RuntimeError):
    pass


class Browser:
    """One headless chromium; pages are targets attached in flat mode."""

    CHILD_IN, CHILD_OUT = 3, 4  # the descriptors --remote-debugging-pipe reads and writes

    def __init__(self, executable='chromium'):
        self.profile = tempfile.mkdtemp(prefix='sirvane-chromium-')
        to_child, self._to_browser = os.pipe()
        self._from_browser, from_child = os.pipe()
        # Park the child's ends above 4 so that moving them onto 3 and 4 clobbers nothing.
        child_in = fcntl.fcntl(to_child, fcntl.F_DUPFD, 10)
        child_out = fcntl.fcntl(from_child, fcntl.F_DUPFD, 10)
        for fd in (to_child, from_child):
            os.close(fd)
        args = [executable, '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--user-data-dir=' + self.profile,
                '--remote-debugging-pipe', '--autoplay-policy=user-gesture-required']
        if os.geteuid() == 0:
            args.append('--no-sandbox')  # chromium refuses to run as root with its sandbox

        def wire_pipes():
            os.dup2(child_in, self.CHILD_IN)
            os.dup2(child_out, self.CHILD_OUT)

        try:
            self.process = subprocess.Popen(args + ['about:blank'], preexec_fn=wire_pipes, close_fds=False,
                                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL)
        except OSError as error:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise BrowserError(str(error)) from error
        finally:
            os.close(child_in)
            os.close(child_out)
        self._buffer = b''
        self._next_id = 0
        self.events = []
        self.send('Target.setDiscoverTargets', {'discover': False})

    def send(self, method, params=None, session=None):
        self._next_id += 1
        message = {'id': self._next_id, 'method': method, 'params': params or {}}
        if session:
            message['sessionId'] = session
        os.write(self._to_browser, json.dumps(message).encode() + b'\0')
        while True:
            reply = self._read()
            if reply.get('id') == message['id']:
                if 'error' in reply:
                    raise BrowserError(f"{method}: {reply['error'].get('message')}")
                return reply.get('result', {})
            self.events.append(reply)

    def _read(self):
        while b'\0' not in self._buffer:
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise BrowserError('the browser closed its pipe')
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b'\0', 1)
        return json.loads(message)

    def open(self, url, before_load=None):
        """A new page at `url`, with the script `before_load` run before the page's own; returns its session."""
        target = self.send('Target.createTarget', {'url': 'about:blank'})['targetId']
        session = self.send('Target.attachToTarget', {'targetId': target, 'flatten': True})['sessionId']
        self.send('Page.enable', session=session)
        self.send('Runtime.enable', session=session)
        if before_load:
            self.send('Page.addScriptToEvaluateOnNewDocument', {'source': before_load}, session=session)
        self.send('Page.navigate', {'url': url}, session=session)
        return session

    def evaluate(self, session, expression, timeout_s=120):
        """The value of a JavaScript expression in the page, promises awaited."""
        reply = self.send('Runtime.evaluate', {'expression': expression, 'awaitPromise': True,
                                               'returnByValue': True, 'timeout': timeout_s * 1000}, session=session)
        if 'exceptionDetails' in reply:
            details = reply['exceptionDetails']
            raise BrowserError(details.get('exception', {}).get('description') or details.get('text'))
        return reply['result'].get('value')

    def wait_for(self, session, expression, timeout_s=30):
        """Waits until a JavaScript expression is true in the page."""
        return self.evaluate(session, f'''new Promise((resolve, reject) => {{
            const start = performance.now();
            const look = () => {{
                let value; try {{ value = {expression}; }} catch (e) {{ value = false; }}
                if (value) resolve(value);
                else if (performance.now() - start > {timeout_s * 1000}) reject(new Error('timed out: ' + {json.dumps(expression)}));
                else setTimeout(look, 20);
            }};
            look();
        }})''', timeout_s + 5)

    def press(self, session, key, code=None, text=None, modifiers=0):
        """A key pressed and released, as the keyboard would (a user gesture)."""
        params = {'key': key, 'code': code or key, 'modifiers': modifiers}
        if text:
            params['text'] = text
        self.send('Input.dispatchKeyEvent', {'type': 'keyDown', **params}, session=session)
        self.send('Input.dispatchKeyEvent', {'type': 'keyUp', **params}, session=session)

    def close(self):
        try:
            self.send('Browser.close')
        except (BrowserError, OSError):
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        for fd in (self._to_browser, self._from_browser):
            os.close(fd)
        shutil.rmtree(self.profile, ignore_errors=True)
