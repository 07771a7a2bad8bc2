// The browser build in headless Chromium, against the same program on the
// headless host: the same keys give the same screens pixel for pixel, on
// both adapters, through the help, a training problem and the animated
// demonstration; the keys the program takes are kept from the browser, and
// Russian letters reach it from the keys and from an input method; the
// journal of a training and its summary; the speaker and Ctrl-Break;
// talmo.cfg and the student's files in the browser's storage, uploaded,
// downloaded, deleted and there again after a reload, and the program
// without that storage.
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

  // A training problem answered, with Greek letters through F3: at 09:00:08
  // the order of kinds begins with the spool on its inner rim.
  test('a training problem answered shows the headless host\'s screens', {timeout: 2 * TEST_MS}, async () => {
    const clock = '09:00:08';
    const probe = web.headlessRun('Enter Enter Enter', {args: ['--clock', clock]});
    const figureKey = probe.log.some((l) => /^text \d+ \d+: Нажмите какую-либо клавишу$/.test(l)) ? 'Enter' : '';
    const script = `Enter Enter Enter ${figureKey}
      "u" Enter "y"  "u r sqrt2/(R+r)" Enter "y"  "u/(R+r)" Enter "y"
      F3 "w sqrt(R*R+r*r)" Enter "y"  F3 "w r" Enter "y"  "2" F3 "w r" Enter "y"
      Enter Enter`;
    const headless = web.headlessRun(script, {args: ['--clock', clock]});
    assert.ok(headless.log.includes('text 305 304: VC = ω √R*R + r*r,'), 'the headless run answers with ω');
    const {context, page} = await web.openPage(browser, {clock});
    try {
      await load(page);
      const last = await web.runSteps(page, web.parseScript(script), async (n) => {
        assertSameScreen(await web.compareCanvas(page, headless.shot(n)), `key wait ${n}`);
      });
      assert.equal(last, headless.shots, 'every screen of the headless run was reached');
      assert.deepEqual(page.problems, []);

      // The journal in the browser's storage holds the headless run's lines
      // (but for the clock's columns: the page's clock stands still), and
      // the files dialog offers the teacher's summary of it.
      const withoutClock = (text) => text.replace(/^\uFEFF/, '').split('\r\n').filter((l) => l)
          .map((l) => l.split(';').filter((_, i) => i !== 0 && i !== 1 && i !== 14).join(';'));
      const desktop = fs.readFileSync(path.join(headless.dir, 'talmo2-journal.csv'), 'utf8');
      const stored = await page.evaluate(() => new TextDecoder().decode(Module.talmoFiles.read('talmo2-journal.csv')));
      assert.deepEqual(withoutClock(stored), withoutClock(desktop));
      await page.click('#download');
      const [download] = await Promise.all([page.waitForEvent('download'), page.click('#journal-summary a')]);
      assert.equal(download.suggestedFilename(), 'talmo2-journal.html');
      const summary = fs.readFileSync(await download.path(), 'utf8');
      assert.ok(summary.includes('<h1>TALMO2: сводка журнала</h1>'), 'the summary\'s heading');
      assert.ok(summary.includes('<td>SpoolFigureC</td>'), 'the summary names the problem\'s figure');
    } finally {
      await context.close();
    }
  });

  // The demonstration of the typical calculation: the simulation, the
  // animation of 160 frames, the graphs and the table. Each frame's pause is
  // the browser's: a timer, not a loop that keeps the page from drawing.
  test('the demonstration and its animation show the headless host\'s screens', {timeout: 2 * TEST_MS}, async () => {
    const script = 'Right Enter Enter " " "y" Enter " " Enter " " Enter " " Enter " " Enter "y" " "';
    const headless = web.headlessRun(script);
    const pauses = [];
    let key = 0;
    headless.log.forEach((l) => {
      if (/^key /.test(l)) ++key;
      else if (l === 'delay 60') pauses[key] = (pauses[key] || 0) + 1;
    });
    // The key wait whose key starts the animation.
    const animation = pauses.findIndex((n) => n === 160);
    assert.ok(animation > 0, 'the headless animation pauses after each of its 160 frames');
    const {context, page} = await web.openPage(browser, {initScript: recordTimers});
    try {
      await load(page);
      const timersAt = [];
      await web.runSteps(page, web.parseScript(script), async (n) => {
        timersAt[n] = await page.evaluate(() => window.longTimers);
        assertSameScreen(await web.compareCanvas(page, headless.shot(n)), `key wait ${n}`);
      });
      const handed = timersAt[animation + 1] - timersAt[animation];
      assert.ok(handed >= 160, `${handed} frame pauses handed to the browser`);
      assert.deepEqual(page.problems, []);
    } finally {
      await context.close();
    }
  });

  // The picture at 4:3, as large as the window holds above the line of keys;
  // that line shows all of its controls and its longest message.
  test('the screen and the line of keys fit the window', {timeout: TEST_MS}, async () => {
    const {context, page} = await web.openPage(browser);
    try {
      await load(page);
      await page.setInputFiles('#upload-file', {name: 'talmo.cfg', mimeType: 'text/plain', buffer: Buffer.from('1')});
      await page.locator('#status', {hasText: 'перезагрузите страницу'}).waitFor();
      for (const [width, height] of [[1024, 820], [800, 600], [640, 900]]) {
        await page.setViewportSize({width, height});
        await page.waitForFunction(({width, height}) => innerWidth === width && innerHeight === height, {width, height});
        // The page fits the picture from a ResizeObserver, which may take
        // more than one frame to settle after the line of keys rewraps; wait
        // for it (at most a while), then judge what stands.
        await page.waitForFunction(() => {
          const canvas = document.getElementById('canvas').getBoundingClientRect();
          const keys = document.getElementById('keys').getBoundingClientRect();
          return canvas.bottom <= keys.top + 0.5 && canvas.right <= innerWidth + 0.5 &&
                 (canvas.width >= innerWidth - 1 || canvas.height >= keys.top - 1);
        }, null, {timeout: 2000}).catch(() => {});
        const box = await page.evaluate(() => {
          const rect = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
          const keys = document.getElementById('keys');
          return {canvas: rect('canvas'), keys: rect('keys'), upload: rect('upload'), status: rect('status'),
                  clipped: keys.scrollWidth > keys.clientWidth || keys.scrollHeight > keys.clientHeight};
        });
        const what = `${width}×${height}`;
        assert.ok(Math.abs(box.canvas.width * 3 - box.canvas.height * 4) <= 4, `${what}: 4:3, ${JSON.stringify(box.canvas)}`);
        assert.ok(box.canvas.bottom <= box.keys.top + 0.5 && box.canvas.right <= width + 0.5, `${what}: above the keys`);
        assert.ok(box.canvas.width >= width - 1 || box.canvas.height >= box.keys.top - 1, `${what}: as large as it fits`);
        assert.ok(!box.clipped && box.upload.right <= width && box.status.bottom <= height,
                  `${what}: the line of keys shows everything, ${JSON.stringify(box)}`);
      }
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
  test('the program\'s keys are kept from the browser and the program keeps the focus', {timeout: TEST_MS}, async () => {
    const headless = web.headlessRun('Esc');
    const {context, page} = await web.openPage(browser);
    try {
      await load(page);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard');
      await page.evaluate(() => {
        window.seenKeys = [];
        window.addEventListener('keydown', (e) => seenKeys.push([e.key, e.defaultPrevented]));
      });
      // The main menu stays as it is on all of these.
      const programs = ['F3', 'F5', 'F10', 'Tab', 'Backspace', 'ArrowUp', 'ArrowDown', 'Escape'];
      for (const key of programs) await page.keyboard.press(key);
      await web.untilKeyWait(page, 1 + programs.length);
      // The program's keys with Alt give it nothing, and the page stays
      // (Alt+Left would go back, Alt+Home to the browser's home page).
      for (const key of ['Alt+ArrowLeft', 'Alt+Home']) await page.keyboard.press(key);
      // Not the program's: the browser's own shortcuts stay.
      for (const key of ['F12', 'Control+l']) await page.keyboard.press(key);
      assert.deepEqual(await page.evaluate(() => seenKeys.filter((k) => !['Control', 'Alt'].includes(k[0]))), [
        ...programs.map((key) => [key, true]), ['ArrowLeft', true], ['Home', true], ['F12', false], ['l', false],
      ]);
      assert.equal(await web.keyWaits(page), 1 + programs.length);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard');
      // Alt+Enter turns full screen on and off, and is no key of the program's.
      await page.keyboard.press('Alt+Enter');
      await page.waitForFunction(() => document.fullscreenElement && document.fullscreenElement.id === 'screen');
      await page.keyboard.press('Alt+Enter');
      await page.waitForFunction(() => !document.fullscreenElement);
      // So does the page's button, and the keys go to the program after it.
      await page.click('#full-screen');
      await page.waitForFunction(() => document.fullscreenElement && document.fullscreenElement.id === 'screen');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard');
      await page.keyboard.press('Alt+Enter');
      await page.waitForFunction(() => !document.fullscreenElement);
      assert.equal(await web.keyWaits(page), 1 + programs.length);
      assertSameScreen(await web.compareCanvas(page, headless.shot(1)), 'main menu after the keys');
    } finally {
      await context.close();
    }
  });

  // Russian letters, as the keys of a Cyrillic layout send them (key events
  // whose key is the letter) and as an input method hands a page its text
  // (input without key events), each reaching the program once.
  test('Russian letters reach the program from the keys and from an input method', {timeout: TEST_MS}, async () => {
    const before = 'Right Enter Right Enter "7" Enter Enter Enter';  // variant 7's surname entry
    const headless = web.headlessRun(`${before} "Иванов И.И."`);
    const {context, page} = await web.openPage(browser);
    try {
      await load(page);
      const count = await web.runSteps(page, web.parseScript(before));
      // Playwright types letters its US layout lacks as an input method does.
      await page.keyboard.type('Иванов');
      await web.untilKeyWait(page, count + 6);
      const cdp = await context.newCDPSession(page);
      const SHIFT = 8;
      for (const [key, code, modifiers] of [[' ', 'Space', 0], ['И', 'KeyB', SHIFT], ['.', 'Slash', 0],
                                            ['И', 'KeyB', SHIFT], ['.', 'Slash', 0]]) {
        await cdp.send('Input.dispatchKeyEvent', {type: 'keyDown', key, code, text: key, unmodifiedText: key, modifiers});
        await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', key, code, modifiers});
      }
      await web.untilKeyWait(page, count + 11);
      assertSameScreen(await web.compareCanvas(page, headless.shot(count + 11)), 'the surname typed');
      assert.equal(await web.keyWaits(page), count + 11, 'each letter came once');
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
        // The page's button starts the program again.
        await page.keyboard.press('Enter');
        await web.untilKeyWait(page, 1, 30000);
        assert.equal(await page.evaluate(() => Module.talmoStats.exitCode), null);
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

// How many timers of 30 ms or more the page has asked for.
function recordTimers() {
  window.longTimers = 0;
  const setTimeout = window.setTimeout;
  window.setTimeout = function(handler, ms, ...rest) {
    if (ms >= 30) ++window.longTimers;
    return setTimeout.call(this, handler, ms, ...rest);
  };
}

describe('files', () => {
  // Uploaded, it is the program's talmo.cfg after a reload: a good one sets
  // the panel colour, a broken one gives the defaults, as on the desktop.
  const configs = [
    ['blue panels', fs.readFileSync(path.join(here, 'blue_panels.cfg')), '#0000aa'],
    ['broken', Buffer.from('// cut short\n1 1 6 1 x\u0000\u00ff 9 9 9\n'), '#aaaa00'],
  ];
  for (const [what, config, panel] of configs) {
    test(`an uploaded talmo.cfg (${what}) downloads again and colours the menus after a reload`, {timeout: TEST_MS}, async () => {
      const headless = web.headlessRun('Esc', {files: {'talmo.cfg': config}});
      const {context, page} = await web.openPage(browser);
      try {
        await load(page);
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
        assert.equal(menu.colours['10,10'], panel, 'the panel colour');
      } finally {
        await context.close();
      }
    });
  }

  // What the page makes of an upload's name and size: the name the program
  // will open, or a refusal that stores nothing.
  test('an upload keeps a name the program can open, or is refused', {timeout: TEST_MS}, async () => {
    const {context, page} = await web.openPage(browser);
    page.on('dialog', (d) => d.accept());  // yes to replacing a file
    const long = 'x'.repeat(200) + '.dat';
    const uploads = [
      // [name of the upload, name stored or null for a refusal, size]
      ['ivanov.dat', 'ivanov.dat', 10],
      ['a/b.dat', 'b.dat', 10],
      ['..\\..\\evil.dat', 'evil.dat', 10],
      ['Петров.DAT', 'Петров.DAT', 10],
      [long, long, 10],
      ['TALMO.CFG', 'talmo.cfg', 10],
      ['IVANOV.DAT', 'ivanov.dat', 20],  // the program's ivanov.dat, in other letters
      ['.dat', null, 10],
      ['..', null, 10],
      ['notes.txt', null, 10],
      ['tab\t.dat', null, 10],
      ['big.dat', null, 2 << 20],
    ];
    try {
      await load(page);
      for (const [name, stored, size] of uploads) {
        await page.evaluate(() => { document.getElementById('status').textContent = ''; });
        await page.setInputFiles('#upload-file', {name, mimeType: 'application/octet-stream', buffer: Buffer.alloc(size, 7)});
        const status = page.locator('#status');
        await status.filter({hasText: /./}).waitFor();
        if (stored === null) {
          assert.equal(await status.getAttribute('class'), 'error', `${name}: ${await status.innerText()}`);
        } else {
          await web.bounded(page.evaluate(() => Module.talmoFiles.whenSaved()), web.STEP_MS, 'saving the files');
          assert.equal(await page.evaluate((n) => Module.talmoFiles.read(n).length, stored), size, `${name} as ${stored}`);
        }
      }
      assert.deepEqual(await page.evaluate(() => Module.talmoFiles.list()),
                       ['b.dat', 'evil.dat', 'ivanov.dat', 'talmo.cfg', long, 'Петров.DAT']);
      assert.equal(await web.keyWaits(page), 1, 'no key reached the program');
    } finally {
      await context.close();
    }
  });

  // Without the browser's storage (turned off, or a private window of some
  // browsers) the program runs all the same and the page says that its
  // files will not be kept.
  const noStorage = [
    ['no database at all', () => Object.defineProperty(window, 'indexedDB', {get: () => undefined})],
    ['a database that refuses the page', () => {
      IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); };
    }],
  ];
  for (const [what, initScript] of noStorage) {
    test(`the program runs without the browser's storage (${what})`, {timeout: TEST_MS}, async () => {
      const headless = web.headlessRun('Esc');
      const {context, page} = await web.openPage(browser, {initScript});
      try {
        await load(page);
        assertSameScreen(await web.compareCanvas(page, headless.shot(1)), 'main menu');
        await page.locator('#status.error', {hasText: 'файлы не сохранятся'}).waitFor();
        await page.setInputFiles('#upload-file', {name: 'ivanov.dat', mimeType: 'application/octet-stream',
                                                  buffer: Buffer.from('x')});
        await page.locator('#status.error', {hasText: 'после закрытия страницы его не будет'}).waitFor();
        assert.deepEqual(await page.evaluate(() => Module.talmoFiles.list()), ['ivanov.dat']);
      } finally {
        await context.close();
      }
    });
  }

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

  // A student's work: while the program holds it unsaved, leaving the page
  // asks the browser's own question; saved by the program it is there after
  // a reload, is downloaded, deleted from the browser's storage, uploaded
  // again and loaded; saved again under the same name (the page's clock
  // stands still, so the new file has the old one's time stamp) it is the
  // new file after a reload. The page keeps no journal here, so that the
  // student's file is the only one.
  test('a student file saved in the browser goes out, comes back and is replaced', {timeout: 6 * TEST_MS}, async () => {
    const text = fs.readFileSync(path.join(here, 'student_file.keys'), 'utf8');
    const parts = text.split(/^# --- (\w+) ---$/m);
    const sections = {start: parts[0]};
    for (let i = 1; i + 1 < parts.length; i += 2) sections[parts[i]] = parts[i + 1];
    const {start, save, reload: reopen, replace} = sections;
    const saved = web.headlessRun(start + save);
    const written = fs.readdirSync(saved.dir).filter((n) => /\.dat$/i.test(n));
    assert.equal(written.length, 1, 'the headless run of tests/web/student_file.keys saves one .dat file ' +
                 '(if the dialogs or the training of the noon clock changed, mend its keys)');
    const [name] = written;
    const desktopBytes = fs.readFileSync(path.join(saved.dir, name));
    const reloaded = web.headlessRun(reopen, {dir: saved.dir});
    const replaced = web.headlessRun(reopen + replace, {files: {[name]: desktopBytes}});
    const replacedBytes = fs.readFileSync(path.join(replaced.dir, name));
    assert.notDeepEqual(replacedBytes, desktopBytes, `the replacing part writes other bytes into ${name}`);

    const {context, page} = await web.openPage(browser);
    const dialogs = [];
    page.on('dialog', (d) => {
      dialogs.push(d.type());
      // No to leaving the page; yes to deleting the file.
      if (d.type() === 'beforeunload') d.dismiss();
      else d.accept();
    });
    const files = () => page.evaluate(() => Module.talmoFiles.list());
    const whenSaved = () => web.bounded(page.evaluate(() => Module.talmoFiles.whenSaved()), web.STEP_MS, 'saving the files');
    // Whether the page's handler asks before the page goes.
    const asksBeforeLeaving = () => page.evaluate(() => {
      const leaving = new Event('beforeunload', {cancelable: true});
      window.dispatchEvent(leaving);
      return leaving.defaultPrevented;
    });
    try {
      await load(page, '?no-journal');
      assert.equal(await asksBeforeLeaving(), false, 'nothing to lose in the main menu');
      await web.runSteps(page, web.parseScript(start));
      assert.equal(await asksBeforeLeaving(), true, 'the student\'s data are not saved');
      await page.close({runBeforeUnload: true});
      await web.bounded((async () => { while (!dialogs.includes('beforeunload')) await new Promise((r) => setTimeout(r, 20)); })(),
                        web.STEP_MS, 'the browser\'s question before leaving');
      assert.equal(page.isClosed(), false, 'the page stays when the student says no');
      await web.runSteps(page, web.parseScript(save));
      await whenSaved();
      assert.equal(await asksBeforeLeaving(), false, 'the data are saved');

      // The page goes in the middle of the program's work: what it saved stays.
      await page.reload();
      await web.untilKeyWait(page, 1, 30000);
      assert.deepEqual(await files(), [name]);

      await page.click('#download');
      const [download] = await Promise.all([page.waitForEvent('download'), page.click('#file-list a')]);
      assert.equal(download.suggestedFilename(), name);
      const bytes = fs.readFileSync(await download.path());
      assert.deepEqual(bytes, desktopBytes, `${name} as on the desktop`);
      await page.click('#file-list button.remove');
      await page.locator('#no-files').waitFor();
      await page.keyboard.press('Escape');
      await whenSaved();
      await page.reload();
      await web.untilKeyWait(page, 1, 30000);
      assert.deepEqual(await files(), [], 'deleted from the browser\'s storage');

      await page.setInputFiles('#upload-file', {name, mimeType: 'application/octet-stream', buffer: bytes});
      await page.locator('#status', {hasText: `${name} сохранён`}).waitFor();
      const last = await web.runSteps(page, web.parseScript(reopen));
      assertSameScreen(await web.compareCanvas(page, reloaded.shot(last)), 'the loaded variant');

      await web.runSteps(page, web.parseScript(replace));
      await whenSaved();
      await page.reload();
      await web.untilKeyWait(page, 1, 30000);
      const stored = Buffer.from(await page.evaluate((n) => Array.from(Module.talmoFiles.read(n)), name));
      assert.deepEqual(stored, replacedBytes, `${name} as the program replaced it, after a reload`);
      assert.deepEqual(dialogs, ['beforeunload', 'confirm']);
    } finally {
      await context.close();
    }
  });
});
