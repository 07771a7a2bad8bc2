// The browser version's budgets, measured: the download gzipped and as the
// page's server sends it, the time from opening the page to the main menu
// waiting for its first key (on the local line, and on a slow one with and
// without the compressed files), one present (page conversion, putImageData
// and the scaling onto the canvas), and the time from a key press to the
// picture it changed, in headless Chromium against the page's own static
// server. Prints the numbers beside their goals.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const web = require('./browser.js');

const LOADS = 7;
const MOVES = 60;
const SLOW_LOADS = 3;
// A slow line of a phone: 1.6 Mbit/s down, 750 kbit/s up, 150 ms there and
// back.
const SLOW_LINE = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8};
// One frame of a 60 Hz display.
const FRAME_MS = 1000 / 60;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function line(what, value, unit, goal) {
  const verdict = value <= goal ? 'within' : 'OVER';
  process.stdout.write(`${what.padEnd(44)} ${value.toFixed(unit === 'KB' ? 1 : 2).padStart(9)} ${unit.padEnd(3)}` +
              `  goal < ${+goal.toFixed(1)} ${unit}  ${verdict}\n`);
}

function note(what, value, unit) {
  console.log(`${what.padEnd(44)} ${value.toFixed(unit === 'KB' ? 1 : 2).padStart(9)} ${unit}`);
}

// The bytes of the page and its files as they came over the line.
function sent(page) {
  return page.evaluate(() => [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
                                 .reduce((sum, e) => sum + e.encodedBodySize, 0));
}

// Opening the page on the slow line to the main menu's first key wait, with
// the request's Accept-Encoding as given (none: as the browser sends it).
async function slowLoad(browser, url, acceptEncoding) {
  const times = [];
  let bytes = 0;
  for (let i = 0; i < SLOW_LOADS; ++i) {
    const {context, page} = await web.openPage(browser, {fixedClock: false});
    try {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', SLOW_LINE);
      if (acceptEncoding) await cdp.send('Network.setExtraHTTPHeaders', {headers: {'Accept-Encoding': acceptEncoding}});
      await page.goto(url);
      await web.untilKeyWait(page, 1, 60000);
      times.push(await page.evaluate(() => performance.getEntriesByName('talmo-first-key-wait')[0].startTime));
      bytes = await sent(page);
    } finally {
      await context.close();
    }
  }
  return {ms: median(times), bytes};
}

async function main() {
  let total = 0;
  for (const name of ['talmo2.wasm', 'talmo2.js', 'talmo2.html']) {
    const bytes = fs.readFileSync(path.join(process.env.TALMO2_WEB_DIR, name));
    const packed = zlib.gzipSync(bytes, {level: 9}).length;
    total += packed;
    console.log(`${('gzipped ' + name).padEnd(40)} ${(packed / 1024).toFixed(1).padStart(9)} KB  (${(bytes.length / 1024).toFixed(1)} KB as built)`);
  }
  line('gzipped, all three', total / 1024, 'KB', 600);
  let served = 0;
  for (const name of ['talmo2.wasm', 'talmo2.js', 'talmo2.html']) {
    const dir = process.env.TALMO2_WEB_DIR;
    const copy = ['.br', '.gz'].map((suffix) => path.join(dir, name + suffix)).find((f) => fs.existsSync(f));
    served += fs.statSync(copy || path.join(dir, name)).size;
  }
  note('the three as the server keeps them', served / 1024, 'KB');

  const server = await web.startServer();
  const browser = await web.launchBrowser();
  try {
    const loads = [];
    let stats = null;
    for (let i = 0; i < LOADS; ++i) {
      const {context, page} = await web.openPage(browser, {fixedClock: false});
      try {
        await page.goto(`${server.url}/talmo2.html`);
        await web.untilKeyWait(page, 1, 30000);
        loads.push(await page.evaluate(() => performance.getEntriesByName('talmo-first-key-wait')[0].startTime));
        if (i === LOADS - 1) {
          stats = {sent: await sent(page)};
          // Each highlight move redraws two menu items and presents; the
          // picture at the size of a large window.
          await page.setViewportSize({width: 1600, height: 1240});
          const before = await page.evaluate(() => ({...Module.talmoStats, keyToPresentMs: []}));
          await page.evaluate(() => { Module.talmoStats.keyToPresentMs = []; });
          await web.runSteps(page, Array.from({length: MOVES}, () => ({press: 'ArrowRight'})));
          const now = await page.evaluate(() => ({...Module.talmoStats}));
          Object.assign(stats, {count: now.presents - before.presents, ms: now.presentMs - before.presentMs,
                                waits: now.keyWaits - before.keyWaits, describeMs: now.describeMs - before.describeMs,
                                max: now.presentMaxMs, keys: now.keyToPresentMs,
                                canvas: await page.evaluate(() => [canvas.width, canvas.height])});
        }
      } finally {
        await context.close();
      }
    }
    line(`page load to main menu (median of ${LOADS})`, median(loads), 'ms', 1000);
    console.log(`${'page load to main menu, slowest'.padEnd(40)} ${Math.max(...loads).toFixed(2).padStart(9)} ms`);
    note('sent by the server for one load', stats.sent / 1024, 'KB');
    line(`one present (mean of ${stats.count}, ${stats.canvas.join('x')})`, stats.ms / stats.count, 'ms', 2);
    note('one present, slowest since load', stats.max, 'ms');
    line(`key press to its picture (median of ${stats.keys.length})`, median(stats.keys), 'ms', FRAME_MS);
    line(`a key wait told to the page (mean of ${stats.waits})`, stats.describeMs / stats.waits, 'ms', 1);
    line('key press to its picture, slowest', Math.max(...stats.keys), 'ms', FRAME_MS);
    const url = `${server.url}/talmo2.html`;
    const slow = await slowLoad(browser, url);
    const plain = await slowLoad(browser, url, 'identity');
    line(`slow line: load to main menu (median of ${SLOW_LOADS})`, slow.ms, 'ms', 3000);
    note(`slow line: sent`, slow.bytes / 1024, 'KB');
    note(`slow line, files uncompressed: load`, plain.ms, 'ms');
    note(`slow line, files uncompressed: sent`, plain.bytes / 1024, 'KB');
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
