// The browser version's budgets, measured: the download gzipped, the time
// from opening the page to the main menu waiting for its first key, and one
// present (page conversion and putImageData), in headless Chromium against
// the local static server. Prints the numbers beside their goals.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const web = require('./browser.js');

const LOADS = 7;
const MOVES = 60;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function line(what, value, unit, goal) {
  const verdict = value <= goal ? 'within' : 'OVER';
  process.stdout.write(`${what.padEnd(40)} ${value.toFixed(unit === 'KB' ? 1 : 2).padStart(9)} ${unit.padEnd(3)}` +
              `  goal < ${goal} ${unit}  ${verdict}\n`);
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
          // Each highlight move redraws two menu items and presents.
          const before = await page.evaluate(() => ({...Module.talmoStats}));
          await web.runSteps(page, Array.from({length: MOVES}, () => ({press: 'ArrowRight'})));
          const now = await page.evaluate(() => ({...Module.talmoStats}));
          stats = {count: now.presents - before.presents, ms: now.presentMs - before.presentMs,
                   max: now.presentMaxMs};
        }
      } finally {
        await context.close();
      }
    }
    line(`page load to main menu (median of ${LOADS})`, median(loads), 'ms', 1000);
    console.log(`${'page load to main menu, slowest'.padEnd(40)} ${Math.max(...loads).toFixed(2).padStart(9)} ms`);
    line(`one present (mean of ${stats.count})`, stats.ms / stats.count, 'ms', 2);
    console.log(`${'one present, slowest since load'.padEnd(40)} ${stats.max.toFixed(2).padStart(9)} ms`);
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
