// How the page loads: the packed data file of the page's language is
// unpacked and checked before the game starts, so a cut or foreign data file
// ends in a readable message in that language, not in scrambled pictures; a browser without gzip unpacking gets the plain
// files; every file carries the build's version; after one visit the page
// starts without a connection, and a new build replaces the kept one.
//
//   node tests/web/loading_test.mjs SITE_DIR DATA_DIR
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { GamePage, launch, loadScreens } from './game_page.mjs';
import { serveFolder } from './server.mjs';

const [siteDir, dataDir] = process.argv.slice(2);
if (!siteDir || !dataDir) {
  console.error('usage: node loading_test.mjs SITE_DIR DATA_DIR');
  process.exit(2);
}
const screens = loadScreens(dataDir);
const scratch = mkdtempSync(join(tmpdir(), 'zavik-loading-'));
const buildOf = (site) => readFileSync(join(site, 'sw.js'), 'utf8').match(/const build = '(\w+)'/)[1];

const data = readFileSync(join(siteDir, 'index.data'));
const foreignData = Buffer.from(data);
foreignData[foreignData.length >> 1] ^= 0xff;
const withoutUnpacking = () => { delete window.DecompressionStream; };
const withoutDigest = () => { Object.defineProperty(crypto, 'subtle', { value: undefined }); };
const foreignEnglishData = Buffer.from(readFileSync(join(siteDir, 'index-en.data')));
foreignEnglishData[foreignEnglishData.length >> 1] ^= 0xff;
// A pack of the right size whose index does not add up to its files (the
// first file's size has another last digit).
const damagedIndex = Buffer.from(data.toString('latin1').replace(/^(\S+ \d*)(\d)\n/,
  (all, head, digit) => `${head}${digit === '9' ? 8 : +digit + 1}\n`), 'latin1');

test('a damaged data file is said on the page and the game does not start', async (t) => {
  const site = await serveFolder(siteDir);
  const browser = await launch(join(scratch, 'damaged'));
  t.after(async () => { await browser.close(); site.close(); });
  const cases = [
    { name: 'the packed file cut short', file: 'index.data.gz',
      body: readFileSync(join(siteDir, 'index.data.gz')).subarray(0, 300000), message: /index\.data\.gz ist beschädigt/ },
    { name: 'a whole data file of another build', file: 'index.data.gz',
      body: gzipSync(foreignData), message: /index\.data passt nicht zu dieser Version/ },
    { name: 'the plain file cut short, without gzip unpacking', file: 'index.data?', prepare: withoutUnpacking,
      body: data.subarray(0, 100000), message: /index\.data ist unvollständig: 100000 von \d+ Bytes/ },
    { name: 'an index that does not fit its files, on a page without the digest', file: 'index.data.gz',
      prepare: withoutDigest, body: gzipSync(damagedIndex), message: /index\.data ist beschädigt/ },
    { name: 'the English page: its pack of another build', address: '?language=en', file: 'index-en.data.gz',
      body: gzipSync(foreignEnglishData),
      failed: /^The game could not be loaded \(index-en\.data does not belong to this version of the game\)/ },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const page = await browser.newPage();
      if (c.prepare) await page.evaluateOnNewDocument(c.prepare);
      await page.setRequestInterception(true);
      page.on('request', (r) => (r.url().includes(c.file) ? r.respond({ status: 200, body: c.body }) : r.continue()));
      await page.goto(site.url + (c.address ?? ''), { waitUntil: 'load' });
      await page.waitForFunction(() => document.getElementById('about').getAttribute('role') === 'alert', { timeout: 30000 });
      const text = await page.$eval('#about', (e) => e.textContent);
      assert.match(text, c.failed ?? /^Das Spiel konnte nicht geladen werden/);
      if (c.message) assert.match(text, c.message);
      assert.notEqual(await page.evaluate(() => Module.calledRun), true, 'the game started anyway');
      await page.close();
    });
  }
});

test('without gzip unpacking the plain files come, all of one version', async (t) => {
  const site = await serveFolder(siteDir);
  const browser = await launch(join(scratch, 'plain'));
  t.after(async () => { await browser.close(); site.close(); });
  const game = await GamePage.open(browser, screens, (page) => page.evaluateOnNewDocument(withoutUnpacking));
  const asked = [];
  game.page.on('request', (r) => asked.push(new URL(r.url()).pathname.slice(1) + new URL(r.url()).search));
  await game.page.goto(site.url, { waitUntil: 'load' });
  await game.waitFor('klick', 120000);
  const build = buildOf(siteDir);
  for (const file of ['index.js', 'index.wasm', 'index.data']) assert.ok(asked.includes(`${file}?v=${build}`), `asked: ${asked}`);
  assert.ok(!asked.some((f) => f.includes('.gz')), `asked: ${asked}`);
  assert.deepEqual(game.problems, []);
});

test('the page can be installed; after one visit it starts offline; a new build replaces the kept one', async (t) => {
  const site = await serveFolder(siteDir);
  const browser = await launch(join(scratch, 'offline'));
  t.after(async () => { await browser.close(); site.close(); });
  const game = await GamePage.open(browser, screens);
  const keptCaches = () => game.page.evaluate(() => caches.keys());
  const waitForKept = (build) => game.page.waitForFunction(async (build) => {
    const names = await caches.keys();
    return names.length === 1 && names[0] === `zavik-${build}` && (await navigator.serviceWorker.ready).active !== null &&
           navigator.serviceWorker.controller !== null;
  }, { timeout: 60000, polling: 250 }, build);

  const oldBuild = buildOf(siteDir);
  await game.page.goto(site.url, { waitUntil: 'load' });
  await game.waitFor('klick', 120000);
  await game.page.reload({ waitUntil: 'load' });  // the kept files answer from now on
  await waitForKept(oldBuild);
  const cdp = await game.page.createCDPSession();
  assert.deepEqual((await cdp.send('Page.getAppManifest')).errors, []);
  assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, [], 'the page can be installed');
  await cdp.detach();

  // The same files as a new build: another version in the page and worker.
  const newSite = join(scratch, 'new-site');
  cpSync(siteDir, newSite, { recursive: true });
  const newBuild = 'feed' + oldBuild.slice(4);
  for (const file of ['index.html', 'sw.js'])
    writeFileSync(join(newSite, file), readFileSync(join(newSite, file), 'utf8').replaceAll(oldBuild, newBuild));
  site.serveFrom(newSite);
  await game.page.reload({ waitUntil: 'load' });
  await game.waitFor('klick', 120000);
  await waitForKept(newBuild);

  site.close();
  await game.page.reload({ waitUntil: 'load' });
  await game.waitFor('klick', 120000);
  assert.equal(await game.page.evaluate(() => build.version), newBuild);
  assert.deepEqual(await keptCaches(), [`zavik-${newBuild}`]);
  assert.deepEqual(game.problems.filter((p) => !p.startsWith('request:')), []);
});

// Every browser is awaited closed before this; Chromium's helper processes
// may still flush a cache file a moment later, so removal is retried.
test.after(() => rmSync(scratch, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 }));
