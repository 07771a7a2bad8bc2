// What the browser test and the budget report share: the static server for
// the build folder, headless Chromium through playwright-core, the program's
// own progress (its key waits), the canvas against a headless shot, and the
// scripted runs on the headless host that give the reference shots.
'use strict';

const {spawn, spawnSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const webDir = process.env.TALMO2_WEB_DIR;
const replay = process.env.TALMO2_REPLAY;
const chromiumPath = process.env.TALMO2_CHROMIUM;

// Bounds of the single steps; none may hang the run.
const STEP_MS = 15000;
const START_MS = 30000;

async function bounded(promise, ms, what) {
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no result within ${ms} ms`)), ms);
  });
  try {
    return await Promise.race([promise, limit]);
  } finally {
    clearTimeout(timer);
  }
}

// The page's own static server (platform/web/serve.py, as ./web.sh runs it)
// on a free port of 127.0.0.1.
const serveScript = path.join(__dirname, '../../platform/web/serve.py');
async function startServer() {
  const server = spawn('python3', ['-u', serveScript, webDir, '0'], {stdio: ['ignore', 'pipe', 'pipe']});
  // Its log of requests is read away, so that it never fills the pipe.
  server.stderr.on('data', () => {});
  const port = await bounded(new Promise((resolve, reject) => {
    let seen = '';
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const m = /port (\d+)/.exec(seen);
      if (m) resolve(Number(m[1]));
    });
    server.on('exit', (code) => reject(new Error(`the static server ended with ${code}`)));
  }), STEP_MS, 'starting the static server');
  // The server goes with this process, also when a time bound ends it.
  const stop = () => server.kill();
  process.on('exit', stop);
  process.once('SIGTERM', () => process.exit(143));
  process.once('SIGINT', () => process.exit(130));
  return {url: `http://127.0.0.1:${port}`, stop};
}

async function launchBrowser() {
  const {chromium} = require('playwright-core');
  const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  return bounded(chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    // Chromium's own sandbox stays on, except for root, where it cannot start.
    chromiumSandbox: !isRoot,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
    timeout: START_MS,
  }), START_MS, 'starting Chromium');
}

// A page of its own profile (empty browser storage), with the program's
// clock fixed at noon as on the headless host (or at `clock`, "HH:MM:SS"),
// so that the same keys give the same screens. (The fixed clock also
// coarsens `performance` to whole milliseconds: measurements open their
// pages with `fixedClock` false.) `context` adds options of the browser's
// context: a phone's viewport and touch, say.
async function openPage(browser, {initScript, fixedClock = true, clock = '12:00:00', context: options = {}} = {}) {
  const context = await browser.newContext({acceptDownloads: true, ...options});
  const page = await context.newPage();
  page.setDefaultTimeout(STEP_MS);
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  const [hours, minutes, seconds] = clock.split(':').map(Number);
  if (fixedClock) await page.clock.setFixedTime(new Date(2024, 8, 2, hours, minutes, seconds));
  if (initScript) await page.addInitScript(initScript);
  page.problems = problems;
  return {context, page};
}

function keyWaits(page) {
  return page.evaluate(() => (window.Module && Module.talmoStats ? Module.talmoStats.keyWaits : 0));
}

// Waits until the program waits for its `count`-th key.
async function untilKeyWait(page, count, ms = STEP_MS) {
  await page.waitForFunction((n) => window.Module && Module.talmoStats && Module.talmoStats.keyWaits >= n,
                             count, {timeout: ms, polling: 20});
}

// Keys of a replay script as the browser types them.
const KEY_NAMES = {
  Enter: 'Enter', Esc: 'Escape', Tab: 'Tab', Backspace: 'Backspace', Delete: 'Delete', Home: 'Home',
  End: 'End', Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown',
  'Ctrl-Enter': 'Control+Enter', 'Ctrl-C': 'Control+c', 'Ctrl-Break': 'Control+Pause',
};
for (let n = 1; n <= 10; ++n) {
  KEY_NAMES[`F${n}`] = `F${n}`;
  KEY_NAMES[`Ctrl-F${n}`] = `Control+F${n}`;
}

// The steps of a replay script: {press} for a key name, {type} for a text.
function parseScript(text) {
  const steps = [];
  const token = /"((?:[^"\\]|\\.)*)"|(\S+)/g;
  for (const line of text.split('\n')) {
    const code = line.replace(/#.*$/, '');
    let m;
    while ((m = token.exec(code))) {
      if (m[1] !== undefined) {
        steps.push({type: m[1].replace(/\\(.)/g, '$1')});
      } else if (KEY_NAMES[m[2]]) {
        steps.push({press: KEY_NAMES[m[2]]});
      } else {
        throw new Error(`key ${m[2]} cannot be typed in the browser test`);
      }
    }
  }
  return steps;
}

// A character of another layout (Cyrillic, say) as that layout's keyboard
// sends it: a key event whose `key` is the character.
async function typeCharacter(page, character) {
  await page.evaluate((key) => {
    const target = document.activeElement || document.body;
    target.dispatchEvent(new KeyboardEvent('keydown', {key, bubbles: true, cancelable: true}));
  }, character);
}

// Types the steps, each once the program waits for it; a text waits for a
// key wait per character. Calls `atWait(count)` at every key wait reached.
async function runSteps(page, steps, atWait) {
  let count = await keyWaits(page);
  for (const step of steps) {
    const keys = step.type !== undefined ? [...step.type] : [step.press];
    for (const key of keys) {
      if (step.type === undefined) await page.keyboard.press(key);
      else if (/^[ -~]$/.test(key)) await page.keyboard.type(key);
      else await typeCharacter(page, key);
      ++count;
      await untilKeyWait(page, count);
      if (atWait) await atWait(count);
    }
  }
  return count;
}

// The program on the headless host in `dir` (made when missing), with the
// given files in it: its shots, its log lines and its exit status.
function headlessRun(script, {dir, args = [], files = {}} = {}) {
  dir = dir || fs.mkdtempSync(path.join(os.tmpdir(), 'talmo2-web-'));
  fs.mkdirSync(dir, {recursive: true});
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), bytes);
  fs.writeFileSync(path.join(dir, 'run.script'), script);
  const result = spawnSync(replay, [...args, '--shots', 'shots', '--log', 'run.log', 'run.script'],
                           {cwd: dir, timeout: 60000});
  if (result.error) throw result.error;
  const log = fs.readFileSync(path.join(dir, 'run.log'), 'utf8').split('\n');
  const shot = (n) => fs.readFileSync(path.join(dir, 'shots', String(n).padStart(4, '0') + '.png'));
  const shots = fs.readdirSync(path.join(dir, 'shots')).filter((n) => /^\d{4}\.png$/.test(n)).length;
  return {dir, status: result.status, log, shot, shots};
}

// The visual page as the page holds it (before it is scaled onto the
// canvas) against a PNG shot, pixel for pixel, with its colours at the given
// points as "#rrggbb".
async function compareCanvas(page, png, points = []) {
  return page.evaluate(async ({base64, points}) => {
    const canvas = Module.talmoHost.frame();
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const picture = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                            {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
    const reference = new OffscreenCanvas(picture.width, picture.height).getContext('2d');
    reference.drawImage(picture, 0, 0);
    const result = {width: canvas.width, height: canvas.height, shotWidth: picture.width,
                    shotHeight: picture.height, differing: 0, first: null, colours: {}};
    const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const hex = (d, i) => '#' + [d[i], d[i + 1], d[i + 2]].map((v) => v.toString(16).padStart(2, '0')).join('');
    for (const [x, y] of points) result.colours[`${x},${y}`] = hex(shown, 4 * (y * canvas.width + x));
    if (picture.width !== canvas.width || picture.height !== canvas.height) return result;
    const expected = reference.getImageData(0, 0, picture.width, picture.height).data;
    for (let i = 0; i < expected.length; i += 4) {
      if (expected[i] !== shown[i] || expected[i + 1] !== shown[i + 1] || expected[i + 2] !== shown[i + 2]) {
        if (!result.first) {
          const p = i / 4;
          result.first = {x: p % canvas.width, y: Math.floor(p / canvas.width),
                          shot: hex(expected, i), canvas: hex(shown, i)};
        }
        ++result.differing;
      }
    }
    return result;
  }, {base64: png.toString('base64'), points});
}

module.exports = {
  STEP_MS, bounded, startServer, launchBrowser, openPage, keyWaits, untilKeyWait, parseScript, runSteps,
  headlessRun, compareCanvas,
};
