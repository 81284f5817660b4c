// The page around the program: runs it in step with the clock, shows its
// screen on the canvas, passes the keyboard on, plays its sound through Web
// Audio and offers the printer's paper as a file; with record=on in the
// address it keeps the session record in the page's storage and offers it as
// a file too.
'use strict';
(function () {
  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const note = document.getElementById('note');
  const message = document.getElementById('message');
  const buttons = {
    full: document.getElementById('full'),
    disk: document.getElementById('disk'),
    print: document.getElementById('print'),
    record: document.getElementById('record'),
    sound: document.getElementById('sound'),
  };
  const SLICE_MS = 4;       // the machine runs in slices this short
  const MOST_MS = 100;      // longer gaps (a hidden tab) are not made up
  const LEAD_S = 0.008;     // sound is queued this far ahead ...
  const MOST_LEAD_S = 0.02; // ... and never further

  let zot = null;
  let timerHz = 1193182;
  let last = 0;
  let remainder = 0;
  let ended = false;
  let audio = null;
  let audioTime = 0;
  let muted = false;
  let played = 0;  // samples handed to Web Audio
  let printed = 0;
  let recording = false;  // record=on: the session record is kept
  let recorded = -1;
  const RECORD_FILE = '/record.rec';
  const RECORD_KEY = 'tallywise-record';  // where the page's storage keeps it
  let shownDisk = -1;
  let taking = false;  // whether keys go to the program yet
  const screen = document.createElement('canvas');
  screen.width = 320;
  screen.height = 200;
  const screenContext = screen.getContext('2d');
  const image = screenContext.createImageData(320, 200);
  const context = canvas.getContext('2d');

  function show(text) {
    message.textContent = text;
    message.style.display = text ? 'block' : 'none';
  }

  // The launcher's options from the address: ?machine=pcjr&floppies=2&disk=A:/disk,/disk
  function options() {
    const query = new URLSearchParams(location.search);
    const words = [];
    if (query.get('machine')) words.push('--machine', query.get('machine'));
    if (query.get('floppies')) words.push('--floppies', query.get('floppies'));
    for (const disk of query.getAll('disk')) words.push('--disk', disk.replace(':', '='));
    recording = query.get('record') === 'on';
    if (recording) words.push('--record', RECORD_FILE);
    muted = query.get('sound') === 'off';
    return words.join('\n');
  }

  function withString(text, use) {
    const size = zot.lengthBytesUTF8(text) + 1;
    const where = zot._malloc(size);
    zot.stringToUTF8(text, where, size);
    try {
      return use(where);
    } finally {
      zot._free(where);
    }
  }

  function text(pointer) {
    return zot.UTF8ToString(pointer);
  }

  // One slice: time moves on by the clock, then sound, console and buttons.
  function step() {
    if (ended) return;
    const now = performance.now();
    const ms = Math.min(now - last, MOST_MS);
    last = now;
    const clocks = ms * timerHz / 1000 + remainder;
    remainder = clocks % 1;
    zot._zw_run(Math.floor(clocks));
    afterRun();
  }

  function afterRun() {
    const out = text(zot._zw_console());
    if (out) console.log(out);
    playSound();
    updateButtons();
    const error = text(zot._zw_error());
    if (error || !zot._zw_running()) {
      ended = true;
      draw();
      show(error || 'The program has ended. Reload the page to start it again.');
      note.textContent = 'Ended';
    }
  }

  // Draws the screen where it changed since the last drawing, or the canvas
  // changed its size: a page at rest draws nothing.
  function draw() {
    // Crisp: a whole multiple of the screen at least as tall as shown, which
    // the browser then fits to the 4:3 box.
    const height = canvas.clientHeight * (window.devicePixelRatio || 1);
    const scale = Math.max(1, Math.min(8, Math.ceil(height / 200)));
    const resized = canvas.width !== 320 * scale;
    if (!resized && !zot._zw_frame_new()) return;
    const pixels = zot._zw_frame();
    image.data.set(zot.HEAPU8.subarray(pixels, pixels + 320 * 200 * 4));
    screenContext.putImageData(image, 0, 0);
    if (resized) {
      canvas.width = 320 * scale;
      canvas.height = 200 * scale;
    }
    context.imageSmoothingEnabled = false;
    context.drawImage(screen, 0, 0, canvas.width, canvas.height);
  }

  function frame() {
    if (!zot) return;
    draw();
    if (!ended) requestAnimationFrame(frame);
  }

  // Sound starts with the first key, as browsers allow it only then.
  function startSound() {
    if (audio || muted) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context({ latencyHint: 'interactive', sampleRate: zot._zw_rate() });
    audioTime = 0;
    zot._zw_sound(1);
    buttons.sound.textContent = 'Sound: on';
  }

  function stopSound() {
    if (!audio) return;
    zot._zw_sound(0);
    audio.close();
    audio = null;
    buttons.sound.textContent = 'Sound: off';
  }

  function playSound() {
    if (!audio) return;
    const count = zot._zw_sound_count();
    if (count === 0) return;
    const start = zot._zw_sound_data() >> 1;
    const samples = zot.HEAP16.subarray(start, start + count);
    const now = audio.currentTime;
    if (audioTime < now) audioTime = now + LEAD_S;  // ran dry: a short cushion
    if (audioTime - now <= MOST_LEAD_S) {           // else late: dropped
      const buffer = audio.createBuffer(1, count, zot._zw_rate());
      const channel = buffer.getChannelData(0);
      for (let i = 0; i < count; ++i) channel[i] = samples[i] / 32768;
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      source.start(audioTime);
      audioTime += count / zot._zw_rate();
      played += count;
    }
    zot._zw_sound_take();
  }

  function updateButtons() {
    const state = zot._zw_disk_state();
    if (state !== shownDisk) {
      shownDisk = state;
      const disk = state >> 8;
      const count = state & 255;
      buttons.disk.hidden = count === 0;
      note.textContent = count === 0 ? 'Ready' :
        disk === 0 ? 'Drive A: empty' : 'Disk ' + disk + ' of ' + count + ' in drive A:';
    }
    const size = zot._zw_printer_size();
    if (size !== printed) {
      printed = size;
      buttons.print.disabled = size === 0;
    }
    if (recording) {
      const length = zot._zw_record_size();
      if (length !== recorded) {
        recorded = length;
        buttons.record.hidden = false;
        buttons.record.disabled = length === 0;
        // Each new line goes to the page's storage at once.
        try {
          localStorage.setItem(RECORD_KEY, recordText());
        } catch (error) {
          note.textContent = 'The record cannot be kept in this browser';
        }
      }
    }
  }

  function recordText() {
    const length = zot._zw_record_size();
    const start = zot._zw_record_data();
    return new TextDecoder('latin1').decode(zot.HEAPU8.slice(start, start + length));
  }

  // What the page kept from earlier sessions goes back before the program starts.
  function keepRecord() {
    let kept = '';
    try {
      kept = localStorage.getItem(RECORD_KEY) || '';
    } catch (error) {
      kept = '';
    }
    withString(kept, (text) => zot._zw_record_keep(text));
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
    canvas.focus();
  }

  function nextDisk() {
    if (!zot || ended) return;
    zot._zw_next_disk();
    updateButtons();
    canvas.focus();
  }

  function saveRecord() {
    const blob = new Blob([recordText()], { type: 'text/tab-separated-values' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = 'session.rec';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    canvas.focus();
  }

  function savePrintout() {
    const size = zot._zw_printer_size();
    const start = zot._zw_printer_data();
    const blob = new Blob([zot.HEAPU8.slice(start, start + size)], { type: 'text/plain' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = 'printout.txt';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    canvas.focus();
  }

  // Keys the page itself takes; the rest go to the PC, and the browser does
  // nothing with those (F1 help, F5 reload, Backspace, arrows scrolling).
  function keyDown(event) {
    if (!zot || ended || !taking) return;
    if (message.style.display === 'block') show('');
    if (event.code === 'Enter' && event.altKey) {
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
      return;
    }
    if (event.code === 'F12') {
      event.preventDefault();
      if (!event.repeat) nextDisk();
      return;
    }
    if (event.code === 'Pause' && event.ctrlKey) {
      event.preventDefault();
      zot._zw_break();
      step();
      return;
    }
    const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) |
                      (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0) |
                      (event.getModifierState && event.getModifierState('CapsLock') ? 16 : 0);
    // The character comes from event.key, as the keyboard's layout types it.
    const pressed = withString(event.code, (code) =>
      withString(event.key || '', (key) => zot._zw_key(code, key, modifiers)));
    if (pressed || /^F([1-9]|1[01])$/.test(event.code) || event.code === 'Tab') {
      event.preventDefault();
    }
    if (pressed) {
      startSound();
      step();
    }
  }

  function failed(error) {
    show('The program could not be loaded: ' + error);
    note.textContent = 'Failed';
  }

  buttons.full.addEventListener('click', toggleFullScreen);
  buttons.disk.addEventListener('click', nextDisk);
  buttons.print.addEventListener('click', savePrintout);
  buttons.record.addEventListener('click', saveRecord);
  buttons.sound.addEventListener('click', () => {
    if (audio) { stopSound(); muted = true; } else { muted = false; startSound(); }
    canvas.focus();
  });
  window.addEventListener('keydown', keyDown);
  canvas.addEventListener('mousedown', () => canvas.focus());

  if (typeof createTallywise !== 'function') {
    failed('tallywise.js is missing');
    return;
  }
  // The page has its module compiling since its start (window.zotModule,
  // fetched or read from inside the single file) and takes its lessons once
  // the program runs (window.zotLessons).
  const settings = { print: (t) => console.log(t), printErr: (t) => console.warn(t) };
  if (window.zotModule) {
    settings.instantiateWasm = (imports, receive) => {
      window.zotModule.then((compiled) => WebAssembly.instantiate(compiled, imports)
                                            .then((instance) => receive(instance, compiled)))
        .catch(failed);
      return {};
    };
  }

  // The lessons (and the pictures and tunes the title does not need) into the
  // data directory; until they are in, keys wait (the title needs none of
  // them).
  function addLessons(bytes) {
    const where = zot._malloc(bytes.byteLength);
    zot.HEAPU8.set(new Uint8Array(bytes), where);
    const added = zot._zw_add_files(where, bytes.byteLength);
    zot._free(where);
    if (added < 0) throw new Error('the lesson files are damaged');
  }

  // From now on the page's own handler takes the keys, after those typed
  // while the program and its lessons loaded.
  function takeKeys() {
    taking = true;
    if (window.zotEarlyKey) window.removeEventListener('keydown', window.zotEarlyKey);
    for (const early of window.zotEarlyKeys || []) keyDown(early);
    window.zotEarlyKeys = [];
  }

  const loaded = performance.now();
  // The program's script starts once the module is compiled: until then the
  // page's thread stays free to take the module's bytes as they arrive.
  const compiledFirst = window.zotModule ? window.zotModule.catch(() => {}) : Promise.resolve();
  compiledFirst.then(() => createTallywise(settings))
    .then((module) => {
      zot = module;
      const compiled = performance.now();
      timerHz = zot._zw_timer_hz();
      const args = options();
      if (recording) keepRecord();
      withString(args, (words) => zot._zw_start(words));
      last = performance.now();
      afterRun();
      if (ended) return;
      // The program waits at its title for a key: the page is ready. What
      // the page shows, for checks and for a look from the console.
      window.tallywise = {
        ready: performance.now(),
        // When the page's script ran and the WebAssembly was ready.
        loaded,
        compiled,
        screenText: () => text(zot._zw_screen_text()),
        record: () => (recording ? recordText() : null),
        played: () => played,
        // Web Audio's own latency (seconds), before what the page queues.
        audioLatency: () => audio ? [audio.baseLatency || 0, audio.outputLatency || 0] : null,
        frame: () => {
          const pixels = zot._zw_frame();
          return zot.HEAPU8.slice(pixels, pixels + 320 * 200 * 4);
        },
      };
      canvas.focus();
      if (window.zotLessons) {
        window.zotLessons().then(addLessons).catch((error) => {
          console.warn('lessons: ' + error.message);
          show('The lessons could not be loaded (' + error.message + '): reload the page to ' +
               'try again.');
        }).then(takeKeys);
      } else {
        takeKeys();
      }
      draw();
      setInterval(step, SLICE_MS);
      requestAnimationFrame(frame);
    }, failed);
})();
