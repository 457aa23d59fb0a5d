// Drives the game's web page in headless Chromium: starts the browser, tells
// the game's screens apart by comparing the canvas with the data set's
// pictures at a grid of points (so it follows whatever pictures the data
// tool draws), clicks screen pixels through the page's letterbox and types
// as a German keyboard does.
import { readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A 320 x 200 picture file: 128-byte header, run-length coded rows, 0Ch and
// the 256-colour palette at the end. Returns RGB per pixel as the game shows
// it (6-bit colour registers spread over 0..255).
function readPicture(file) {
  const bytes = readFileSync(file);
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
// game leaves as it is (share: how much of that must match).
const screenParts = {
  klick: { picture: 'ZAV92A.QPC', x0: 0, y0: 0, x1: 320, y1: 180 },
  nameEntry: { picture: 'ZAV90A.QPC', x0: 0, y0: 0, x1: 96, y1: 170 },
  title: { picture: 'ZAV0A.QPC', x0: 0, y0: 0, x1: 320, y1: 200 },
  highscores: { picture: 'ZAV95.QPC', x0: 0, y0: 0, x1: 320, y1: 200, share: 0.6 },
  board: { picture: 'ZAV2A.QPC', x0: 0, y0: 152, x1: 320, y1: 200 },
};

export function loadScreens(dataDir) {
  const screens = {};
  for (const [name, part] of Object.entries(screenParts))
    screens[name] = { ...part, rgb: readPicture(join(dataDir, part.picture)) };
  return screens;
}

function shareMatching(shot, screen) {
  let hits = 0, total = 0;
  for (let y = screen.y0 + 2; y < screen.y1; y += 6)
    for (let x = screen.x0 + 2; x < screen.x1; x += 6) {
      const i = (y * 320 + x) * 3;
      hits += [0, 1, 2].every((c) => Math.abs(shot[i + c] - screen.rgb[i + c]) <= 8) ? 1 : 0;
      ++total;
    }
  return hits / total;
}

export function launch(profile) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run', '--window-size=1000,800'],
  });
}

// The page's own words outside the canvas: its texts, the labels a screen
// reader reads, the title and the manifest's description. Text marked as
// another language is left out (the language list names each language in
// itself).
export function pageWords(page) {
  return page.evaluate(async () => {
    const own = (element) => (element.closest('[lang]')?.lang ?? '') === document.documentElement.lang;
    const words = [document.title];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode())
      if (!node.parentElement.closest('script, style') && own(node.parentElement)) words.push(node.textContent);
    for (const element of document.querySelectorAll('[aria-label], [title], [placeholder], [alt]'))
      if (own(element))
        for (const name of ['aria-label', 'title', 'placeholder', 'alt']) words.push(element.getAttribute(name) ?? '');
    const manifest = await fetch(document.querySelector('link[rel=manifest]').href).then((r) => r.json());
    words.push(manifest.description);
    return words.join(' ').replace(/\s+/g, ' ').trim();
  });
}

// Words and letters only German text of the page has.
export const germanWords = /[äöüßÄÖÜ]|\b(und|der|die|das|den|nicht|bitte|Spiel|Seite|Vollbild|Vorspann|Sprache|Lädt|Feldern|Namen|Neu|beendet|fehlt|ist)\b/i;

export class GamePage {
  // `problems` collects console errors, uncaught exceptions and failed
  // requests of the page.
  constructor(page, screens) {
    this.page = page;
    this.screens = screens;
    this.problems = [];
    page.on('console', (m) => { if (m.type() === 'error') this.problems.push(`console: ${m.text()}`); });
    page.on('pageerror', (e) => this.problems.push(`page: ${e.message}`));
    page.on('requestfailed', (r) => this.problems.push(`request: ${r.url()}`));
  }

  static async open(browser, screens, prepare) {
    const page = await browser.newPage();
    await page.setViewport({ width: 960, height: 760 });
    const game = new GamePage(page, screens);
    if (prepare) await prepare(page);
    return game;
  }

  // The canvas as 320 x 200 RGB, one sample from the middle of each pixel
  // (handed over as base64: a plain array of 192000 numbers is slow).
  async grab() {
    const base64 = await this.page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const all = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const out = new Uint8Array(320 * 200 * 3);
      for (let y = 0; y < 200; ++y) {
        const row = Math.floor(((y + 0.5) * canvas.height) / 200) * canvas.width;
        for (let x = 0; x < 320; ++x) {
          const at = (row + Math.floor(((x + 0.5) * canvas.width) / 320)) * 4;
          out.set(all.subarray(at, at + 3), (y * 320 + x) * 3);
        }
      }
      let text = '';
      for (let i = 0; i < out.length; i += 0x8000) text += String.fromCharCode(...out.subarray(i, i + 0x8000));
      return btoa(text);
    });
    return new Uint8Array(Buffer.from(base64, 'base64'));
  }

  async isShowing(name) {
    const screen = this.screens[name];
    return shareMatching(await this.grab(), screen) >= (screen.share ?? 0.9);
  }

  // Waits until `name` is on the screen; `poke` (if given) runs between looks.
  async waitFor(name, timeoutMs, poke) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      if (await this.isShowing(name)) return;
      if (poke) await poke();
      await sleep(250);
    }
    const share = shareMatching(await this.grab(), this.screens[name]);
    const picture = join(tmpdir(), `zavik-web-no-${name}.png`);
    await this.page.screenshot({ path: picture });
    throw new Error(`${name} did not appear within ${timeoutMs} ms (${share.toFixed(2)} of it matches; ` +
                    `the page is in ${picture})`);
  }

  async waitWhile(name, timeoutMs) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end && (await this.isShowing(name))) await sleep(100);
  }

  // With ZAVIK_WEB_SHOTS=DIR the page is photographed at each stage.
  async snap(label) {
    if (process.env.ZAVIK_WEB_SHOTS) await this.page.screenshot({ path: join(process.env.ZAVIK_WEB_SHOTS, `${label}.png`) });
  }

  // A click on a screen pixel, through the page's letterbox.
  async click(x, y) {
    const box = await this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    await this.page.mouse.move(box.left + ((x + 0.5) * box.width) / 320, box.top + ((y + 0.5) * box.height) / 200);
    // As a hand does: the game reads where the mouse is before it reads the
    // button, so a press in the same instant as the move would count at the
    // old place.
    await sleep(100);
    await this.page.mouse.down();
    await sleep(40);
    await this.page.mouse.up();
    await sleep(40);
  }

  // Keys as a German keyboard sends them (puppeteer's own layout has no
  // umlauts), each [key, code, text].
  async press(...keys) {
    const cdp = await this.page.createCDPSession();
    for (const [key, code, text] of keys) {
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key, code, text });
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code });
      await sleep(30);
    }
    await cdp.detach();
  }

  async typeLine(text) {
    await this.press(...[...text].map((ch) => [ch, '', ch]), ['Enter', 'Enter', '\r']);
  }

  // The name entry takes keys once its cursor mark (6 x 8 pixels at 242, 184)
  // cycles through the colours while the rest of the screen stands still:
  // the picture rises into place first, and while it does the mark's pixels
  // change too.
  async waitForEditLine(timeoutMs = 30000) {
    const inMark = (at) => {
      const pixel = Math.floor(at / 3), x = pixel % 320, y = Math.floor(pixel / 320);
      return x >= 242 && x < 248 && y >= 184 && y < 192;
    };
    const end = Date.now() + timeoutMs;
    let last = await this.grab();
    while (Date.now() < end) {
      await sleep(50);
      const now = await this.grab();
      let markMoved = false, restMoved = false;
      for (let i = 0; i < now.length && !restMoved; ++i)
        if (now[i] !== last[i]) {
          if (inMark(i)) markMoved = true;
          else restMoved = true;
        }
      if (markMoved && !restMoved) return;
      last = now;
    }
    throw new Error(`the name entry's cursor mark did not cycle on a still screen within ${timeoutMs} ms`);
  }

  // From the page load through the start-up to the title screen (with the
  // intro skipped, straight to the name entry).
  async startUpToTitle(name, introSkipped = false) {
    if (!introSkipped) await this.waitFor('klick', 120000);
    // The click counts once the picture has risen completely.
    await this.waitFor('nameEntry', 30000, introSkipped ? undefined : () => this.click(20, 20));
    await this.waitForEditLine();
    await this.typeLine(name);
    await this.waitFor('title', 60000);
  }

  // The stored highscore table as the page's database holds it, or null.
  async storedTable() {
    const bytes = await this.page.evaluate(async () => {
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
}
