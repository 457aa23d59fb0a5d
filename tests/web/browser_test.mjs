// The web build in headless Chromium: the page loads, start-up runs to the
// name entry, a name and Enter reach the title screen, start shows the
// board, a click changes a cell, two solved levels and the end button write
// a highscore into the browser's storage, and after a reload the highscore
// screen shows it. A second browser profile whose storage fails sees
// "FEHLER HIGHSCORE" wait for a key, then the game goes on.
//
// Screens are told apart by comparing the canvas with the data set's
// pictures at a grid of points, so the test follows the pictures the data
// tool draws.
//
//   node tests/web/browser_test.mjs SITE_DIR DATA_DIR ZAVIK_LEVELS
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serveFolder } from './server.mjs';

const [siteDir, dataDir, levelTool] = process.argv.slice(2);
if (!siteDir || !dataDir || !levelTool) {
  console.error('usage: node browser_test.mjs SITE_DIR DATA_DIR ZAVIK_LEVELS');
  process.exit(2);
}
const chromium = process.env.CHROMIUM ?? '/usr/bin/chromium';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// --- The data set's pictures ------------------------------------------------

// A 320 x 200 picture file: 128-byte header, run-length coded rows, 0Ch and
// the 256-colour palette at the end. Returns RGB per pixel as the game shows
// it (6-bit colour registers spread over 0..255).
function readPicture(name) {
  const bytes = readFileSync(join(dataDir, name));
  const perLine = bytes.readUInt16LE(66);
  const palette = bytes.subarray(bytes.length - 768);
  const indices = new Uint8Array(320 * 200);
  let at = 128;
  for (let y = 0; y < 200; ++y) {
    const line = new Uint8Array(perLine);
    for (let x = 0; x < perLine;) {
      let value = bytes[at++];
      let count = 1;
      if (value >= 0xc0) {
        count = value & 0x3f;
        value = bytes[at++];
      }
      for (; count > 0 && x < perLine; --count) line[x++] = value;
    }
    indices.set(line.subarray(0, 320), y * 320);
  }
  const spread = (v) => ((v >> 2) << 2) | (v >> 6);
  const rgb = new Uint8Array(320 * 200 * 3);
  for (let i = 0; i < indices.length; ++i)
    for (let c = 0; c < 3; ++c) rgb[i * 3 + c] = spread(palette[indices[i] * 3 + c]);
  return rgb;
}

// Where each screen is told apart: its picture and the part of it that the
// game leaves as it is.
const screens = {
  klick: { picture: 'ZAV92A.QPC', x0: 0, y0: 0, x1: 320, y1: 180 },
  nameEntry: { picture: 'ZAV90A.QPC', x0: 0, y0: 0, x1: 96, y1: 170 },
  title: { picture: 'ZAV0A.QPC', x0: 0, y0: 0, x1: 320, y1: 200 },
  highscores: { picture: 'ZAV95.QPC', x0: 0, y0: 0, x1: 320, y1: 200, share: 0.6 },
  board: { picture: 'ZAV2A.QPC', x0: 0, y0: 152, x1: 320, y1: 200 },
};
for (const s of Object.values(screens)) s.rgb = readPicture(s.picture);

// --- The page ---------------------------------------------------------------

// The canvas as 320 x 200 RGB, one sample from the middle of each pixel.
async function grabScreen(page) {
  const samples = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const all = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const out = [];
    for (let y = 0; y < 200; ++y)
      for (let x = 0; x < 320; ++x) {
        const at = (Math.floor((y + 0.5) * canvas.height / 200) * canvas.width +
                    Math.floor((x + 0.5) * canvas.width / 320)) * 4;
        out.push(all[at], all[at + 1], all[at + 2]);
      }
    return out;
  });
  return Uint8Array.from(samples);
}

function shareMatching(shot, screen) {
  let hits = 0, total = 0;
  for (let y = screen.y0 + 2; y < screen.y1; y += 6)
    for (let x = screen.x0 + 2; x < screen.x1; x += 6) {
      const i = (y * 320 + x) * 3;
      const close = [0, 1, 2].every((c) => Math.abs(shot[i + c] - screen.rgb[i + c]) <= 8);
      hits += close ? 1 : 0;
      ++total;
    }
  return hits / total;
}

async function isShowing(page, name) {
  const screen = screens[name];
  return shareMatching(await grabScreen(page), screen) >= (screen.share ?? 0.9);
}

// Waits until `name` is on the screen; `poke` (if given) runs between looks.
async function waitFor(page, name, timeoutMs, poke) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (await isShowing(page, name)) return;
    if (poke) await poke();
    await sleep(250);
  }
  const shot = await grabScreen(page);
  const picture = join(tmpdir(), `zavik-web-no-${name}.png`);
  await page.screenshot({ path: picture });
  assert.fail(`${name} did not appear within ${timeoutMs} ms (${shareMatching(shot, screens[name]).toFixed(2)} ` +
              `of it matches; the page is in ${picture})`);
}

// With ZAVIK_WEB_SHOTS=DIR the page is photographed at each stage.
async function snap(page, label) {
  if (process.env.ZAVIK_WEB_SHOTS) await page.screenshot({ path: join(process.env.ZAVIK_WEB_SHOTS, `${label}.png`) });
}

async function waitWhile(page, name, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end && (await isShowing(page, name))) await sleep(100);
}

// A click on a screen pixel, through the page's letterbox.
async function clickScreen(page, x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const px = box.left + ((x + 0.5) * box.width) / 320;
  const py = box.top + ((y + 0.5) * box.height) / 200;
  await page.mouse.move(px, py);
  await page.mouse.down();
  await sleep(40);
  await page.mouse.up();
  await sleep(40);
}

// A key as a German keyboard sends it (puppeteer's own layout has no umlauts).
async function typeKey(cdp, key, code) {
  const base = { key, code, text: key.length === 1 ? key : undefined };
  if (key === 'Enter') base.text = '\r';
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...base });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code });
  await sleep(30);
}

async function typeName(page, text) {
  const cdp = await page.createCDPSession();
  for (const ch of text) await typeKey(cdp, ch, '');
  await typeKey(cdp, 'Enter', 'Enter');
  await cdp.detach();
}

// The stored highscore table as the page's database holds it.
async function storedTable(page) {
  const bytes = await page.evaluate(async () => {
    const db = await Module.zavikOpenDatabase();
    const value = await new Promise((resolve, reject) => {
      const request = db.transaction('files').objectStore('files').get('ZAVIKHI.DAT');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    db.close();
    return value === undefined ? null : Array.from(new Uint8Array(value));
  });
  return bytes && Buffer.from(bytes);
}

// Slot 9 is first place: 21 bytes of name, then the score.
const firstPlace = (table) => ({
  name: table.subarray(261, 282).toString('latin1').replace(/\0.*$/s, ''),
  score: table.readInt32LE(282),
});

// The clicks that solve a level, column and row, from the level tool.
function solution(level) {
  const out = execFileSync(levelTool, ['solve', join(dataDir, `ZAV${level}.LEV`)]).toString();
  return [...out.split('\n').slice(1).join(' ').matchAll(/(\d),(\d)/g)].map((m) => [+m[1], +m[2]]);
}

// Game type 1: cells 20 x 22 pixels from (1, 1); the end button.
const cellCentre = ([column, row]) => [1 + column * 20 + 10, 1 + row * 22 + 11];
const endButton = [219, 170];
const field = { start: [70, 168], highscores: [150, 168] };
const away = [20, 20];

async function launch(profile) {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run', '--window-size=1000,800'],
  });
}

// Console errors and uncaught exceptions fail the test.
function watchConsole(page, problems) {
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`page: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request: ${r.url()}`));
}

async function openGame(browser, url, problems) {
  const page = await browser.newPage();
  await page.setViewport({ width: 960, height: 760 });
  watchConsole(page, problems);
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

// From the page load through the start-up to the title screen.
async function startUpToTitle(page, name) {
  await waitFor(page, 'klick', 40000);
  // The click counts once the picture has risen completely.
  await waitFor(page, 'nameEntry', 15000, () => clickScreen(page, ...away));
  await sleep(500);
  await typeName(page, name);
  await waitFor(page, 'title', 15000);
}

// A click on a cell; the game takes a moment to place the stone, and a click
// in that moment is lost as it was on the old PC.
async function clickCell(page, cell) {
  await clickScreen(page, ...cellCentre(cell));
  await sleep(400);
}

async function solveLevel(page, level) {
  await sleep(1500);  // the board's picture is in; its loop starts a moment later
  for (const cell of solution(level)) await clickCell(page, cell);
  await snap(page, `solved-${level}`);
  // Level end, story pictures: clicked through until the next board.
  await waitWhile(page, 'board', 10000);
  await waitFor(page, 'board', 60000, () => clickScreen(page, ...away));
}

const site = await serveFolder(siteDir);
const profile = mkdtempSync(join(tmpdir(), 'zavik-web-'));

test('the page', async (t) => {
  const problems = [];
  const browser = await launch(profile);
  t.after(() => browser.close());
  let page;

  await t.test('loads with every file from the folder', async () => {
    const files = readdirSync(siteDir);
    for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data']) assert.ok(files.includes(f), f);
    const bytes = files.reduce((sum, f) => sum + statSync(join(siteDir, f)).size, 0);
    const started = Date.now();
    page = await openGame(browser, site.url, problems);
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true, { timeout: 10000 });
    console.log(`# page: ${(bytes / 1e6).toFixed(2)} MB in ${files.length} files, running after ${Date.now() - started} ms`);
  });

  let factoryHighscores;
  await t.test('start-up, name entry with a German key, title screen', async () => {
    const started = Date.now();
    await startUpToTitle(page, 'Jäger 7');
    console.log(`# title screen ${Date.now() - started} ms after the page ran`);
    await clickScreen(page, ...field.highscores);
    await waitFor(page, 'highscores', 10000);
    await sleep(500);
    factoryHighscores = await grabScreen(page);
    await clickScreen(page, ...away);
    await waitFor(page, 'title', 10000);
  });

  await t.test('start shows the board and a click changes a cell', async () => {
    await clickScreen(page, ...field.start);
    await waitFor(page, 'board', 20000);
    const [first] = solution(1);
    const [x, y] = cellCentre(first);
    const cellPixels = async () => {
      const shot = await grabScreen(page);
      const out = [];
      for (let dy = -8; dy <= 8; dy += 2) for (let dx = -8; dx <= 8; dx += 2) out.push(...shot.subarray(((y + dy) * 320 + x + dx) * 3, ((y + dy) * 320 + x + dx) * 3 + 3));
      return out;
    };
    await page.mouse.move(5, 5);  // the arrow out of the way
    await sleep(1500);  // the board's picture is in; its loop starts a moment later
    const before = await cellPixels();
    await clickCell(page, first);
    await page.mouse.move(5, 5);
    await sleep(200);
    assert.notDeepEqual(await cellPixels(), before);
  });

  await t.test('two levels solved and the end button write a highscore', async () => {
    const [, ...rest] = solution(1);
    for (const cell of rest) await clickCell(page, cell);
    await snap(page, 'solved-1');
    await waitWhile(page, 'board', 10000);
    await waitFor(page, 'board', 60000, () => clickScreen(page, ...away));
    await snap(page, 'board-2');
    await solveLevel(page, 2);
    await snap(page, 'board-3');
    assert.equal(await storedTable(page), null, 'nothing is written before the game ends');
    await clickScreen(page, ...endButton);
    await sleep(1000);
    await snap(page, 'ended');
    await waitFor(page, 'title', 30000, () => clickScreen(page, ...away));
    const table = await storedTable(page);
    assert.ok(table, 'the table is stored');
    assert.equal(table.length, 290);
    // The entry line takes capitals, digits and "_" for the space; the
    // umlaut arrives as its DOS code, which the line does not take.
    assert.deepEqual(firstPlace(table).name, 'JGER_7');
    assert.ok(firstPlace(table).score > 2000, `score ${firstPlace(table).score}`);
  });

  await t.test('after a reload the highscore screen shows it', async () => {
    await page.reload({ waitUntil: 'load' });
    await startUpToTitle(page, 'Jäger 7');
    await clickScreen(page, ...field.highscores);
    await waitFor(page, 'highscores', 10000);
    await sleep(500);
    const now = await grabScreen(page);
    // Only the first-place line differs from the factory table: a band
    // of text height.
    let top = 200, bottom = -1;
    for (let y = 0; y < 200; ++y)
      for (let x = 0; x < 320; ++x)
        if ([0, 1, 2].some((c) => now[(y * 320 + x) * 3 + c] !== factoryHighscores[(y * 320 + x) * 3 + c])) {
          top = Math.min(top, y);
          bottom = Math.max(bottom, y);
        }
    assert.ok(bottom >= top, 'the highscore screen shows the new entry');
    assert.ok(bottom - top < 16, `rows ${top}..${bottom} changed`);
  });

  await t.test('no console errors', () => assert.deepEqual(problems, []));
});

test('a failing storage is reported and the game goes on', async (t) => {
  const problems = [];
  const failing = mkdtempSync(join(tmpdir(), 'zavik-web-'));
  const browser = await launch(failing);
  t.after(async () => {
    await browser.close();
    rmSync(failing, { recursive: true, force: true });
  });
  const page = await browser.newPage();
  await page.setViewport({ width: 960, height: 760 });
  watchConsole(page, problems);
  await page.evaluateOnNewDocument(() => {
    indexedDB.open = () => { throw new DOMException('storage is switched off', 'UnknownError'); };
  });
  await page.goto(site.url, { waitUntil: 'load' });
  await waitFor(page, 'klick', 40000);
  // The click counts once the picture has risen completely.
  await waitFor(page, 'nameEntry', 15000, () => clickScreen(page, ...away));
  await sleep(500);
  await typeName(page, 'Anna');
  // The report waits for a key; only then the title screen comes.
  await sleep(3000);
  assert.ok(!(await isShowing(page, 'title')), 'the title screen came without the report');
  const cdp = await page.createCDPSession();
  await typeKey(cdp, ' ', 'Space');
  await waitFor(page, 'title', 15000);
  assert.deepEqual(problems, []);
});

test.after(() => {
  site.close();
  rmSync(profile, { recursive: true, force: true });
});
