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
  test('a training answer typed with the device keyboard and the bar\'s F3, ↓, ↑, Enter and Д', {timeout: 2 * TEST_MS},
       async () => {
    const clock = '09:00:08';
    const probe = web.headlessRun('Enter Enter Enter', {args: ['--clock', clock]});
    const figureKey = probe.log.some((l) => /^text \d+ \d+: Нажмите какую-либо клавишу$/.test(l)) ? 'Enter' : '';
    const toQuestion = `Enter Enter Enter ${figureKey}`;
    const headless = reference(`${toQuestion} "u" Down "2" Up Backspace Backspace Backspace Enter "Д" F3 "w" Enter`,
                               {args: ['--clock', clock]});
    const {context, page} = await web.openPage(browser, {clock, context: PHONE});
    // The device keyboard's Backspace: a key event that names no key, then
    // the field's input.
    const backspace = () => page.evaluate(() => {
      const field = document.getElementById('keyboard');
      field.dispatchEvent(new KeyboardEvent('keydown', {key: 'Unidentified', bubbles: true, cancelable: true}));
      field.dispatchEvent(new InputEvent('input', {inputType: 'deleteContentBackward', bubbles: true}));
    });
    try {
      await load(page);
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
