// The page on a phone, in English (opened with ?language=en): portrait size,
// touch, no keyboard. Taps start the game, the name goes in through the soft
// keyboard's input, two levels are solved by taps alone, the tab is closed
// during the third, and the result is in the table when the page is opened
// again; a long press on the title starts the bonus round. The page shows
// none of its German words and never asks for the German data pack.
//
//   node tests/web/phone_test.mjs SITE_DIR DATA_DIR ZAVIK_LEVELS
// (the English data set is DATA_DIR-en)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { GamePage, germanWords, launch, loadScreens, pageWords, sleep } from './game_page.mjs';
import { serveFolder } from './server.mjs';

const [siteDir, germanDataDir, levelTool] = process.argv.slice(2);
if (!siteDir || !germanDataDir || !levelTool) {
  console.error('usage: node phone_test.mjs SITE_DIR DATA_DIR ZAVIK_LEVELS');
  process.exit(2);
}
const dataDir = `${germanDataDir}-en`;
const screens = loadScreens(dataDir);

function solution(level) {
  const out = execFileSync(levelTool, ['solve', join(dataDir, `ZAV${level}.LEV`)]).toString();
  return [...out.split('\n').slice(1).join(' ').matchAll(/(\d),(\d)/g)].map((m) => [m[1] - 1, m[2] - 1]);
}
const cellCentre = ([column, row]) => [1 + column * 20 + 10, 1 + row * 22 + 11];
const startField = [70, 168];
const away = [20, 20];

const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// A touch on a screen pixel, through the page's letterbox.
async function screenPoint(game, x, y) {
  const box = await game.page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return [box.left + ((x + 0.5) * box.width) / 320, box.top + ((y + 0.5) * box.height) / 200];
}
async function tap(game, x, y) {
  await game.page.touchscreen.tap(...(await screenPoint(game, x, y)));
}

// The cell's top-left part (the game's pointer hangs down and right of the tap).
async function cellPixels(game, [x, y]) {
  const shot = await game.grab();
  const out = [];
  for (let dy = -6; dy <= -2; dy += 2)
    for (let dx = -6; dx <= -2; dx += 2) out.push(...shot.subarray(((y + dy) * 320 + x + dx) * 3, ((y + dy) * 320 + x + dx) * 3 + 3));
  return out.join(',');
}

// A tap on an empty cell until it has its stone: a tap in the moment the
// game places the previous stone is lost, as a click was on the old PC.
async function tapCell(game, cell) {
  const point = cellCentre(cell);
  const before = await cellPixels(game, point);
  for (let attempt = 0; attempt < 10; ++attempt) {
    await tap(game, ...point);
    const end = Date.now() + 1500;
    while (Date.now() < end) {
      if ((await cellPixels(game, point)) !== before) return;
      await sleep(50);
    }
  }
  throw new Error(`the tap on cell ${cell} did not place a stone`);
}

// What a soft keyboard sends: input events on the focused text field.
async function softKeyboard(game, text) {
  await game.page.evaluate((text) => {
    const keys = document.activeElement;
    for (const ch of text) {
      keys.value += ch;
      keys.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: ch, bubbles: true }));
    }
    keys.form.requestSubmit();  // the keyboard's Enter
  }, text);
}

async function startUpByTouch(game, name) {
  await game.waitFor('klick', 120000);
  await game.waitFor('nameEntry', 30000, () => tap(game, ...away));
  // The tap that opened the line put the focus into the soft keyboard's field.
  await game.page.waitForFunction(() => document.activeElement?.id === 'keys', { timeout: 10000 });
  await softKeyboard(game, name);
  await game.waitFor('title', 60000);
}

async function onToNextBoard(game) {
  await game.waitWhile('board', 10000);
  await game.waitFor('board', 60000, () => tap(game, ...away));
}

// Every file the page asks for, the German pack's name among them if it does.
const asked = [];
async function openPhonePage(browser) {
  const game = await GamePage.open(browser, screens);
  await game.page.setViewport(phone);
  game.page.on('request', (r) => asked.push(new URL(r.url()).pathname));
  return game;
}
const germanPack = /\/index\.data/;

const site = await serveFolder(siteDir);
const english = `${site.url}?language=en`;
const profile = mkdtempSync(join(tmpdir(), 'zavik-phone-'));

test('the page on a phone', async (t) => {
  const browser = await launch(profile);
  t.after(() => browser.close());
  let game = await openPhonePage(browser);
  await game.page.goto(english, { waitUntil: 'load' });

  await t.test('the page does not scroll or zoom on touch', async () => {
    const rules = await game.page.evaluate(() => ({
      touch: getComputedStyle(document.body).touchAction,
      overscroll: getComputedStyle(document.body).overscrollBehaviorY,
      viewport: document.querySelector('meta[name=viewport]').content,
    }));
    assert.equal(rules.touch, 'none');
    assert.equal(rules.overscroll, 'none');
    assert.match(rules.viewport, /user-scalable=no/);
  });

  await t.test('start-up and the name through the soft keyboard', async () => {
    await startUpByTouch(game, 'Tap');
    const words = await pageWords(game.page);
    assert.match(words, /Skip the intro/);
    assert.doesNotMatch(words, germanWords);
  });

  await t.test('two levels solved by taps alone', async () => {
    await tap(game, ...startField);
    await game.waitFor('board', 60000, async () => {
      if (await game.isShowing('title')) await tap(game, ...startField);
    });
    for (const level of [1, 2]) {
      for (const cell of solution(level)) await tapCell(game, cell);
      await onToNextBoard(game);
    }
    assert.equal(await game.storedTable(), null, 'nothing is written while the game runs');
  });

  await t.test('closing the tab during a game keeps the result', async () => {
    await game.page.close({ runBeforeUnload: false });
    game = await openPhonePage(browser);
    // The language was remembered: the plain address opens the English page.
    await game.page.goto(site.url, { waitUntil: 'load' });
    await game.page.waitForFunction(() => Module.calledRun === true, { timeout: 30000 });
    const table = await game.storedTable();
    assert.ok(table, 'the table is stored');
    const names = [...Array(10).keys()].map((slot) =>
      table.subarray(slot * 21, slot * 21 + 21).toString('latin1').replace(/\0.*$/s, ''));
    assert.ok(names.includes('TAP'), `names: ${names}`);
  });

  await t.test('a long press on the title starts the bonus round', async () => {
    await startUpByTouch(game, 'Tap');
    const [x, y] = await screenPoint(game, ...away);
    for (let attempt = 0; attempt < 5 && (await game.isShowing('title')); ++attempt) {
      await game.page.touchscreen.touchStart(x, y);
      await sleep(700);  // a long press: the right button goes down after half a second
      await game.page.touchscreen.touchEnd();
      await game.waitWhile('title', 3000);
    }
    assert.ok(!(await game.isShowing('title')), 'the title screen stayed');
    assert.ok(!(await game.isShowing('highscores')) && !(await game.isShowing('board')));
  });

  await t.test('no German data pack was asked for, none was kept for offline play', async () => {
    assert.ok(asked.some((path) => path.startsWith('/index-en.data')), `asked: ${asked}`);
    assert.deepEqual(asked.filter((path) => germanPack.test(path)), []);
    const kept = await game.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const cache = await caches.open('zavik-' + build.version);
      return (await cache.keys()).map((r) => new URL(r.url).pathname);
    });
    assert.ok(kept.includes('/index-en.data.gz'), `kept: ${kept}`);
    assert.deepEqual(kept.filter((path) => germanPack.test(path)), []);
  });

  await t.test('no console errors', () => assert.deepEqual(game.problems, []));
});

test('a missing data file is said on the page', async (t) => {
  const browser = await launch(mkdtempSync(join(tmpdir(), 'zavik-phone-')));
  t.after(() => browser.close());
  const page = await browser.newPage();
  await page.setViewport(phone);
  await page.setRequestInterception(true);
  page.on('request', (r) => (r.url().includes('index-en.data') ? r.respond({ status: 404, body: '' }) : r.continue()));
  await page.goto(english, { waitUntil: 'load' });
  await page.waitForFunction(() => document.getElementById('about').getAttribute('role') === 'alert', { timeout: 30000 });
  assert.match(await page.$eval('#about', (e) => e.textContent),
               /^The game could not be loaded \(index-en\.data(\.gz)? is missing, the server answers 404\)/);
  assert.doesNotMatch(await pageWords(page), germanWords);
});

test.after(() => {
  site.close();
  rmSync(profile, { recursive: true, force: true });
});
