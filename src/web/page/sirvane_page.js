// The page that plays a show: loads the engine and the show's files, waits for a click or a
// key (the browser lets sound start only then), and plays it with its sound and keys. A test
// entry, sirvanePage.runHeadless, runs the show unpaced and hands back its captures.
'use strict';

(function () {
  const MIXER_RATE_HZ = 49716;  // the engine's mixer rate; the sound is played at it
  const SHOW_FOLDER = '/show';
  const RUN_TEXTS = { fmLog: 0, stdout: 1, stderr: 2, errorReport: 3, transcript: 4 };

  const $ = (id) => document.getElementById(id);
  const canvas = $('screen'), curtain = $('curtain'), statusLine = $('status');
  const frame = document.createElement('canvas');  // the screen at one pixel per pixel
  // What the page is doing, for its tests and benchmarks: the times are performance.now()'s.
  const state = { phase: 'loading', status: null, played: 0, underruns: 0, sound: false, error: '',
                  readyMs: null, startMs: null, firstFrameMs: null };
  let engine = null, show = null, run = 0, sound = null;

  function say(text) { statusLine.textContent = text; }

  function fromBase64(text) {
    const bytes = atob(text), out = new Uint8Array(bytes.length);
    for (let i = 0; i < bytes.length; i++) out[i] = bytes.charCodeAt(i);
    return out;
  }

  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  function embedded(id) {
    const element = $(id);
    return element ? element.textContent.trim() : null;
  }

  // The show: embedded in the page, or show.json beside it with the files it lists.
  async function loadShow() {
    const inline = embedded('sirvane-show');
    if (inline) {
      const data = JSON.parse(inline);
      const files = {};
      for (const name of Object.keys(data.files)) files[name] = fromBase64(data.files[name]);
      return { ...data, files };
    }
    const response = await fetch('show.json');
    if (!response.ok) throw new Error('show.json: ' + response.status);
    const data = await response.json();
    const files = {};
    await Promise.all(data.files.map(async (name) => {
      const file = await fetch('show/' + name.split('/').map(encodeURIComponent).join('/'));
      if (!file.ok) throw new Error(name + ': ' + file.status);
      files[name] = new Uint8Array(await file.arrayBuffer());
    }));
    return { ...data, files };
  }

  function loadEngine() {
    const settings = { print: (t) => console.log(t), printErr: (t) => console.warn(t) };
    const wasm = embedded('sirvane-engine');
    if (wasm) settings.wasmBinary = fromBase64(wasm);
    return SirvaneEngine(settings);
  }

  // The show's files, as loaded, in the engine's show folder (a run's own files go).
  function putShowFiles() {
    const FS = engine.FS;
    const remove = (path) => {
      for (const name of FS.readdir(path)) {
        if (name === '.' || name === '..') continue;
        const child = path + '/' + name;
        if (FS.isDir(FS.stat(child).mode)) { remove(child); FS.rmdir(child); } else FS.unlink(child);
      }
    };
    if (FS.analyzePath(SHOW_FOLDER).exists) remove(SHOW_FOLDER); else FS.mkdir(SHOW_FOLDER);
    for (const [name, bytes] of Object.entries(show.files)) {
      const parts = name.split('/');
      let path = SHOW_FOLDER;
      for (const part of parts.slice(0, -1)) {
        path += '/' + part;
        if (!FS.analyzePath(path).exists) FS.mkdir(path);
      }
      FS.writeFile(SHOW_FOLDER + '/' + name, bytes);
    }
  }

  function withString(text, use) {
    const size = engine.lengthBytesUTF8(text) + 1, at = engine._malloc(size);
    engine.stringToUTF8(text, at, size);
    try { return use(at); } finally { engine._free(at); }
  }

  function runText(which) {
    const at = engine._sirvane_text(run, RUN_TEXTS[which]);
    const text = engine.UTF8ToString(at);
    engine._free(at);
    return text;
  }

  function optionsText(options) {
    const lines = ['script=' + show.script];
    for (const [name, value] of Object.entries(options)) {
      for (const item of Array.isArray(value) ? value : [value]) lines.push(name + '=' + item);
    }
    return lines.join('\n');
  }

  function createRun(options) {
    putShowFiles();
    run = withString(optionsText(options), (at) => engine._sirvane_create(at));
  }

  // --- The screen: one pixel per pixel in `frame`, shown 4:3 on the canvas, kept sharp by
  // a whole-number pre-scale before the browser's linear stretch.
  function layout() {
    const fullscreen = document.fullscreenElement === $('stage');
    const roomWidth = fullscreen ? window.innerWidth : document.documentElement.clientWidth;
    const roomHeight = fullscreen ? window.innerHeight : window.innerHeight - $('bar').offsetHeight;
    let width, height;
    if (fullscreen) {
      width = Math.min(roomWidth, roomHeight * 4 / 3);
      height = width * 3 / 4;
    } else {
      const most = Number((show && show.options && show.options.scale) || Infinity);  // --scale
      const scale = Math.max(1, Math.min(most, Math.floor(Math.min(roomWidth / 320, roomHeight / 240))));
      width = 320 * scale;
      height = 240 * scale;
    }
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    $('stage').style.width = fullscreen ? '' : width + 'px';
    const preScale = Math.max(1, Math.ceil(height * (window.devicePixelRatio || 1) / Math.max(1, frame.height)));
    canvas.width = frame.width * preScale;
    canvas.height = frame.height * preScale;
    paint();
  }

  function paint() {
    const context = canvas.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.drawImage(frame, 0, 0, canvas.width, canvas.height);
  }

  function drawScreen(always) {
    if (!run) return;
    const at = engine._sirvane_screen(run, always);
    if (!at) return;
    const width = engine._sirvane_screen_width(run), height = engine._sirvane_screen_height(run);
    const pixels = new Uint8ClampedArray(engine.HEAPU8.buffer, at, width * height * 4).slice();
    const resized = frame.width !== width || frame.height !== height;
    frame.width = width;
    frame.height = height;
    frame.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    if (resized) layout(); else paint();
    if (state.firstFrameMs === null) state.firstFrameMs = performance.now();
  }

  function drawLoop() {
    drawScreen(false);
    if (state.phase === 'playing') requestAnimationFrame(drawLoop);
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else $('stage').requestFullscreen().catch(() => say('fullscreen is not allowed here'));
  }

  // --- Sound: an AudioWorklet plays what the engine hands over and reports what it played;
  // the engine keeps its pace by that report.
  function soundWorklet() {
    class SirvaneSound extends AudioWorkletProcessor {
      constructor() {
        super();
        this.queue = [];
        this.offset = 0;
        this.played = 0;
        this.reported = 0;
        this.underruns = 0;
        this.counting = false;
        this.queued = 0;  // frames in the queue
        this.primed = false;  // playing: the queue held PRIME_FRAMES since it last ran dry
        this.port.onmessage = (event) => {
          if (event.data === 'end') this.counting = false;
          else { this.queue.push(event.data); this.queued += event.data.length / 2; this.counting = true; }
        };
      }
      process(inputs, outputs) {
        const left = outputs[0][0], right = outputs[0][1] || left, frames = left.length;
        const PRIME_FRAMES = 2048;  // about 40 ms: the engine's first calls are slow
        if (!this.primed && this.queued < PRIME_FRAMES) {
          left.fill(0);
          right.fill(0);
          return true;
        }
        this.primed = true;
        let at = 0;
        while (at < frames && this.queue.length) {
          const piece = this.queue[0], take = Math.min(frames - at, piece.length / 2 - this.offset);
          for (let i = 0; i < take; i++) {
            left[at + i] = piece[2 * (this.offset + i)] / 32768;
            right[at + i] = piece[2 * (this.offset + i) + 1] / 32768;
          }
          at += take;
          this.offset += take;
          this.queued -= take;
          if (this.offset * 2 >= piece.length) { this.queue.shift(); this.offset = 0; }
        }
        if (at < frames) {
          left.fill(0, at);
          right.fill(0, at);
          if (this.counting) this.underruns++;
          this.primed = false;
        }
        this.played += at;
        if (this.played - this.reported >= 512 || at < frames) {
          this.port.postMessage({ played: this.played, underruns: this.underruns });
          this.reported = this.played;
        }
        return true;
      }
    }
    registerProcessor('sirvane-sound', SirvaneSound);
  }

  async function startSound() {
    const context = new AudioContext({ sampleRate: MIXER_RATE_HZ, latencyHint: 'interactive' });
    // A data: URL, which a page from file:// may load as well.
    await context.audioWorklet.addModule('data:text/javascript,' + encodeURIComponent('(' + soundWorklet + ')()'));
    const node = new AudioWorkletNode(context, 'sirvane-sound', { numberOfInputs: 0, outputChannelCount: [2] });
    node.connect(context.destination);
    node.port.onmessage = (event) => {
      state.played = event.data.played;
      state.underruns = event.data.underruns;
      if (run) engine._sirvane_sound_played(run, state.played);
    };
    await Promise.race([context.resume(), new Promise((resolve) => setTimeout(resolve, 1000))]);
    if (context.state !== 'running') throw new Error('the sound did not start');
    engine.onSound = (samples) => node.port.postMessage(samples, [samples.buffer]);
    return node;
  }

  // --- The tap log: offered as a download, and kept in the page's storage.
  function tapLogKey() { return 'sirvane:' + show.script + ':Time.dat'; }

  function offerTapLog(bytes, when) {
    const link = $('taps');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.textContent = 'Download Time.dat (' + when + ')';
    link.hidden = false;
  }

  function tapLogOfRun() {
    const name = engine.FS.readdir(SHOW_FOLDER).find((n) => n.toLowerCase() === 'time.dat');
    return name ? engine.FS.readFile(SHOW_FOLDER + '/' + name) : null;
  }

  function keepTapLog() {
    const bytes = tapLogOfRun();
    if (!bytes) return;
    try { localStorage.setItem(tapLogKey(), JSON.stringify({ when: new Date().toISOString(), data: toBase64(bytes) })); }
    catch (e) { console.warn('Time.dat not kept: ' + e.message); }
    offerTapLog(bytes, 'this run');
  }

  function offerKeptTapLog() {
    try {
      const kept = JSON.parse(localStorage.getItem(tapLogKey()) || 'null');
      if (kept) offerTapLog(fromBase64(kept.data), 'kept from ' + kept.when);
    } catch (e) { /* storage refused: nothing kept */ }
  }

  // --- Playing.
  function onKey(event) {
    if (state.phase === 'waiting') { event.preventDefault(); play(); return; }
    if (event.altKey && event.key === 'Enter') { event.preventDefault(); if (!event.repeat) toggleFullscreen(); return; }
    if (state.phase !== 'playing') return;
    const known = withString(event.key, (at) => engine._sirvane_key(run, at, event.ctrlKey, event.altKey));
    if (known) event.preventDefault();
  }

  async function play() {
    state.phase = 'starting';
    state.startMs = performance.now();
    curtain.hidden = true;
    try {
      sound = await startSound();
      state.sound = true;
    } catch (e) {
      console.warn('no sound: ' + e.message);
    }
    const { scale, ...runOptions } = show.options || {};  // the scale is the page's own
    createRun({ paced: 1, sound: state.sound ? 1 : 0, ...runOptions });
    state.phase = 'playing';
    say(state.sound ? 'Playing' : 'Playing silent (no sound device)');
    drawScreen(true);
    requestAnimationFrame(drawLoop);
    const status = await engine.ccall('sirvane_play', 'number', ['number'], [run], { async: true });
    ended(status);
  }

  function ended(status) {
    state.phase = 'ended';
    state.status = status;
    engine.onSound = null;
    if (sound) sound.port.postMessage('end');  // what is left plays out; no underrun counted after
    drawScreen(true);
    keepTapLog();
    const report = runText('errorReport');
    const messages = runText('stderr');
    if (report) {
      $('report').textContent = report;
      $('report').hidden = false;
      state.error = report;
      const lines = report.split('\n');
      const located = lines.find((line) => line.startsWith('sirvane: ')) || lines[0];
      say('The show stopped on an error: ' + located.replace(/^sirvane: /, ''));
    } else {
      say(status === 0 ? 'The show has ended.' : 'The show ended with status ' + status + '. ' + messages.trim());
    }
  }

  // The test entry: a run unpaced, as the headless host runs it; its screenshots as RGB.
  async function runHeadless(options) {
    await ready;
    createRun(options);
    const status = engine._sirvane_play(run);
    const shots = [];
    for (let i = 0; i < engine._sirvane_screenshot_count(run); i++) {
      const width = engine._sirvane_screenshot_width(run, i), height = engine._sirvane_screenshot_height(run, i);
      const at = engine._sirvane_screenshot_rgb(run, i);
      shots.push({ width, height, rgb: toBase64(new Uint8Array(engine.HEAPU8.buffer, at, width * height * 3)) });
    }
    const tapLog = tapLogOfRun();
    const result = { status, shots, tapLog: tapLog ? toBase64(tapLog) : null };
    for (const name of Object.keys(RUN_TEXTS)) result[name] = runText(name);
    engine._sirvane_destroy(run);
    run = 0;
    return result;
  }

  // The screen the page shows now, one pixel per pixel, as RGB.
  function screenNow() {
    const data = frame.getContext('2d').getImageData(0, 0, frame.width, frame.height).data;
    const rgb = new Uint8Array(frame.width * frame.height * 3);
    for (let i = 0, j = 0; i < data.length; i += 4, j += 3) rgb.set(data.subarray(i, i + 3), j);
    return { width: frame.width, height: frame.height, rgb: toBase64(rgb) };
  }

  const ready = (async () => {
    [engine, show] = await Promise.all([loadEngine(), loadShow()]);
    document.title = (show.title || show.script) + ' - Sirvane';
    offerKeptTapLog();
  })();

  ready.then(() => {
    state.phase = 'waiting';
    state.readyMs = performance.now();
    curtain.textContent = 'Click or press a key to start';
    say('Ready: click or press a key to start');
    curtain.addEventListener('click', () => { if (state.phase === 'waiting') play(); });
  }, (error) => {
    state.phase = 'failed';
    state.error = String(error.message || error);
    curtain.textContent = 'The show could not be loaded';
    say('The show could not be loaded: ' + state.error);
  });

  document.addEventListener('keydown', onKey);
  $('fullscreen').addEventListener('click', toggleFullscreen);
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
  layout();

  window.sirvanePage = { ready, state, runHeadless, screenNow };
})();
