// The web build in headless Chromium, served by a small local server: the
// page loads, start-up runs to the name entry, a name and Enter reach the
// title screen, start shows the board, a click changes a cell, two solved
// levels and the end button write a highscore into the browser's storage,
// and after a reload the highscore screen shows it. A returning player uses
// the page's controls by keyboard: skips the intro and chooses English, which
// is remembered, speaks English on the page and loads only the English data.
// A browser whose storage fails sees the report wait for a key, then the
// game goes on.
//
//   node tests/web/browser_test.mjs SITE_DIR DATA_DIR ZAVIK_LEVELS
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { GamePage, germanWords, launch, loadScreens, pageWords, sleep } from './game_page.mjs';
import { serveFolder } from './server.mjs';

const [siteDir, dataDir, levelTool] = process.argv.slice(2);
if (!siteDir || !dataDir || !levelTool) {
  console.error('usage: node browser_test.mjs SITE_DIR DATA_DIR ZAVIK_LEVELS');
  process.exit(2);
}
const screens = loadScreens(dataDir);
const englishScreens = loadScreens(`${dataDir}-en`);

// The clicks that solve a level, column and row from 0, from the level tool
// (which counts from 1).
function solution(level) {
  const out = execFileSync(levelTool, ['solve', join(dataDir, `ZAV${level}.LEV`)]).toString();
  return [...out.split('\n').slice(1).join(' ').matchAll(/(\d),(\d)/g)].map((m) => [m[1] - 1, m[2] - 1]);
}

// Game type 1 (the first one): cells 20 x 22 pixels from (1, 1); the end
// button; the title screen's fields; a point that is no field, cell or
// button on any screen the test passes.
const cellCentre = ([column, row]) => [1 + column * 20 + 10, 1 + row * 22 + 11];
const endButton = [219, 170];
const startField = [70, 168];
const highscoresField = [150, 168];
const quitField = [300, 168];
const away = [300, 20];

// The move counter (right edge x 47, row 179): it counts every click that
// made a move, and stands on a plate no scene object crosses.
async function moveCounterLook(game) {
  const shot = await game.grab();
  const out = [];
  for (let y = 178; y < 190; ++y) out.push(...shot.subarray((y * 320 + 10) * 3, (y * 320 + 50) * 3));
  return out.join(',');
}

// A click on an empty cell is a move. The game takes a moment to place the
// stone, and a click in that moment is lost as it was on the old PC; so the
// click is repeated until the move counter shows it (a second click on the
// then coloured cell does nothing), or the board is gone because the click
// solved it.
async function clickCell(game, cell) {
  const before = await moveCounterLook(game);
  for (let attempt = 1; attempt <= 5; ++attempt) {
    await game.click(...cellCentre(cell));
    const end = Date.now() + 3000 * attempt;
    while (Date.now() < end) {
      if (!(await game.isShowing('board')) || (await moveCounterLook(game)) !== before) return attempt;
      await sleep(50);
    }
  }
  throw new Error(`five clicks on cell ${cell} changed nothing`);
}

// After a solved level: the level end and story pictures are clicked
// through until the next board.
async function onToNextBoard(game) {
  await game.waitWhile('board', 10000);
  await game.waitFor('board', 60000, () => game.click(...away));
}

// The canvas once it has stopped changing: two looks half a second apart
// agree (a screen that draws its texts after its picture is then complete).
async function settledGrab(game, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  let last = await game.grab();
  while (Date.now() < end) {
    await sleep(500);
    const now = await game.grab();
    if (Buffer.compare(Buffer.from(now), Buffer.from(last)) === 0) return now;
    last = now;
  }
  throw new Error(`the screen kept changing for ${timeoutMs} ms`);
}

// Slot 9 is first place: ten names of 21 bytes, then ten scores.
const firstPlace = (table) => ({
  name: table.subarray(9 * 21, 10 * 21).toString('latin1').replace(/\0.*$/s, ''),
  score: table.readInt32LE(210 + 9 * 4),
});

const site = await serveFolder(siteDir);
const profile = mkdtempSync(join(tmpdir(), 'zavik-web-'));

test('the page', async (t) => {
  const browser = await launch(profile);
  t.after(() => browser.close());
  const game = await GamePage.open(browser, screens);

  await t.test('loads every file from the folder and starts', async () => {
    const files = readdirSync(siteDir);
    for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data', 'index-en.data']) assert.ok(files.includes(f), f);
    const bytes = files.reduce((sum, f) => sum + statSync(join(siteDir, f)).size, 0);
    await game.page.goto(site.url, { waitUntil: 'load' });
    await game.page.waitForFunction(() => Module.calledRun === true, { timeout: 30000 });
    const ms = await game.page.evaluate(() => performance.now());
    console.log(`# page: ${(bytes / 1e6).toFixed(2)} MB in ${files.length} files, running ${ms.toFixed(0)} ms after the navigation`);
  });

  let factoryHighscores;
  await t.test('start-up, name entry with a German key, title screen', async () => {
    await game.startUpToTitle('Jäger 7');
    const ms = await game.page.evaluate(() => performance.now());
    console.log(`# title screen ${ms.toFixed(0)} ms after the navigation (the test clicks and types as soon as it can)`);
    await game.click(...highscoresField);
    await game.waitFor('highscores', 10000);
    factoryHighscores = await settledGrab(game);
    await game.click(...away);
    await game.waitFor('title', 10000);
  });

  await t.test('start shows the board and a click changes a cell', async () => {
    await game.click(...startField);
    await game.waitFor('board', 60000);
    const [first] = solution(1);
    // clickCell waits until the cell shows the click.
    const attempts = await clickCell(game, first);
    console.log(`# the first cell took ${attempts} click(s)`);
  });

  await t.test('two levels solved and the end button write a highscore', async () => {
    for (const cell of solution(1).slice(1)) await clickCell(game, cell);
    await game.snap('solved-1');
    await onToNextBoard(game);
    for (const cell of solution(2)) await clickCell(game, cell);
    await game.snap('solved-2');
    await onToNextBoard(game);
    assert.equal(await game.storedTable(), null, 'nothing is written before the game ends');
    // The player goes to another page and back: the tab goes into the
    // browser's back/forward cache and comes back from it, the game goes on,
    // and its result is entered once, by the end button.
    await game.page.evaluate(() => window.addEventListener('pageshow', (e) => { window.restoredFromCache = e.persisted; }));
    const cdp = await game.page.createCDPSession();
    await cdp.send('Page.enable');
    let notRestored = 'no reason given';
    cdp.on('Page.backForwardCacheNotUsed', (e) => { notRestored = JSON.stringify(e.notRestoredExplanations); });
    await game.page.goto(`${site.url}icon-192.png`, { waitUntil: 'load' });
    await game.page.goBack({ waitUntil: 'load' });
    await game.page.waitForFunction(() => window.restoredFromCache !== undefined, { timeout: 10000 })
      .catch(() => assert.fail(`the page was loaded anew, not restored from the cache: ${notRestored}`));
    assert.equal(await game.page.evaluate(() => window.restoredFromCache), true, notRestored);
    await cdp.detach();
    // The end button may be clicked in the moment a click is lost too: it
    // is clicked until the board is gone (on the title screen it is no field).
    await game.waitFor('title', 30000, async () => {
      if (await game.isShowing('board')) await game.click(...endButton);
      else await game.click(...away);
    });
    await game.snap('ended');
    const table = await game.storedTable();
    assert.ok(table, 'the table is stored');
    assert.equal(table.length, 290);
    // The entry line takes capitals, digits and "_" for the space; the
    // umlaut arrives as its DOS code, which the line does not take.
    assert.equal(firstPlace(table).name, 'JGER_7');
    assert.ok(firstPlace(table).score > 2000, `score ${firstPlace(table).score}`);
    assert.notEqual(table.subarray(8 * 21, 9 * 21).toString('latin1').replace(/\0.*$/s, ''), 'JGER_7',
                    'the run is in the table twice');
  });

  await t.test('after a reload the highscore screen shows it', async () => {
    await game.page.reload({ waitUntil: 'load' });
    await game.startUpToTitle('Anna');
    await game.click(...highscoresField);
    await game.waitFor('highscores', 10000);
    const now = await settledGrab(game);
    await game.snap('highscores');
    // Only the first-place line differs from the factory table: a band of
    // text height.
    let top = 200, bottom = -1;
    for (let i = 0; i < now.length; ++i)
      if (now[i] !== factoryHighscores[i]) {
        const y = Math.floor(i / 960);
        top = Math.min(top, y);
        bottom = Math.max(bottom, y);
      }
    assert.ok(bottom >= top, 'the highscore screen shows the new entry');
    assert.ok(bottom - top < 16, `rows ${top}..${bottom} changed`);
  });

  await t.test('the quit field ends the game and the page offers a new start', async () => {
    await game.click(...away);
    await game.waitFor('title', 10000);
    await game.click(...quitField);
    await game.page.waitForFunction(() => document.querySelector('#about button')?.textContent === 'Neu starten',
                                    { timeout: 10000 });
  });

  await t.test('no console errors', () => assert.deepEqual(game.problems, []));
});

test('a returning player chooses by keyboard: the intro skipped, the page in English', async (t) => {
  const browser = await launch(mkdtempSync(join(tmpdir(), 'zavik-web-')));
  t.after(() => browser.close());
  const game = await GamePage.open(browser, englishScreens);
  const page = game.page;
  const asked = [];
  page.on('request', (r) => asked.push(new URL(r.url()).pathname));
  const printed = [];
  page.on('console', (m) => printed.push(m.text()));
  await page.goto(site.url, { waitUntil: 'load' });
  assert.equal(await page.$eval('#skipIntro', (e) => e.checked), false, 'the intro shows on the first visit');
  assert.equal(await page.$eval('#language', (e) => e.value), 'de', 'German by default');
  // The intro draws no arrow of its own: the browser's pointer shows.
  await page.waitForFunction(() => getComputedStyle(document.getElementById('screen')).cursor === 'default',
                             { timeout: 60000 });
  // Tab goes to the page's controls; Space ticks the box and does not reach the game.
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'skipIntro');
  await page.keyboard.press('Space');
  assert.equal(await page.$eval('#skipIntro', (e) => e.checked), true);
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'language');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'fullscreen');
  // The other language is the next in the list; the page starts again in it.
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  asked.length = 0;
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.keyboard.press('ArrowDown')]);
  assert.equal(new URL(page.url()).searchParams.get('language'), 'en');

  // Remembered: the plain address opens the English page, the intro skipped.
  await page.goto(site.url, { waitUntil: 'load' });
  await page.waitForFunction(() => Module.calledRun === true, { timeout: 30000 });
  const started = await page.evaluate(() => performance.now());
  await game.waitFor('nameEntry', 10000);
  const ms = (await page.evaluate(() => performance.now())) - started;
  console.log(`# name entry ${ms.toFixed(0)} ms after the program started, intro skipped`);
  // The game draws no arrow on the name entry; the page shows its own once
  // the game's has been hidden for a moment.
  await page.waitForFunction(() => getComputedStyle(document.getElementById('screen')).cursor === 'default',
                             { timeout: 5000 });
  await game.waitForEditLine();
  await game.typeLine('Anna');
  await game.waitFor('title', 60000);
  await page.waitForFunction(() => getComputedStyle(document.getElementById('screen')).cursor === 'none',
                             { timeout: 10000 });
  const running = await pageWords(page);
  assert.match(running, /a puzzle on 7 × 7 squares.*Skip the intro.*Full screen/);
  assert.doesNotMatch(running, germanWords);
  await game.click(...quitField);
  await page.waitForFunction(() => document.querySelector('#about button')?.textContent === 'Start again',
                             { timeout: 10000 });
  const ended = await pageWords(page);
  assert.match(ended, /The game has ended/);
  assert.doesNotMatch(ended, germanWords);
  // The game itself was told the language: its farewell line is English.
  assert.ok(printed.some((line) => line.includes('THANK YOU FOR YOUR INTEREST')), `printed: ${printed}`);
  assert.ok(asked.some((path) => path.startsWith('/index-en.data')), `asked: ${asked}`);
  assert.deepEqual(asked.filter((path) => path.startsWith('/index.data')), [], 'the German data pack was fetched');
  assert.deepEqual(game.problems, []);
});

test('a failing storage is reported and the game goes on', async (t) => {
  const failing = mkdtempSync(join(tmpdir(), 'zavik-web-'));
  const browser = await launch(failing);
  t.after(async () => {
    await browser.close();
    rmSync(failing, { recursive: true, force: true });
  });
  const game = await GamePage.open(browser, screens, (page) =>
    page.evaluateOnNewDocument(() => {
      indexedDB.open = () => { throw new DOMException('storage is switched off', 'UnknownError'); };
    }));
  await game.page.goto(site.url, { waitUntil: 'load' });
  await game.waitFor('klick', 120000);
  await game.waitFor('nameEntry', 30000, () => game.click(...away));
  await game.waitForEditLine();
  await game.typeLine('Anna');
  // The report waits for a key; only then the title screen comes. Without
  // the report the screen would go on changing until the title shows.
  await settledGrab(game, 60000);
  await game.snap('storage-failed');
  assert.ok(!(await game.isShowing('title')), 'the title screen came without the report');
  await game.press([' ', 'Space', ' ']);
  await game.waitFor('title', 60000);
  assert.deepEqual(game.problems, []);
});

test.after(() => {
  site.close();
  rmSync(profile, { recursive: true, force: true });
});
