// The page around the picture, in headless Chromium against the headless
// host's screens: the key bar's buttons act as their keys, the mouse on the
// picture (clicks, the right button, the wheel), a phone's taps and its
// device keyboard, the reader's live region, "снимок", the speaker's switch,
// the picture's scaling, and the files as the page's server sends them.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');
const {after, before, describe, test} = require('node:test');

const web = require('./browser.js');

const TEST_MS = 90000;
const PHONE = {viewport: {width: 390, height: 844}, hasTouch: true, isMobile: true, deviceScaleFactor: 3};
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
  assert.equal(result.width, result.shotWidth, `${what}: width`);
  assert.equal(result.height, result.shotHeight, `${what}: height`);
  assert.equal(result.differing, 0, `${what}: ${result.differing} pixels differ, first ${JSON.stringify(result.first)}`);
}

// The headless run of `script`, followed shot by shot: `keys` of its keys
// stand for each action of the page (a click on an item not highlighted is
// its arrows and Enter).
function reference(script, options) {
  const run = web.headlessRun(script, options);
  run.at = 1;
  return run;
}

// Carries out `act`, waits for the program's next key wait and holds the
// screen to the headless run's shot after the next `keys` keys.
async function step(page, headless, what, act, keys = 1) {
  const count = await web.keyWaits(page);
  await act();
  await web.untilKeyWait(page, count + 1);
  headless.at += keys;
  assertSameScreen(await web.compareCanvas(page, headless.shot(headless.at)), `${what} (key wait ${count + 1})`);
}

function wait(page) { return page.evaluate(() => Module.talmoWait); }

// The page's point over adapter pixel (x, y), in CSS pixels of the viewport.
async function pagePoint(page, x, y) {
  return page.evaluate(([x, y]) => {
    const rect = document.getElementById('canvas').getBoundingClientRect();
    const frame = Module.talmoHost.frame();
    return {x: rect.left + (x + 0.5) * rect.width / frame.width, y: rect.top + (y + 0.5) * rect.height / frame.height};
  }, [x, y]);
}

// The middle of the menu item or field the program knows by `item`.
async function targetPoint(page, item) {
  const target = (await wait(page)).targets.find((t) => t.item === item);
  assert.ok(target, `item ${item} is a target of this wait`);
  return pagePoint(page, (target.x1 + target.x2) >> 1, (target.y1 + target.y2) >> 1);
}

function barButton(page, label) {
  return page.locator('#bar').getByRole('button', {name: label, exact: true});
}

function barLabels(page) {
  return page.evaluate(() => [...document.querySelectorAll('#bar > *:not(.gap)')].map((e) => e.textContent));
}

function readerText(page) {
  return page.evaluate(() => [...document.getElementById('reader').children].map((p) => p.textContent));
}

describe('the key bar and the mouse', () => {
  test('the bar names the keys that apply and its buttons, clicks, the right button and the wheel act as keys',
       {timeout: TEST_MS}, async () => {
    // The same keys on the headless host: Right, F1, the second item
    // (Down Enter), Esc back to the consultant's menu, Down.
    const headless = reference('Right F1 Down Enter Esc Down');
    const {context, page} = await web.openPage(browser);
    try {
      await load(page);
      assert.deepEqual(await barLabels(page),
                       ['←', '→', '↑', '↓', 'выбор', 'Enter — выполнить', 'F1 — помощь', 'звук', 'снимок']);
      assert.equal(await page.locator('#bar').innerText().then((t) => t.replace(/\s+/g, ' ')),
                   '← → ↑ ↓ выбор · Enter — выполнить · F1 — помощь · звук · снимок');
      await step(page, headless, 'the bar\'s →', () => barButton(page, '→').click());
      await step(page, headless, 'the bar\'s F1', () => barButton(page, 'F1 — помощь').click());
      assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard', 'the program keeps the focus');
      // The consultant's menu: a click on its second item chooses it.
      const second = await targetPoint(page, 2);
      await step(page, headless, 'a click on the second item', () => page.mouse.click(second.x, second.y), 2);
      assert.deepEqual(await barLabels(page), ['любая клавиша — дальше', 'звук', 'снимок']);
      const middle = await pagePoint(page, 320, 175);
      await step(page, headless, 'the right button', () => page.mouse.click(middle.x, middle.y, {button: 'right'}));
      await step(page, headless, 'the wheel turned down a notch', async () => {
        await page.mouse.move(middle.x, middle.y);
        await page.mouse.wheel(0, 100);
      });
      // Off the picture nothing happens, and in a menu the right button
      // leads nowhere.
      const count = await web.keyWaits(page);
      await page.mouse.click(middle.x, middle.y, {button: 'right'});
      await page.mouse.click(5, 840);
      await page.waitForTimeout(300);
      assert.equal(await web.keyWaits(page), count);
      assert.deepEqual(page.problems, []);
    } finally {
      await context.close();
    }
  });

  test('the reader\'s region holds the main menu\'s texts, the chosen item and the keys', {timeout: TEST_MS}, async () => {
    const {context, page} = await web.openPage(browser);
    try {
      await load(page);
      const canvas = page.locator('#canvas');
      assert.equal(await canvas.getAttribute('role'), 'img');
      assert.equal(await canvas.getAttribute('aria-label'), 'Экран программы TALMO2');
      assert.equal(await page.locator('#reader').getAttribute('aria-live'), 'polite');
      const menu = [
        'Обучающая система TALMO2',
        'Версия 1.1',
        'Вас приветствует программа TALMO2!',
        'Программа TALMO2 поможет Вам освоить основные методы, при-',
        'меняемые при решении задач кинематики плоского движения.',
        'Вы сможете потренироваться в решении тестовых задач, прове-',
        'рить результаты выполнения индивидуального домашнего задания и',
        'выполнить типовой расчет по моделированию движения робота-мани-',
        'пулятора.',
        'Пожалуйста, при помощи клавиш управления курсором выбери-',
        'те то, что Вас интересует.',
        'Индивидуальное задание',
        'Типовой расчёт',
        'Завершение работы',
      ];
      const keys = '←→↑↓ выбор · Enter — выполнить · F1 — помощь';
      assert.deepEqual(await readerText(page), [...menu, 'выбрано: Индивидуальное задание', keys]);
      // The highlight moved: the same screen, another item chosen; only
      // that line of the region changed.
      await page.evaluate(() => {
        window.changed = [];
        new MutationObserver((records) => records.forEach((r) => changed.push(r.target.textContent)))
            .observe(document.getElementById('reader'), {childList: true, characterData: true, subtree: true});
      });
      await page.keyboard.press('ArrowRight');
      await web.untilKeyWait(page, 2);
      assert.deepEqual(await readerText(page), [...menu, 'выбрано: Типовой расчёт', keys]);
      assert.deepEqual(await page.evaluate(() => window.changed), ['выбрано: Типовой расчёт']);
    } finally {
      await context.close();
    }
  });
});

describe('a phone', () => {
  test('the picture across the top, the bar under it with keys a finger can hit; the consultant by taps',
       {timeout: TEST_MS}, async () => {
    // F1, the first item (Enter), any key (Enter) back to the consultant's
    // menu, its last item "Выход из подсистемы" (End Enter), any key.
    const headless = reference('F1 Enter Enter End Enter Enter');
    const {context, page} = await web.openPage(browser, {context: PHONE});
    try {
      await load(page);
      const box = await page.evaluate(() => {
        const rect = (e) => e.getBoundingClientRect().toJSON();
        return {canvas: rect(document.getElementById('canvas')), keys: rect(document.getElementById('keys')),
                buttons: [...document.querySelectorAll('#keys button')].map(rect),
                focus: document.activeElement.id};
      });
      assert.deepEqual([box.canvas.left, box.canvas.top, box.canvas.width], [0, 0, 390]);
      assert.ok(Math.abs(box.canvas.height - 292) <= 1, `4:3: ${JSON.stringify(box.canvas)}`);
      assert.ok(Math.abs(box.keys.top - box.canvas.bottom) <= 1, `the bar right under the picture: ${JSON.stringify(box)}`);
      assert.ok(box.buttons.length >= 9);
      for (const b of box.buttons) assert.ok(b.height >= 44 && b.right <= 390, `a button for a finger: ${JSON.stringify(b)}`);
      assert.notEqual(box.focus, 'keyboard', 'no device keyboard before it is asked for');

      await step(page, headless, 'the bar\'s F1', () => barButton(page, 'F1 — помощь').tap());
      const first = await targetPoint(page, 1);
      await step(page, headless, 'a tap on the first item', () => page.touchscreen.tap(first.x, first.y));
      const middle = await pagePoint(page, 320, 175);
      await step(page, headless, 'a tap on the help page', () => page.touchscreen.tap(middle.x, middle.y));
      const last = await targetPoint(page, 10);
      await step(page, headless, 'a tap on "Выход из подсистемы"', () => page.touchscreen.tap(last.x, last.y), 2);
      await step(page, headless, 'a tap on the farewell', () => page.touchscreen.tap(middle.x, middle.y));
      assert.equal((await wait(page)).kind, 'menu');
      assert.deepEqual(page.problems, []);
    } finally {
      await context.close();
    }
  });

  // At 09:00:08 the order of kinds begins with the spool on its inner rim.
  // The training as described (?classic): the wrong answer's hint and the
  // kept line are the additions' own tests; here every tap and typed
  // letter follows a fixed run of keys.
  test('a training answer typed with the device keyboard and the bar\'s F3, ↓, ↑, Enter and Д', {timeout: 2 * TEST_MS},
       async () => {
    const clock = '09:00:08';
    const probe = web.headlessRun('Enter Enter Enter', {args: ['--classic', '--clock', clock]});
    const figureKey = probe.log.some((l) => /^text \d+ \d+: Нажмите какую-либо клавишу$/.test(l)) ? 'Enter' : '';
    const toQuestion = `Enter Enter Enter ${figureKey}`;
    const headless = reference(`${toQuestion} "u" Down "2" Up Backspace Backspace Backspace Enter "Д" F3 "w" Enter`,
                               {args: ['--classic', '--clock', clock]});
    const {context, page} = await web.openPage(browser, {clock, context: PHONE});
    // The device keyboard's Backspace: a key event that names no key, then
    // the field's input.
    const backspace = () => page.evaluate(() => {
      const field = document.getElementById('keyboard');
      field.dispatchEvent(new KeyboardEvent('keydown', {key: 'Unidentified', bubbles: true, cancelable: true}));
      field.dispatchEvent(new InputEvent('input', {inputType: 'deleteContentBackward', bubbles: true}));
    });
    try {
      await load(page, '?classic');
      const item = await targetPoint(page, 1);
      await step(page, headless, 'a tap on "Индивидуальное задание"', () => page.touchscreen.tap(item.x, item.y));
      const middle = await pagePoint(page, 320, 175);
      for (let i = figureKey ? 3 : 2; i > 0; --i)
        await step(page, headless, 'a tap where any key goes on', () => page.touchscreen.tap(middle.x, middle.y));

      const question = await wait(page);
      assert.equal(question.kind, 'formula');
      assert.deepEqual(await barLabels(page), ['F3 и буква — греческая буква', '↓ нижний индекс', '↑ обратно',
                                                'Ctrl-Enter — уровни', 'Enter — готово', 'F1 — помощь', 'клавиатура',
                                                'звук', 'снимок']);
      // The texts of the question's screen in reading order: both pictures'
      // statements and letters row by row, the panel, the prompt.
      assert.deepEqual(await readerText(page), [
        'Дано: R, r, VB = u.', 'Дано: R, r, VB = u.', 'VB', 'VB', 'B', 'B', 'D', 'D',
        'A', 'O', 'C', 'A', 'O', 'C', 'K', 'K', 'E', 'E',
        '♦ Правая панель ♦', 'Запишите выражение для скорости в точке A', 'Введите выражение:',
        'F3 и буква — греческая буква · ↓ нижний индекс · ↑ обратно · Ctrl-Enter — уровни · Enter — готово · F1 — помощь',
      ]);
      const line = question.line;
      const onLine = await pagePoint(page, (line.x1 + line.x2) >> 1, (line.y1 + line.y2) >> 1);
      const waits = await web.keyWaits(page);
      await page.touchscreen.tap(onLine.x, onLine.y);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard', 'the device keyboard is up');
      await page.waitForTimeout(100);
      assert.equal(await web.keyWaits(page), waits, 'a tap on the line is no key');

      await step(page, headless, 'u from the device keyboard', () => page.keyboard.insertText('u'));
      await step(page, headless, 'the bar\'s ↓', () => barButton(page, '↓ нижний индекс').tap());
      await step(page, headless, '2 from the device keyboard', () => page.keyboard.insertText('2'));
      await step(page, headless, 'the bar\'s ↑', () => barButton(page, '↑ обратно').tap());
      for (let i = 0; i < 3; ++i) await step(page, headless, 'the device keyboard\'s Backspace', backspace);
      assert.deepEqual((await readerText(page)).slice(-3, -1), ['Введите выражение:', 'u']);
      await step(page, headless, 'the bar\'s Enter', () => barButton(page, 'Enter — готово').tap());
      assert.equal((await wait(page)).kind, 'yesno');
      await step(page, headless, 'the bar\'s Д', () => barButton(page, 'Д или Enter — да').tap());
      // The rebuke, then the next question.
      while ((await wait(page)).kind !== 'formula') {
        await step(page, headless, 'a tap where any key goes on', () => page.touchscreen.tap(middle.x, middle.y));
      }
      // The student put the device keyboard away; the bar brings it back.
      await page.evaluate(() => document.activeElement.blur());
      await page.waitForTimeout(50);
      assert.notEqual(await page.evaluate(() => document.activeElement.id), 'keyboard');
      await barButton(page, 'клавиатура').tap();
      assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard', 'the device keyboard is up again');
      await step(page, headless, 'the bar\'s F3', () => barButton(page, 'F3 и буква — греческая буква').tap());
      await step(page, headless, 'w from the device keyboard', () => page.keyboard.insertText('w'));
      assert.equal((await readerText(page)).at(-2), 'ω');
      await step(page, headless, 'the bar\'s Enter', () => barButton(page, 'Enter — готово').tap());
      assert.equal(headless.at, headless.shots, 'every screen of the headless run was reached');
      assert.deepEqual(page.problems, []);
    } finally {
      await context.close();
    }
  });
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

describe('the picture and the speaker', () => {
  test('"снимок" downloads the shown page at twice its size, pixel for pixel', {timeout: TEST_MS}, async () => {
    for (const [args, query] of [[[], ''], [['--hercules'], '?hercules']]) {
      const headless = web.headlessRun('Right', {args});
      const {context, page} = await web.openPage(browser);
      try {
        await load(page, query);
        await page.keyboard.press('ArrowRight');
        await web.untilKeyWait(page, 2);
        const [download] = await Promise.all([page.waitForEvent('download'), barButton(page, 'снимок').click()]);
        // The page's clock stands at noon of 2 September 2024.
        assert.equal(download.suggestedFilename(), 'talmo2-20240902-120000.png');
        const png = fs.readFileSync(await download.path());
        assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
        const result = await page.evaluate(async ({picture, shot}) => {
          const decode = async (base64) => {
            const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
            const image = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                                  {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
            const c = new OffscreenCanvas(image.width, image.height).getContext('2d');
            c.drawImage(image, 0, 0);
            return {width: image.width, height: image.height, data: c.getImageData(0, 0, image.width, image.height).data};
          };
          const big = await decode(picture), small = await decode(shot);
          let differing = 0;
          for (let y = 0; y < big.height; ++y)
            for (let x = 0; x < big.width; ++x) {
              const i = 4 * (y * big.width + x), j = 4 * ((y >> 1) * small.width + (x >> 1));
              if (big.data[i] !== small.data[j] || big.data[i + 1] !== small.data[j + 1] || big.data[i + 2] !== small.data[j + 2])
                ++differing;
            }
          return {width: big.width, height: big.height, differing};
        }, {picture: png.toString('base64'), shot: headless.shot(2).toString('base64')});
        const [w, h] = query ? [1440, 696] : [1280, 700];
        assert.deepEqual(result, {width: w, height: h, differing: 0}, `the picture of ${query || 'the EGA'}`);
        assert.match(await page.locator('#status').innerText(), /talmo2-20240902-120000\.png/);
        assert.equal(await web.keyWaits(page), 2, 'no key reached the program');
      } finally {
        await context.close();
      }
    }
  });

  test('?mute and "звук" silence the speaker and are remembered after a reload', {timeout: TEST_MS}, async () => {
    const alarm = web.headlessRun('Ctrl-Break').log.filter((l) => /^(tone|notone)/.test(l))
                     .map((l) => (l === 'notone' ? 0 : Number(l.split(' ')[1])));
    assert.ok(alarm.length > 2, 'Ctrl-Break sounds the alarm');
    const {context, page} = await web.openPage(browser, {initScript: recordTones});
    const sound = () => barButton(page, 'звук');
    const ended = () => page.waitForFunction(() => Module.talmoStats.exitCode !== null, null, {timeout: 20000});
    try {
      await load(page, '?mute');
      assert.equal(await sound().getAttribute('aria-pressed'), 'false');
      await page.keyboard.press('Control+Pause');
      await ended();
      assert.deepEqual(await page.evaluate(() => window.tones), [], 'muted, the alarm is silent');
      // The end: no keys left to offer, and the reader hears it.
      assert.deepEqual(await barLabels(page), []);
      assert.deepEqual(await readerText(page), ['Работа с программой закончена (код завершения 5).']);
      // Without ?mute the switch stays off; turned on, it sounds.
      await load(page);
      assert.equal(await sound().getAttribute('aria-pressed'), 'false');
      await sound().click();
      assert.equal(await sound().getAttribute('aria-pressed'), 'true');
      await page.keyboard.press('Control+Pause');
      await ended();
      assert.deepEqual(await page.evaluate(() => window.tones), alarm);
      await load(page);
      assert.equal(await sound().getAttribute('aria-pressed'), 'true', 'switched on, it stays on');
      // Switched off while a tone sounds, the speaker falls silent at once.
      await page.evaluate(() => Module.talmoHost.tone(440));
      await sound().click();
      assert.deepEqual(await page.evaluate(() => window.tones), [440, 0]);
    } finally {
      await context.close();
    }
  });

  // Vertical and horizontal strokes one native pixel wide, drawn as the
  // picture at 1024 x 768: 1.6 canvas pixels a native column, 768 / 350 =
  // 2.194 a native row. Sharp first by the whole factors (1 and 2), then
  // smooth, every stroke carries the same ink (255 x 1.6 = 408 across, 255 x
  // 2.194 = 559 down); pixels merely repeated would give strokes of 1 or 2
  // columns (255 or 510) and 2 or 3 rows (510 or 765).
  test('the picture\'s strokes are even at a scale that is not whole', {timeout: TEST_MS}, async () => {
    const {context, page} = await web.openPage(browser);
    try {
      await load(page);
      const ink = await page.evaluate(() => {
        const frame = Module.talmoHost.frame();
        const c = frame.getContext('2d');
        c.fillStyle = '#000';
        c.fillRect(0, 0, frame.width, frame.height);
        c.fillStyle = '#fff';
        const columns = [], rows = [];
        for (let x = 20; x < 620; x += 13) columns.push(x);
        for (let y = 20; y < 330; y += 11) rows.push(y);
        columns.forEach((x) => c.fillRect(x, 0, 1, 10));
        rows.forEach((y) => c.fillRect(600, y, 40, 1));
        Module.talmoHost.fit(1024, 768);
        const canvas = document.getElementById('canvas');
        const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const at = (x, y) => shown[4 * (y * canvas.width + x) + 1];
        const sum = (from, to, f) => { let s = 0; for (let i = from; i <= to; ++i) s += f(i); return s; };
        return {size: [canvas.width, canvas.height],
                across: columns.map((x) => sum(Math.floor(x * 1.6) - 3, Math.floor(x * 1.6) + 4, (i) => at(i, 5))),
                down: rows.map((y) => sum(Math.floor(y * 768 / 350) - 4, Math.floor(y * 768 / 350) + 5, (i) => at(1010, i)))};
      });
      assert.deepEqual(ink.size, [1024, 768]);
      for (const s of ink.across) assert.ok(Math.abs(s - 408) <= 40, `a column's stroke carries ${s}: ${ink.across}`);
      for (const s of ink.down) assert.ok(Math.abs(s - 559) <= 56, `a row's stroke carries ${s}: ${ink.down}`);
    } finally {
      await context.close();
    }
  });
});

// A GET of the page's server with these request headers: its status,
// headers and body.
function fetchRaw(url, headers) {
  return new Promise((resolve, reject) => {
    http.get(url, {headers}, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks)}));
    }).on('error', reject);
  });
}

describe('the page\'s server', () => {
  test('sends the files compressed where the browser takes them, as the type they are', {timeout: TEST_MS}, async () => {
    const dir = process.env.TALMO2_WEB_DIR;
    const types = {'talmo2.html': 'text/html; charset=utf-8', 'talmo2.js': 'text/javascript; charset=utf-8',
                   'talmo2.wasm': 'application/wasm'};
    const brotli = fs.existsSync(path.join(dir, 'talmo2.wasm.br'));
    for (const [name, type] of Object.entries(types)) {
      const built = fs.readFileSync(path.join(dir, name));
      const url = `${server.url}/${name}`;
      const gzip = await fetchRaw(url, {'Accept-Encoding': 'gzip, deflate'});
      assert.equal(gzip.status, 200);
      assert.equal(gzip.headers['content-type'], type, name);
      assert.equal(gzip.headers['content-encoding'], 'gzip', name);
      assert.equal(gzip.headers.vary, 'Accept-Encoding');
      assert.equal(Number(gzip.headers['content-length']), gzip.body.length);
      assert.ok(gzip.body.length < built.length / 2, `${name}: ${gzip.body.length} of ${built.length} bytes`);
      assert.deepEqual(zlib.gunzipSync(gzip.body), built, `${name} gzipped`);
      for (const refusal of [{}, {'Accept-Encoding': 'identity'}, {'Accept-Encoding': 'gzip;q=0, br;q=0'}]) {
        const plain = await fetchRaw(url, refusal);
        assert.equal(plain.headers['content-encoding'], undefined, `${name} with ${JSON.stringify(refusal)}`);
        assert.equal(plain.headers['content-type'], type);
        assert.deepEqual(plain.body, built);
      }
      const br = await fetchRaw(url, {'Accept-Encoding': 'gzip, br'});
      assert.equal(br.headers['content-encoding'], brotli ? 'br' : 'gzip', name);
      if (brotli) assert.deepEqual(zlib.brotliDecompressSync(br.body), built, `${name} in brotli`);
      // A second look at an unchanged file costs no body.
      const again = await fetchRaw(url, {'Accept-Encoding': 'gzip', 'If-None-Match': gzip.headers.etag});
      assert.equal(again.status, 304);
      assert.equal(again.body.length, 0);
    }
    assert.equal((await fetchRaw(`${server.url}/../../etc/passwd`, {})).status, 404);
    // The browser loads the program through it, compressed (on the page's
    // own clock, which keeps the record of what it loaded).
    const {context, page} = await web.openPage(browser, {fixedClock: false});
    try {
      await load(page);
      const wasm = await page.evaluate(() => performance.getEntriesByType('resource')
                                                     .filter((e) => e.name.endsWith('/talmo2.wasm'))
                                                     .map((e) => [e.encodedBodySize, e.decodedBodySize])[0]);
      assert.equal(wasm[1], fs.statSync(path.join(dir, 'talmo2.wasm')).size);
      assert.ok(wasm[0] < wasm[1] / 2, `talmo2.wasm came as ${wasm[0]} bytes`);
    } finally {
      await context.close();
    }
  });
});
