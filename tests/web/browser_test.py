#!/usr/bin/env python3
"""The web engine in Debian's chromium, against the native program: the page's headless entry
gives the native run's FM log, screen, status, output and Time.dat for the demo and every
headless show of tests/shows; the page a viewer plays starts on a key, answers a menu, shows an
error report and keeps Time.dat; the single-file page plays from file://.

usage: browser_test.py SOURCE_DIR BUILD_DIR   (BUILD_DIR holds sirvane and web/, the web engine)
Screens are compared as decoded RGB pixels (the web engine has no PNG writer)."""
import base64
import functools
import http.server
import json
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import zlib

from devtools import Browser, BrowserError

# --- Native runs and their PNG screenshots.


def decode_png(path):
    """(width, height, RGB bytes) of an 8-bit RGB PNG, as the native program writes them."""
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path
    at, chunks, header = 8, [], None
    while at < len(data):
        length = int.from_bytes(data[at:at + 4], 'big')
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            header = body
        elif kind == b'IDAT':
            chunks.append(body)
        at += 12 + length
    width, height = int.from_bytes(header[0:4], 'big'), int.from_bytes(header[4:8], 'big')
    assert header[8] == 8 and header[9] == 2 and header[12] == 0, f'{path}: not 8-bit RGB without interlace'
    raw, stride, rows, previous = zlib.decompress(b''.join(chunks)), width * 3, [], bytearray(width * 3)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 3] if x >= 3 else 0
            up, corner = previous[x], previous[x - 3] if x >= 3 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, b''.join(rows)


class Case:
    """A show run: its folder, script, options (--until, --keys, --line-cost...) and screenshot times."""

    def __init__(self, name, folder, script, options, shots):
        self.name, self.folder, self.script, self.options, self.shots = name, folder, script, options, shots

    def web_options(self):
        options, words = {'screenshot': self.shots}, list(self.options)
        while words:
            word = words.pop(0)
            if word == '--headless':
                continue
            options[word[2:]] = words.pop(0)
        return options


def run_native(sirvane, case, scratch):
    args = [sirvane, *case.options, '--fm-log', 'fm.log', '--transcript', 'transcript.txt']
    for i, shot in enumerate(case.shots):
        args += ['--screenshot', f'{shot}:shot{i}.png']
    run = subprocess.run(args + [case.script], cwd=scratch, capture_output=True, timeout=300)
    read = lambda name: open(os.path.join(scratch, name), 'rb').read() if os.path.exists(os.path.join(scratch, name)) else None
    shots = []
    for i in range(len(case.shots)):
        path = os.path.join(scratch, f'shot{i}.png')
        shots.append(decode_png(path) if os.path.exists(path) else None)
    tap_log = next((read(n) for n in os.listdir(scratch) if n.lower() == 'time.dat'), None)
    return {'status': run.returncode, 'stdout': run.stdout.decode(), 'stderr': run.stderr.decode(),
            'fmLog': (read('fm.log') or b'').decode(), 'transcript': (read('transcript.txt') or b'').decode(),
            'shots': shots, 'tapLog': tap_log}


# --- Cases.

def show_cases(source, scratch_root):
    """Every headless show of tests/shows, with the screenshots its expectation names and "end"."""
    shows, cases = os.path.join(source, 'tests', 'shows'), []
    for entry in sorted(os.listdir(shows)):
        if not entry.endswith('.qap'):
            continue
        name = entry[:-4]
        options, files, shots = ['--headless', '--until', '10'], [], ['end']
        for line in open(os.path.join(shows, name + '.expect'), encoding='latin-1'):
            key, _, value = line.rstrip('\n').partition(': ')
            if key == 'options':
                options = shlex.split(value)
            elif key == 'keys':
                options += ['--keys', value]
            elif key == 'file':
                files.append(value)
            elif key in ('pixel', 'size') and value.split()[0] not in shots:
                shots.append(value.split()[0])
        if '--headless' not in options:
            continue  # --check and the like: no run to compare
        folder = os.path.join(scratch_root, name)
        os.makedirs(folder)
        shutil.copy(os.path.join(shows, entry), folder)
        for file in files:
            shutil.copy(os.path.join(shows, file), folder)
        cases.append(Case(name, folder, entry, options, shots))
    return cases


def demo_cases(build, scratch_root):
    """The demo through its menu: the show with its song (on each OPL core), the tapping part, and leaving."""
    paths = {'show': '0.5:1,0.6:enter,25:y,40:esc,60:3,60.1:enter',
             'taps': '0.5:2,0.6:enter,8:space,12:space,30:esc,40:3,40.1:enter',
             'answer N': '0.5:1,0.6:enter,25:n,40:3,40.1:enter'}
    runs = [(name, keys, []) for name, keys in paths.items()]
    runs += [(f'show, {core}', paths['show'], ['--opl', core]) for core in ('mame', 'woody')]
    cases = []
    for name, keys, options in runs:
        folder = os.path.join(scratch_root, 'demo ' + name)
        shutil.copytree(os.path.join(build, 'demo'), folder)
        shots = ['0.3', '2', '5', '12', '20', '31', '45', 'end']
        cases.append(Case('demo ' + name, folder, 'menu.sys',
                          ['--headless', '--until', '300', '--keys', keys, *options], shots))
    return cases


# --- The page.

class Site:
    """A folder served on localhost, one show site in each of its subfolders."""

    def __init__(self, root):
        self.root = root
        class QuietHandler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

        handler = functools.partial(QuietHandler, directory=root)
        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def url(self, name):
        return f'http://127.0.0.1:{self.server.server_port}/{name}/index.html'


def write_site(sirvane, case, folder, *options):
    """`sirvane --web FOLDER SHOW` for the case's show."""
    run = subprocess.run([sirvane, '--web', folder, *options, os.path.join(case.folder, case.script)],
                         capture_output=True, timeout=60)
    if run.returncode != 0:
        raise AssertionError(f'sirvane --web: status {run.returncode}: {run.stderr.decode()}')


class Results:
    def __init__(self):
        self.failures, self.passed = [], 0

    def check(self, name, condition, detail=''):
        if condition:
            self.passed += 1
        else:
            self.failures.append(f'{name}: {detail}')
            print(f'FAIL {name}: {detail}', flush=True)


def first_difference(a, b):
    a, b = a or '', b or ''
    for i, (x, y) in enumerate(zip(a.splitlines(), b.splitlines())):
        if x != y:
            return f'line {i + 1}: native {x!r}, web {y!r}'
    return f'native {len(a.splitlines())} lines, web {len(b.splitlines())} lines'


def compare_headless(browser, site, sirvane, case, results):
    site_folder = os.path.join(site.root, case.name)
    write_site(sirvane, case, site_folder)
    native = run_native(sirvane, case, case.folder)
    session = browser.open(site.url(case.name))
    browser.wait_for(session, 'window.sirvanePage && sirvanePage.state.phase === "waiting"')
    web = browser.evaluate(session, f'sirvanePage.runHeadless({json.dumps(case.web_options())})')
    browser.send('Target.closeTarget', {'targetId': session_target(browser, session)})
    name = case.name
    results.check(f'{name}: status', web['status'] == native['status'],
                  f"native {native['status']}, web {web['status']}: {web['stderr'].strip()}")
    results.check(f'{name}: FM log', web['fmLog'] == native['fmLog'], first_difference(native['fmLog'], web['fmLog']))
    results.check(f'{name}: transcript', web['transcript'] == native['transcript'],
                  first_difference(native['transcript'], web['transcript']))
    # A screenshot the run ended before is named by its file natively, by its time on the web.
    stderr = {side: ''.join(line for line in run['stderr'].splitlines(True) if not line.startswith('sirvane: no screenshot'))
              for side, run in (('native', native), ('web', web))}
    results.check(f'{name}: standard error', stderr['web'] == stderr['native'], first_difference(stderr['native'], stderr['web']))
    results.check(f'{name}: standard output', web['stdout'] == native['stdout'], first_difference(native['stdout'], web['stdout']))
    web_tap_log = base64.b64decode(web['tapLog']) if web['tapLog'] else None
    results.check(f'{name}: Time.dat', web_tap_log == native['tapLog'], 'differs')
    for time_, native_shot, web_shot in zip(case.shots, native['shots'], web['shots']):
        if native_shot is None:
            results.check(f'{name}: screenshot {time_}', web_shot['width'] == 0, 'taken on the web, not natively')
            continue
        pixels = (web_shot['width'], web_shot['height'], base64.b64decode(web_shot['rgb']))
        results.check(f'{name}: screenshot {time_}', pixels == native_shot,
                      f'native {native_shot[0]}x{native_shot[1]}, web {pixels[0]}x{pixels[1]}, pixels differ')


def screen_of(browser, session):
    shot = browser.evaluate(session, 'sirvanePage.screenNow()')
    return shot['width'], shot['height'], base64.b64decode(shot['rgb'])


def wait_for_screen(browser, session, wanted, timeout_s=15):
    """Whether the page comes to show `wanted` (width, height, RGB) within the time."""
    deadline = time.time() + timeout_s
    while time.time() < deadline:
        if screen_of(browser, session) == wanted:
            return True
        time.sleep(0.1)
    return False


def start_page(browser, url, results, name, before_load=None):
    """A page opened and started by a key, as a viewer starts it; `before_load` runs in it first."""
    session = browser.open(url, before_load)
    browser.wait_for(session, 'window.sirvanePage && sirvanePage.state.phase === "waiting"')
    prompt = browser.evaluate(session, 'document.getElementById("curtain").textContent')
    results.check(f'{name}: asks for a key', prompt == 'Click or press a key to start', repr(prompt))
    browser.press(session, 'x', 'KeyX', 'x')
    browser.wait_for(session, '["playing", "ended"].includes(sirvanePage.state.phase)')
    return session


ALT = 1  # the DevTools protocol's modifier bit of Alt
KEY_CODES = {'Enter': ('Enter', '\r'), 'Escape': ('Escape', None), ' ': ('Space', ' ')}


def type_keys(browser, session, keys):
    for key in keys:
        code, text = KEY_CODES.get(key, ('Digit' + key if key.isdigit() else 'Key' + key.upper(), key))
        browser.press(session, key, code, text)
        time.sleep(0.15)


CANVAS_GEOMETRY = '''(() => {
    const c = document.getElementById("screen"), box = c.getBoundingClientRect();
    return [box.width, box.height, c.width, c.height]; })()'''


def check_played_menu(browser, site, sirvane, build, scratch, results):
    """The demo's menu drawn as natively, on a 4:3 canvas; answered by keys, the show leaves."""
    case = Case('page menu', os.path.join(scratch, 'page menu'), 'menu.sys', ['--headless'], ['end'])
    shutil.copytree(os.path.join(build, 'demo'), case.folder)
    write_site(sirvane, case, os.path.join(site.root, 'menu'), '--scale', '1')
    menu = run_native(sirvane, case, case.folder)['shots'][0]
    session = start_page(browser, site.url('menu'), results, 'page')
    results.check('page: sound plays', browser.evaluate(session, 'sirvanePage.state.sound'), 'no sound')
    results.check('page: the menu as natively', wait_for_screen(browser, session, menu), 'the screen differs')
    width, height, backing_width, backing_height = browser.evaluate(session, CANVAS_GEOMETRY)
    results.check('page: 4:3 and sharp, at most the --scale', (width, height) == (320, 240) and
                  backing_width % 320 == 0 and backing_height % 200 == 0,
                  f'{width}x{height} showing {backing_width}x{backing_height}')
    browser.press(session, 'Enter', 'Enter', '\r', modifiers=ALT)
    fullscreen = browser.wait_for(session, 'document.fullscreenElement !== null', 5)
    width, height, _, _ = browser.evaluate(session, CANVAS_GEOMETRY)
    results.check('page: Alt+Enter goes fullscreen, 4:3', fullscreen and abs(width * 3 - height * 4) < 4, f'{width}x{height}')
    type_keys(browser, session, ['3', 'Enter'])
    browser.wait_for(session, 'sirvanePage.state.phase === "ended"', 20)
    state = browser.evaluate(session, 'sirvanePage.state')
    results.check('page: leaving ends the show', state['status'] == 0, json.dumps(state))
    results.check('page: no underrun', state['underruns'] == 0, json.dumps(state))


def check_error_report(browser, site, sirvane, source, scratch, results):
    """A show that stops on an error report shows its FILE:LINE report, on the page and the screen."""
    name = 'error_report_names_the_file_line'
    case = Case('page error', os.path.join(scratch, 'page error'), name + '.qap', ['--headless'], ['end'])
    os.makedirs(case.folder)
    shutil.copy(os.path.join(source, 'tests', 'shows', name + '.qap'), case.folder)
    write_site(sirvane, case, os.path.join(site.root, 'error'))
    where = run_native(sirvane, case, case.folder)['stderr'].splitlines()[0].removeprefix('sirvane: ')
    session = start_page(browser, site.url('error'), results, 'error page')
    browser.wait_for(session, 'sirvanePage.state.phase === "ended"')
    report = browser.evaluate(session, 'document.getElementById("report").textContent')
    status = browser.evaluate(session, 'document.getElementById("status").textContent')
    results.check('error page: the report names FILE:LINE', where in report, f'{where!r} not in {report!r}')
    results.check('error page: the status line says so', name + '.qap:2' in status, repr(status))
    results.check('error page: the report on the text screen', screen_of(browser, session)[:2] == (640, 400),
                  'no text screen')


def check_tap_log(browser, site, sirvane, build, scratch, results):
    """Taps in the demo's tapping part: Time.dat offered as a download and kept in the page's storage."""
    case = Case('page taps', os.path.join(scratch, 'page taps'), 'menu.sys', [], [])
    shutil.copytree(os.path.join(build, 'demo'), case.folder)
    write_site(sirvane, case, os.path.join(site.root, 'taps'))
    session = start_page(browser, site.url('taps'), results, 'taps page')
    time.sleep(0.5)
    type_keys(browser, session, ['2', 'Enter'])
    for key in [' ', ' ', 'Escape']:
        time.sleep(1.5)
        type_keys(browser, session, [key])
    time.sleep(1.5)
    type_keys(browser, session, ['3', 'Enter'])
    browser.wait_for(session, 'sirvanePage.state.phase === "ended"', 20)
    downloads = os.path.join(scratch, 'downloads')
    browser.send('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads})
    browser.evaluate(session, 'document.getElementById("taps").click()')
    path, deadline = os.path.join(downloads, 'Time.dat'), time.time() + 10
    while not os.path.exists(path) and time.time() < deadline:
        time.sleep(0.1)
    downloaded = open(path, 'rb').read() if os.path.exists(path) else b''
    results.check('taps page: Time.dat downloaded', downloaded.count(b'time ') == 2, repr(downloaded))
    kept = browser.evaluate(session, 'localStorage.getItem("sirvane:menu.sys:Time.dat")')
    results.check('taps page: Time.dat kept', kept and base64.b64decode(json.loads(kept)['data']) == downloaded,
                  repr(kept))


def check_single_file(browser, sirvane, build, scratch, results):
    """The one-file page plays from file://: the menu as natively, left by the kiosk keys it was made with."""
    case = Case('single', os.path.join(scratch, 'single'), 'menu.sys', ['--headless'], ['end'])
    shutil.copytree(os.path.join(build, 'demo'), case.folder)
    menu = run_native(sirvane, case, case.folder)['shots'][0]
    page = os.path.join(scratch, 'single page', 'demo.html')
    os.makedirs(os.path.dirname(page))
    run = subprocess.run([sirvane, '--web-single', page, '--keys', '4:3,4.1:enter', os.path.join(case.folder, case.script)],
                         capture_output=True, timeout=60)
    results.check('single file: written', run.returncode == 0 and os.path.isfile(page), run.stderr.decode())
    session = start_page(browser, 'file://' + page, results, 'single file')
    results.check('single file: the menu as natively', wait_for_screen(browser, session, menu, 3), 'the screen differs')
    browser.wait_for(session, 'sirvanePage.state.phase === "ended"', 20)
    state = browser.evaluate(session, 'sirvanePage.state')
    results.check('single file: the kiosk keys leave the show', state['status'] == 0 and state['sound'], json.dumps(state))


def check_silent_page(browser, site, sirvane, build, scratch, results):
    """Without Web Audio the page plays silent, paced by the clock: the kiosk keys leave the show."""
    case = Case('silent', os.path.join(scratch, 'silent'), 'menu.sys', [], [])
    shutil.copytree(os.path.join(build, 'demo'), case.folder)
    write_site(sirvane, case, os.path.join(site.root, 'silent'), '--keys', '1:3,1.1:enter')
    session = start_page(browser, site.url('silent'), results, 'silent page', 'delete window.AudioContext;')
    status = browser.evaluate(session, 'document.getElementById("status").textContent')
    results.check('silent page: says it plays silent', 'silent' in status, repr(status))
    browser.wait_for(session, 'sirvanePage.state.phase === "ended"', 20)
    state = browser.evaluate(session, 'sirvanePage.state')
    results.check('silent page: plays to its end', state['status'] == 0 and not state['sound'], json.dumps(state))


def session_target(browser, session):
    return browser.send('Target.getTargetInfo', session=session)['targetInfo']['targetId']


def main():
    source, build = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    sirvane = os.path.join(build, 'sirvane')
    try:
        browser = Browser()
    except (BrowserError, OSError) as error:
        print(f'SKIP: chromium cannot start here ({error}); the browser tests need Debian\'s chromium')
        return 0
    scratch = tempfile.mkdtemp(prefix='sirvane-web-test-')
    results = Results()
    try:
        site = Site(os.path.join(scratch, 'sites'))
        os.makedirs(site.root)
        cases = demo_cases(build, os.path.join(scratch, 'runs')) + show_cases(source, os.path.join(scratch, 'runs'))
        checks = [(case.name, functools.partial(compare_headless, browser, site, sirvane, case, results))
                  for case in cases]
        checks += [('page', functools.partial(check_played_menu, browser, site, sirvane, build, scratch, results)),
                   ('error page', functools.partial(check_error_report, browser, site, sirvane, source, scratch,
                                                    results)),
                   ('taps page', functools.partial(check_tap_log, browser, site, sirvane, build, scratch, results)),
                   ('single file', functools.partial(check_single_file, browser, sirvane, build, scratch, results)),
                   ('silent page', functools.partial(check_silent_page, browser, site, sirvane, build, scratch,
                                                     results))]
        for name, check in checks:
            try:
                check()
            except (BrowserError, AssertionError, OSError, subprocess.TimeoutExpired) as error:
                results.check(name, False, f'{type(error).__name__}: {error}')
    finally:
        browser.close()
        shutil.rmtree(scratch, ignore_errors=True)
    print(f'{results.passed} checks passed, {len(results.failures)} failed')
    return 1 if results.failures else 0


if __name__ == '__main__':
    sys.exit(main())
