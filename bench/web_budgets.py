#!/usr/bin/env python3
"""The web engine's budgets, measured: the engine's download (wasm + js, gzip -9), the page's load
from a local server to "press a key" and from the key to the first frame, the CPU of the browser
(every chromium process) while the demo's song plays against the native window playing it, and
the sound worklet's underruns over 60 s of the song.

usage: bench/web_budgets.py BUILD_DIR   (BUILD_DIR holds sirvane, web/ and demo/; the window is
run under xvfb-run with SDL's dummy audio driver)"""
import functools
import gzip
import http.server
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
from devtools import Browser  # noqa: E402

# The demo's first part, answered "y": the song plays from about 27 s to past 100 s.
SONG_KEYS = '0.5:1,0.6:enter,25:y'
CPU_FROM_S, CPU_SECONDS = 35, 30
UNDERRUN_SECONDS = 60
TICKS = os.sysconf('SC_CLK_TCK')


def cpu_seconds(root_pid, name=None):
    """User and system CPU seconds of a process and every process below it (named `name`, if given)."""
    children, times = {}, {}
    for entry in os.listdir('/proc'):
        if not entry.isdigit():
            continue
        try:
            stat = open(f'/proc/{entry}/stat').read()
        except OSError:
            continue
        command, fields = stat[stat.index('(') + 1:stat.rindex(')')], stat.rsplit(')', 1)[1].split()
        children.setdefault(int(fields[1]), []).append(int(entry))
        if name is None or command == name:
            times[int(entry)] = (int(fields[11]) + int(fields[12])) / TICKS
    total, todo = 0.0, [root_pid]
    while todo:
        pid = todo.pop()
        total += times.get(pid, 0.0)
        todo += children.get(pid, [])
    return total


def serve(root):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Quiet, directory=root))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return f'http://127.0.0.1:{server.server_port}/index.html'


def start(browser, url):
    session = browser.open(url)
    browser.wait_for(session, 'window.sirvanePage && sirvanePage.state.phase === "waiting"')
    browser.press(session, 'x', 'KeyX', 'x')
    browser.wait_for(session, 'sirvanePage.state.firstFrameMs !== null')
    return session


def main():
    build = os.path.abspath(sys.argv[1])
    sirvane, web = os.path.join(build, 'sirvane'), os.path.join(build, 'web')
    sizes = {name: len(gzip.compress(open(os.path.join(web, name), 'rb').read(), 9))
             for name in ('sirvane_web.wasm', 'sirvane_web.js', 'sirvane_page.js', 'index.html')}
    print(f"engine download, gzip -9: {(sizes['sirvane_web.wasm'] + sizes['sirvane_web.js']) / 1024:.0f} KiB "
          f"(wasm {sizes['sirvane_web.wasm'] / 1024:.0f}, js {sizes['sirvane_web.js'] / 1024:.0f}; "
          f"the page's own files {(sizes['sirvane_page.js'] + sizes['index.html']) / 1024:.1f})")

    scratch = tempfile.mkdtemp(prefix='sirvane-web-bench-')
    plain, song = os.path.join(scratch, 'plain'), os.path.join(scratch, 'song')
    subprocess.run([sirvane, '--web', plain, os.path.join(build, 'demo', 'menu.sys')], check=True)
    subprocess.run([sirvane, '--web', song, '--keys', SONG_KEYS, os.path.join(build, 'demo', 'menu.sys')], check=True)

    browser = Browser()
    try:
        loads = []
        for _ in range(5):
            session = start(browser, serve(plain))
            state = browser.evaluate(session, 'sirvanePage.state')
            loads.append((state['readyMs'], state['firstFrameMs'] - state['startMs']))
            browser.send('Target.closeTarget', {'targetId': browser.send('Target.getTargetInfo', session=session)
                                                ['targetInfo']['targetId']})
        print(f'load to "press a key": median {statistics.median(l[0] for l in loads):.0f} ms; '
              f'key to first frame: median {statistics.median(l[1] for l in loads):.0f} ms (5 loads)')

        session = start(browser, serve(song))
        time.sleep(CPU_FROM_S)
        before = cpu_seconds(browser.process.pid)
        time.sleep(CPU_SECONDS)
        browser_cpu = (cpu_seconds(browser.process.pid) - before) / CPU_SECONDS
        time.sleep(max(0, 27 + UNDERRUN_SECONDS - CPU_FROM_S - CPU_SECONDS))
        state = browser.evaluate(session, 'sirvanePage.state')
    finally:
        browser.close()

    window = subprocess.Popen(['xvfb-run', '-a', sirvane, '--keys', SONG_KEYS, '--until', str(CPU_FROM_S + CPU_SECONDS + 5),
                               os.path.join(build, 'demo', 'menu.sys')],
                              env={**os.environ, 'SDL_AUDIODRIVER': 'dummy'}, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    time.sleep(CPU_FROM_S)
    before = cpu_seconds(window.pid, 'sirvane')
    time.sleep(CPU_SECONDS)
    window_cpu = (cpu_seconds(window.pid, 'sirvane') - before) / CPU_SECONDS
    window.wait()
    print(f'CPU while the song plays ({CPU_SECONDS} s): browser {100 * browser_cpu:.1f}% of a core, '
          f'native window {100 * window_cpu:.1f}% (the program alone), ratio {browser_cpu / window_cpu:.2f}')
    print(f"underruns by {27 + UNDERRUN_SECONDS} s of show time (the song's first {UNDERRUN_SECONDS} s): "
          f"{state['underruns']}, {state['played'] / 49716:.1f} s played")


if __name__ == '__main__':
    main()
