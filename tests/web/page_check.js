// The page in headless Chromium: serves the site on 127.0.0.1, loads it,
// types a name, goes on to the main menu, takes a screenshot and checks its
// pixels against the program's own screen, solves and prints an equation in
// the calculator with the function keys, and answers the introduction's
// first request after a hint; that last load keeps a session record
// (record=on), which "Save record" downloads and zot-report reads. Driven
// over Chromium's
// DevTools protocol with node's WebSocket (or a pipe); needs nothing else.
// Usage: node [--experimental-websocket] page_check.js SITE_DIR [PAGE] [SHOT.png]
// zot-report is build/zot-report, or the program that ZOT_REPORT names.
// PAGE is a file of the site (default index.html) or a whole address, such
// as file:///.../index.html for the single file opened from disk.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { spawn, spawnSync } = require('child_process');
const { serve } = require('../../frontends/web/serve.js');

const site = path.resolve(process.argv[2] || 'build-web/site');
const pageName = process.argv[3] || 'index.html';
const shotFile = process.argv[4] || '';
const LIMIT_MS = 60000;

function fail(text) {
  console.error('page check: ' + text);
  process.exitCode = 1;
  throw new Error(text);
}

// Node's WebSocket (node 22 on; node 20 with --experimental-websocket). An
// older node talks to Chromium over a pipe instead.
const haveWebSocket = typeof WebSocket === 'function';

// Starts Chromium; resolves with it and, with a WebSocket, its DevTools
// address.
function startChromium(profile) {
  const browser = spawn(process.env.CHROMIUM || 'chromium', [
    '--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run', '--mute-audio',
    haveWebSocket ? '--remote-debugging-port=0' : '--remote-debugging-pipe',
    '--remote-debugging-address=127.0.0.1',
    '--user-data-dir=' + profile, '--window-size=1024,768', 'about:blank',
  ], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
  return new Promise((resolve, reject) => {
    let seen = '';
    if (!haveWebSocket) resolve({ browser, address: '' });
    browser.stderr.on('data', (chunk) => {
      seen += chunk;
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(seen);
      if (found) resolve({ browser, address: found[1] });
    });
    browser.on('exit', (code) => reject(new Error('chromium ended (' + code + '): ' + seen)));
  });
}

// A DevTools connection over the WebSocket at address, or over Chromium's
// pipe (file descriptors 3 and 4, messages ended by NUL):
// send(method, params, session) resolves with the result.
function connect(browser, address) {
  let next = 1;
  const waiting = new Map();
  const problems = [];  // what the page threw or logged as errors
  const receive = (text) => {
    const reply = JSON.parse(text);
    if (reply.method === 'Runtime.exceptionThrown') {
      const details = reply.params.exceptionDetails;
      problems.push((details.exception && details.exception.description) || details.text);
    } else if (reply.method === 'Runtime.consoleAPICalled' && reply.params.type === 'error') {
      problems.push(reply.params.args.map((a) => a.value || a.description).join(' '));
    }
    if (reply.id && waiting.has(reply.id)) {
      const { resolve, reject } = waiting.get(reply.id);
      waiting.delete(reply.id);
      if (reply.error) reject(new Error(reply.error.message));
      else resolve(reply.result);
    }
  };
  let write = null;
  let close = null;
  const opened = new Promise((resolve, reject) => {
    if (address) {
      const socket = new WebSocket(address);
      socket.addEventListener('message', (event) => receive(event.data));
      socket.addEventListener('open', resolve);
      socket.addEventListener('error', () => reject(new Error('no DevTools connection')));
      write = (text) => socket.send(text);
      close = () => socket.close();
    } else {
      let pending = '';
      browser.stdio[4].on('data', (chunk) => {
        pending += chunk.toString('utf8');
        for (let end; (end = pending.indexOf('\0')) >= 0; pending = pending.slice(end + 1)) {
          receive(pending.slice(0, end));
        }
      });
      write = (text) => browser.stdio[3].write(text + '\0');
      close = () => browser.stdio[3].end();
      resolve();
    }
  });
  const send = (method, params = {}, sessionId) => new Promise((resolve, reject) => {
    const id = next++;
    waiting.set(id, { resolve, reject });
    write(JSON.stringify(sessionId ? { id, method, params, sessionId } : { id, method, params }));
  });
  return opened.then(() => ({ send, problems, close }));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A minimal PNG reader for Chromium's screenshots: 8-bit RGB or RGBA, not
// interlaced. Returns { width, height, channels, pixels }.
function readPng(data) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const parts = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at);
    const type = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) fail('unexpected PNG form');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) fail('unexpected PNG colour type ' + body[9]);
    } else if (type === 'IDAT') {
      parts.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(parts));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = value & 255;
    }
  }
  return { width, height, channels, pixels };
}

async function main() {
  const server = await serve(site, 0);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zot-chromium-'));
  const { browser, address } = await startChromium(profile);
  const timer = setTimeout(() => { console.error('page check: timed out'); process.exit(1); }, LIMIT_MS);
  try {
    const devtools = await connect(browser, address);
    const { targetId } = await devtools.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await devtools.send('Target.attachToTarget', { targetId, flatten: true });
    const send = (method, params) => devtools.send(method, params, sessionId);
    const evaluate = async (expression) => {
      const reply = await send('Runtime.evaluate', { expression, returnByValue: true });
      if (reply.exceptionDetails) fail('in the page: ' + reply.exceptionDetails.text);
      return reply.result.value;
    };
    const waitFor = async (expression, what) => {
      for (let i = 0; i < 400; ++i) {
        const value = await evaluate(expression);
        if (value) return value;
        await sleep(25);
      }
      const said = await evaluate('document.getElementById("message").textContent');
      fail('the page never showed ' + what + (said ? ' (it said: ' + said + ')' : '') +
           (devtools.problems.length ? '; it reported:\n' + devtools.problems.slice(0, 3).join('\n') : ''));
    };
    await send('Runtime.enable');
    const url = pageName.includes('://') ? pageName
                                         : 'http://127.0.0.1:' + server.address().port + '/' + pageName;
    // How soon the program waits at its title, from the document's start:
    // five first visits, each in a browser context of its own (an empty
    // cache and a fresh page process, as for a student who never came
    // before), then five loads with everything cached; the medians are the
    // figures. The first load of this page also starts its page process.
    const prepared = new Set();
    const loadOnce = async (inSession) => {
      const run = (method, params) => devtools.send(method, params, inSession);
      const value = async (expression) => {
        const reply = await run('Runtime.evaluate', { expression, returnByValue: true });
        if (reply.exceptionDetails) fail('in the page: ' + reply.exceptionDetails.text);
        return reply.result.value;
      };
      if (!prepared.has(inSession)) {
        // When the new document could first run a script, before the
        // page's own: what comes before it is the browser's.
        prepared.add(inSession);
        await run('Page.enable');
        await run('Page.addScriptToEvaluateOnNewDocument',
                  { source: 'window.zotDocumentStart = performance.now();' });
      }
      await run('Page.navigate', { url });
      let ready = 0;
      for (let i = 0; i < 400 && !ready; ++i) {
        ready = await value('window.tallywise && window.tallywise.ready');
        if (!ready) await sleep(25);
      }
      if (!ready) fail('the page never showed its title');
      const times = await value('[window.tallywise.loaded, window.tallywise.compiled, window.zotDocumentStart]');
      return { title: ready - times[2], script: times[0] - times[2], compiled: times[1] - times[2] };
    };
    const firstVisit = async () => {
      const { browserContextId } = await devtools.send('Target.createBrowserContext');
      const created = await devtools.send('Target.createTarget', { url: 'about:blank', browserContextId });
      const attached = await devtools.send('Target.attachToTarget',
                                           { targetId: created.targetId, flatten: true });
      try {
        return await loadOnce(attached.sessionId);
      } finally {
        await devtools.send('Target.disposeBrowserContext', { browserContextId });
      }
    };
    const median = (values) => values.slice().sort((a, b) => a - b)[values.length >> 1];
    await loadOnce(sessionId);
    // The first visits are timed with nothing else running: the page just
    // loaded (which would go on playing its title) leaves for a blank one
    // meanwhile, and is loaded again from the cache after them.
    await devtools.send('Page.navigate', { url: 'about:blank' }, sessionId);
    const goals = { first: 100, cached: 50 };
    for (const kind of ['first', 'cached']) {
      const loads = [];
      for (let i = 0; i < 5; ++i) loads.push(kind === 'first' ? await firstVisit() : await loadOnce(sessionId));
      const ms = (key) => median(loads.map((l) => l[key])).toFixed(0);
      console.log(pageName + ', ' + kind + ' loads: the program at its title ' + ms('title') +
                  ' ms after the document\'s start (median of five: ' +
                  loads.map((l) => l.title.toFixed(0)).join(', ') + '; its script ran at ' +
                  ms('script') + ' ms, WebAssembly ready at ' + ms('compiled') + ' ms); goal ' +
                  goals[kind] + ' ms');
    }

    // Keys as a keyboard types them: a name, then Enter.
    const key = async (code, keyName, text, keyCode) => {
      const common = { code, key: keyName, windowsVirtualKeyCode: keyCode };
      await send('Input.dispatchKeyEvent', { type: 'keyDown', text, ...common });
      await send('Input.dispatchKeyEvent', { type: 'keyUp', ...common });
    };
    // Loaded once more, with the first key typed as soon as the page can
    // take it: the program must get it even if it was still loading. This
    // time the page keeps a session record.
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'zot-downloads-'));
    await devtools.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await send('Page.navigate', { url: url + (url.includes('?') ? '&' : '?') + 'record=on' });
    await waitFor('Array.isArray(window.zotEarlyKeys)', 'the page taking keys');
    const early = await evaluate('!window.tallywise');
    await key('Space', ' ', ' ', 32);
    await waitFor('window.tallywise && window.tallywise.screenText().includes("Please type your name")',
                  'the name entry');
    console.log('a key typed ' + (early ? 'while the program loaded' : 'at once') +
                ' reached the program');
    // The name typed on a German keyboard: Z sits where a US keyboard has Y.
    for (const [code, c] of [['KeyY', 'z'], ['KeyO', 'o'], ['KeyE', 'e']])
      await key(code, c, c, c.toUpperCase().charCodeAt(0));
    await key('Enter', 'Enter', '\r', 13);
    await waitFor('window.tallywise.screenText().includes("What would you like to do?")', 'the main menu');
    const screenText = await evaluate('window.tallywise.screenText()');
    if (!screenText.includes('Hello, Zoe')) fail('the menu does not greet Zoe:\n' + screenText);
    console.log('a name typed with a German layout reached the program as typed');
    await sleep(100);  // a frame drawn since

    const shot = await send('Page.captureScreenshot', { format: 'png' });
    const png = Buffer.from(shot.data, 'base64');
    if (shotFile) fs.writeFileSync(shotFile, png);
    const image = readPng(png);
    const box = await evaluate(`(() => { const r = document.getElementById('screen').getBoundingClientRect();
      const d = window.devicePixelRatio || 1; return [r.left * d, r.top * d, r.width * d, r.height * d]; })()`);
    const expected = Buffer.from(await evaluate('Array.from(window.tallywise.frame())'));
    // Each screen pixel's colour at the middle of where it is shown.
    let same = 0, colours = new Set();
    for (let y = 0; y < 200; ++y) {
      for (let x = 0; x < 320; ++x) {
        const sx = Math.floor(box[0] + (x + 0.5) * box[2] / 320);
        const sy = Math.floor(box[1] + (y + 0.5) * box[3] / 200);
        const at = (sy * image.width + sx) * image.channels;
        const want = (y * 320 + x) * 4;
        let close = true;
        for (let c = 0; c < 3; ++c) {
          if (Math.abs(image.pixels[at + c] - expected[want + c]) > 24) close = false;
        }
        if (close) ++same;
        colours.add(expected[want] << 16 | expected[want + 1] << 8 | expected[want + 2]);
      }
    }
    const share = same / (320 * 200);
    console.log('screenshot ' + image.width + ' x ' + image.height + ', screen shown at ' +
                box.map((v) => v.toFixed(0)).join(',') + ': ' + (share * 100).toFixed(2) +
                '% of the screen pixels as the program drew them, ' + colours.size + ' colours');
    if (colours.size < 2) fail('the screen is of one colour');
    if (share < 0.98) fail('the screenshot does not show the program\'s screen');
    if (Math.abs(box[2] / box[3] - 4 / 3) > 0.01) fail('the screen is not shown at 4:3');
    // The program plays music from its title on; sound started with the first key.
    const played = await evaluate('window.tallywise.played()');
    const latency = await evaluate('window.tallywise.audioLatency()');
    console.log('sound: ' + played + ' samples handed to Web Audio, queued 8 to 20 ms ahead' +
                (latency ? '; the audio context adds ' + (latency[0] * 1000).toFixed(1) +
                           ' ms (base) + ' + (latency[1] * 1000).toFixed(1) + ' ms (output)' : ''));
    if (played === 0) fail('no sound reached Web Audio');
    if (devtools.problems.length > 0) fail('the page reported errors:\n' + devtools.problems.join('\n'));

    // Keyboard alone on to the calculator: Solve Your Own, an equation, F3
    // opens the calculator, F2 solves, F6 prints; the function keys must
    // reach the program, and the printout the page's button.
    const fkey = (n) => key('F' + n, 'F' + n, undefined, 111 + n);
    await key('ArrowDown', 'ArrowDown', undefined, 40);
    await key('ArrowDown', 'ArrowDown', undefined, 40);
    await key('Enter', 'Enter', '\r', 13);
    await sleep(300);
    // German again: "=" is Shift with the 0 key.
    for (const c of '2x=10') {
      if (c === '=') {
        await send('Input.dispatchKeyEvent', { type: 'keyDown', code: 'Digit0', key: '=', text: '=',
                                               modifiers: 8, windowsVirtualKeyCode: 48 });
        await send('Input.dispatchKeyEvent', { type: 'keyUp', code: 'Digit0', key: '=',
                                               modifiers: 8, windowsVirtualKeyCode: 48 });
        continue;
      }
      const code = /\d/.test(c) ? 'Digit' + c : 'Key' + c.toUpperCase();
      await key(code, c, c, c.toUpperCase().charCodeAt(0));
    }
    await fkey(3);
    await waitFor('window.tallywise.screenText().includes("C A L C U L A T O R")', 'the calculator');
    await fkey(2);
    await waitFor('window.tallywise.screenText().includes("x=5")', 'the solution x=5');
    await fkey(6);
    await waitFor('!document.getElementById("print").disabled', 'a printout to save');
    console.log('calculator: 2x=10 solved as x=5 and printed, from the keyboard');

    // A lesson from the embedded data: back to the main menu, the
    // introduction, a hint with F1 and an answer the lesson accepts.
    const screenHas = (words) => `window.tallywise.screenText().includes(${JSON.stringify(words)})`;
    const type = async (word) => {
      for (const c of word) await key('Key' + c.toUpperCase(), c, c, c.toUpperCase().charCodeAt(0));
    };
    await key('Escape', 'Escape', undefined, 27);
    await sleep(200);
    await key('Escape', 'Escape', undefined, 27);
    await waitFor(screenHas('What would you like to do?'), 'the main menu again');
    await key('ArrowUp', 'ArrowUp', undefined, 38);
    await key('ArrowUp', 'ArrowUp', undefined, 38);
    await key('Enter', 'Enter', '\r', 13);
    await waitFor(screenHas('Welcome!'), 'the introduction');
    for (let i = 0; i < 12 && !(await evaluate(screenHas('TRY:'))); ++i) {
      await key('Space', ' ', ' ', 32);
      await sleep(250);
    }
    await waitFor(screenHas('TRY:'), 'the introduction\'s first request');
    await fkey(1);
    await waitFor(screenHas('F1 shows hints'), 'a hint after F1');
    await key('Space', ' ', ' ', 32);
    await sleep(200);
    await type('GO');
    await key('Enter', 'Enter', '\r', 13);
    await waitFor(screenHas(', Zoe.'), 'praise for the answer');
    if (await evaluate(screenHas('not right'))) fail('the lesson refused GO');
    await key('Space', ' ', ' ', 32);
    await waitFor(screenHas('FIX:'), 'the lesson going on');
    console.log('lesson: the introduction gave a hint on F1 and accepted an answer, from the keyboard');

    // The session record: kept in the page's storage as it grows, saved with
    // the button, and read by zot-report.
    await waitFor(`!document.getElementById('record').hidden &&
                   !document.getElementById('record').disabled`, 'a record to save');
    const stored = await evaluate(`localStorage.getItem('tallywise-record')`);
    if (!stored || !/\tanswer\tTRY\t1\tgo\tright\t/i.test(stored)) {
      fail('the page\'s storage does not hold the answer:\n' + stored);
    }
    await evaluate(`document.getElementById('record').click()`);
    const saved = path.join(downloads, 'session.rec');
    for (let i = 0; i < 200 && !fs.existsSync(saved); ++i) await sleep(25);
    if (!fs.existsSync(saved)) fail('"Save record" saved no file');
    const report = spawnSync(process.env.ZOT_REPORT || 'build/zot-report', [saved], { encoding: 'utf8' });
    if (report.error) fail('zot-report could not run: ' + report.error.message);
    if (report.status !== 0 || !report.stdout.includes('Zoe: ') ||
        !report.stdout.includes('hints: 1')) {
      fail('zot-report on the saved record (status ' + report.status + '):\n' + report.stdout +
           report.stderr);
    }
    console.log('record: kept in the page\'s storage, saved (' + fs.statSync(saved).size +
                ' bytes) and read by zot-report: ' +
                report.stdout.split('\n').find((line) => line.includes('right the first time')).trim());
    fs.rmSync(downloads, { recursive: true, force: true });
    devtools.close();
    console.log('page check passed');
  } finally {
    clearTimeout(timer);
    server.close();
    // The browser and its helper processes, which share its process group.
    await new Promise((resolve) => {
      browser.on('exit', resolve);
      try {
        process.kill(-browser.pid, 'SIGTERM');
      } catch (error) {
        browser.kill();
      }
    });
    // The browser's helper processes may still be leaving files behind.
    try {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 30, retryDelay: 100 });
    } catch (error) {
      console.warn('page check: ' + profile + ' left behind: ' + error.message);
    }
  }
}

main().catch((error) => {
  console.error('page check: ' + error.message);
  process.exit(1);
});
