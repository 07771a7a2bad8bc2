// The browser build in headless Chromium, against the same program on the
// headless host: the same keys give the same screens pixel for pixel, on
// both adapters; the keys the program takes are kept from the browser; the
// speaker and Ctrl-Break; talmo.cfg and the student's files in the browser's
// storage, uploaded, downloaded and there again after a reload.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {after, before, describe, test} = require('node:test');

const web = require('./browser.js');

const TEST_MS = 90000;
const here = __dirname;
let server, browser;

before(async () => {
  server = await web.startServer();
  browser = await web.launchBrowser();
});

after(async () => {
  if (browser) await web.bounded(browser.close(), web.STEP_MS, 'closing Chromium').catch(() => {});
  if (server) server.stop();
});

async function load(page, query = '') {
  await page.goto(`${server.url}/talmo2.html${query}`, {waitUntil: 'load'});
  await web.untilKeyWait(page, 1, 30000);
}

function assertSameScreen(result, what) {
  assert.equal(result.width, result.shotWidth, `${what}: canvas width`);
  assert.equal(result.height, result.shotHeight, `${what}: canvas height`);
  assert.equal(result.differing, 0, `${what}: ${result.differing} pixels differ, first ${JSON.stringify(result.first)}`);
}

// EGA colours of the main menu: the title panel in panel colour 6 (red and
// green at two thirds), the screw's lit rim in accent colour 14 (all bright
// but blue), its shadowed rim in colour 8 (the dark grey).
const TITLE_FILL = [10, 10];
const SCREW_LIT_RIM = [10, 15];
const SCREW_SHADOW_RIM = [16, 20];

describe('screens', () => {
  test('Right Enter, F1, a help page and Esc show the headless host\'s screens', {timeout: TEST_MS}, async () => {
    const script = 'Right Enter F1 Enter Esc Esc';
    const headless = web.headlessRun(script);
    const {context, page} = await web.openPage(browser);
    try {
      await load(page);
      const first = await web.compareCanvas(page, headless.shot(1), [TITLE_FILL, SCREW_LIT_RIM, SCREW_SHADOW_RIM]);
      assertSameScreen(first, 'main menu');
      assert.deepEqual(first.colours, {'10,10': '#aaaa00', '10,15': '#ffff55', '16,20': '#555555'});
      const seen = [];
      await web.runSteps(page, web.parseScript(script), async (n) => {
        assertSameScreen(await web.compareCanvas(page, headless.shot(n)), `key wait ${n}`);
        seen.push(n);
      });
      assert.deepEqual(seen, [2, 3, 4, 5, 6, 7]);
      assert.deepEqual(page.problems, []);
    } finally {
      await context.close();
    }
  });

  test('?hercules shows the monochrome adapter\'s main menu', {timeout: TEST_MS}, async () => {
    const headless = web.headlessRun('Esc', {args: ['--hercules']});
    const {context, page} = await web.openPage(browser);
    try {
      await load(page, '?hercules');
      const menu = await web.compareCanvas(page, headless.shot(1));
      assert.equal(menu.width, 720);
      assert.equal(menu.height, 348);
      assertSameScreen(menu, 'Hercules main menu');
    } finally {
      await context.close();
    }
  });
});

describe('keys', () => {
  test('the program\'s keys are kept from the browser and the canvas keeps the focus', {timeout: TEST_MS}, async () => {
    const headless = web.headlessRun('Esc');
    const {context, page} = await web.openPage(browser);
    try {
      await load(page);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas');
      await page.evaluate(() => {
        window.seenKeys = [];
        window.addEventListener('keydown', (e) => seenKeys.push([e.key, e.defaultPrevented]));
      });
      // The main menu stays as it is on all of these.
      for (const key of ['F5', 'F10', 'Tab', 'Escape']) await page.keyboard.press(key);
      await web.untilKeyWait(page, 5);
      // Not the program's: the browser's own shortcuts stay.
      for (const key of ['F12', 'Control+l']) await page.keyboard.press(key);
      assert.deepEqual(await page.evaluate(() => seenKeys.filter((k) => k[0] !== 'Control')), [
        ['F5', true], ['F10', true], ['Tab', true], ['Escape', true], ['F12', false], ['l', false],
      ]);
      assert.equal(await web.keyWaits(page), 5);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas');
      // Alt+Enter turns full screen on and off, and is no key of the program's.
      await page.keyboard.press('Alt+Enter');
      await page.waitForFunction(() => document.fullscreenElement && document.fullscreenElement.id === 'screen');
      await page.keyboard.press('Alt+Enter');
      await page.waitForFunction(() => !document.fullscreenElement);
      assert.equal(await web.keyWaits(page), 5);
      assertSameScreen(await web.compareCanvas(page, headless.shot(1)), 'main menu after the keys');
    } finally {
      await context.close();
    }
  });

  test('the end of work closes with the farewell picture and code 0', {timeout: TEST_MS}, async () => {
    const script = fs.readFileSync(path.join(here, '../replay/end_of_work.keys'), 'utf8');
    const headless = web.headlessRun(script);
    assert.equal(headless.status, 0);
    const {context, page} = await web.openPage(browser, {initScript: recordTones});
    try {
      await load(page);
      for (const step of web.parseScript(script)) await page.keyboard.press(step.press);
      await page.waitForFunction(() => Module.talmoStats.exitCode !== null, null, {timeout: 20000});
      assert.equal(await page.evaluate(() => Module.talmoStats.exitCode), 0);
      assert.deepEqual(await page.evaluate(() => window.tones), []);
      assert.equal(await page.locator('#message').innerText(), 'Работа с программой закончена. Запустить снова');
      // The canvas, now hidden, holds the last picture shown.
      assertSameScreen(await web.compareCanvas(page, headless.shot(headless.shots)), 'the farewell picture');
    } finally {
      await context.close();
    }
  });

  // Each ends the program at once with the alarm on the speaker.
  for (const [key, name] of [['Control+Pause', 'Ctrl-Break'], ['Control+c', 'Ctrl-C']]) {
    test(`${name} ends the program with the alarm and code 5`, {timeout: TEST_MS}, async () => {
      const headless = web.headlessRun(name);
      assert.equal(headless.status, 5);
      const expectedTones = headless.log.filter((l) => /^(tone|notone)/.test(l))
                                        .map((l) => (l === 'notone' ? 0 : Number(l.split(' ')[1])));
      const {context, page} = await web.openPage(browser, {initScript: recordTones});
      try {
        await load(page);
        await page.keyboard.press(key);
        await page.waitForFunction(() => Module.talmoStats.exitCode !== null, null, {timeout: 20000});
        assert.equal(await page.evaluate(() => Module.talmoStats.exitCode), 5);
        assert.deepEqual(await page.evaluate(() => window.tones), expectedTones);
        assert.match(await page.locator('#message').innerText(), /Работа с программой закончена \(код завершения 5\)/);
      } finally {
        await context.close();
      }
    });
  }
});

// Every start, frequency change and stop of an oscillator, as the speaker's
// tone (0 for silence).
function recordTones() {
  window.tones = [];
  const start = OscillatorNode.prototype.start;
  OscillatorNode.prototype.start = function(...args) {
    window.tones.push(this.frequency.value);
    return start.apply(this, args);
  };
  const stop = OscillatorNode.prototype.stop;
  OscillatorNode.prototype.stop = function(...args) {
    window.tones.push(0);
    return stop.apply(this, args);
  };
  const setValueAtTime = AudioParam.prototype.setValueAtTime;
  AudioParam.prototype.setValueAtTime = function(value, ...rest) {
    window.tones.push(value);
    return setValueAtTime.call(this, value, ...rest);
  };
}

describe('files', () => {
  test('an uploaded talmo.cfg downloads again and colours the menus after a reload', {timeout: TEST_MS}, async () => {
    const config = fs.readFileSync(path.join(here, 'blue_panels.cfg'));
    const headless = web.headlessRun('Esc', {files: {'talmo.cfg': config}});
    const {context, page} = await web.openPage(browser);
    try {
      await load(page);
      await page.setInputFiles('#upload-file', {name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('x')});
      await page.locator('#status.error').waitFor();
      await page.setInputFiles('#upload-file', {name: 'talmo.cfg', mimeType: 'text/plain', buffer: config});
      await page.locator('#status', {hasText: 'talmo.cfg сохранён'}).waitFor();
      assert.deepEqual(await page.evaluate(() => Module.talmoFiles.list()), ['talmo.cfg']);

      await page.click('#download');
      const [download] = await Promise.all([page.waitForEvent('download'), page.click('#file-list a')]);
      assert.equal(download.suggestedFilename(), 'talmo.cfg');
      assert.deepEqual(fs.readFileSync(await download.path()), config);
      await page.keyboard.press('Escape');
      await page.locator('#files').waitFor({state: 'hidden'});
      assert.equal(await web.keyWaits(page), 1, 'the dialog\'s Esc is not the program\'s');

      await web.bounded(page.evaluate(() => Module.talmoFiles.whenSaved()), web.STEP_MS, 'saving the files');
      await page.reload();
      await web.untilKeyWait(page, 1, 30000);
      const menu = await web.compareCanvas(page, headless.shot(1), [TITLE_FILL]);
      assertSameScreen(menu, 'main menu with talmo.cfg');
      assert.equal(menu.colours['10,10'], '#0000aa', 'panel colour 1 is blue');
    } finally {
      await context.close();
    }
  });

  test('a second page of the same browser waits until the first is closed', {timeout: TEST_MS}, async () => {
    const {context, page} = await web.openPage(browser);
    try {
      await load(page);
      const second = await context.newPage();
      await second.goto(`${server.url}/talmo2.html`);
      await second.locator('#message', {hasText: 'уже открыта в другой вкладке'}).waitFor();
      assert.equal(await web.keyWaits(second), 0);
      await page.close();
      await web.untilKeyWait(second, 1, 30000);
    } finally {
      await context.close();
    }
  });

  test('a student file saved in the browser is there after a reload and loads again', {timeout: 4 * TEST_MS}, async () => {
    const [save, reopen] = fs.readFileSync(path.join(here, 'student_file.keys'), 'utf8').split(/^# --- reload ---$/m);
    const saved = web.headlessRun(save);
    const written = fs.readdirSync(saved.dir).filter((n) => /\.dat$/i.test(n));
    assert.ok(written.length > 0, 'the headless run of tests/web/student_file.keys saves a .dat file ' +
              '(if the dialogs or the training of the noon clock changed, mend its keys)');
    const reloaded = web.headlessRun(reopen, {dir: saved.dir});
    const {context, page} = await web.openPage(browser);
    try {
      await load(page);
      await web.runSteps(page, web.parseScript(save));
      await web.bounded(page.evaluate(() => Module.talmoFiles.whenSaved()), web.STEP_MS, 'saving the files');
      const files = await page.evaluate(() => Module.talmoFiles.list());
      for (const name of written) {
        assert.ok(files.includes(name), `${name} is in the browser's storage`);
        const bytes = await page.evaluate((n) => Array.from(Module.talmoFiles.read(n)), name);
        assert.deepEqual(Buffer.from(bytes), fs.readFileSync(path.join(saved.dir, name)), `${name} as on the desktop`);
      }
      await page.reload();
      await web.untilKeyWait(page, 1, 30000);
      const last = await web.runSteps(page, web.parseScript(reopen));
      assertSameScreen(await web.compareCanvas(page, reloaded.shot(last)), 'the loaded variant');
    } finally {
      await context.close();
    }
  });
});
