// Figures of the web page in headless Chromium, printed, never judged: the
// bytes over the network and the time to the title screen for a first and a
// returning visit, and for the name line waiting, the title waiting and the
// board's scene animating the pictures and rows put on the canvas per second
// (independent of the machine's load) and the CPU the browser uses (CPU time
// of Chromium's processes over wall time, and the page's main-thread task
// time over wall time: valid only on a quiet machine).
//
//   node tests/web/measure.mjs SITE_DIR DATA_DIR
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { GamePage, launch, loadScreens, sleep } from './game_page.mjs';
import { serveFolder } from './server.mjs';

const [siteDir, dataDir] = process.argv.slice(2);
if (!siteDir || !dataDir) {
  console.error('usage: node measure.mjs SITE_DIR DATA_DIR');
  process.exit(2);
}

// CPU seconds of a process and all its descendants, by kind of process.
function cpuSeconds(rootPid) {
  const stats = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const cmdline = readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      const kind = /--type=renderer/.test(cmdline) ? 'renderer' : 'other';
      stats.set(+entry, { ppid: +fields[1], ticks: +fields[11] + +fields[12], kind });
    } catch {
      // gone meanwhile
    }
  }
  const inTree = (pid) => {
    for (let p = pid; p > 1; p = stats.get(p)?.ppid ?? 0) if (p === rootPid) return true;
    return false;
  };
  const out = { all: 0, renderer: 0 };
  for (const [pid, s] of stats)
    if (inTree(pid)) {
      out.all += s.ticks / 100;
      if (s.kind === 'renderer') out.renderer += s.ticks / 100;
    }
  return out;
}

async function cpuShare(game, browser, seconds) {
  const cdp = await game.page.createCDPSession();
  await cdp.send('Performance.enable');
  const taskTime = async () =>
    (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  // Pictures put on the canvas and the rows they held (a page that draws
  // whole pictures only counts 200 rows a picture).
  const drawn = () => game.page.evaluate(() => ({ draws: Module.zavikDraws ?? 0,
                                                   rows: Module.zavikRowsDrawn ?? 200 * (Module.zavikDraws ?? 0) }));
  const pid = browser.process().pid;
  const cpu0 = cpuSeconds(pid), task0 = await taskTime(), drawn0 = await drawn(), t0 = Date.now();
  await sleep(seconds * 1000);
  const cpu1 = cpuSeconds(pid), task1 = await taskTime(), drawn1 = await drawn(), wall = (Date.now() - t0) / 1000;
  await cdp.detach();
  const pct = (x) => `${((100 * x) / wall).toFixed(1)} %`;
  const rate = (x) => (x / wall).toFixed(1);
  return `${rate(drawn1.draws - drawn0.draws)} pictures/s, ${rate(drawn1.rows - drawn0.rows)} rows/s drawn; ` +
         `CPU: all Chromium processes ${pct(cpu1.all - cpu0.all)}, renderers ${pct(cpu1.renderer - cpu0.renderer)}, ` +
         `page main thread ${pct(task1 - task0)} of one core over ${wall.toFixed(1)} s (uptime: ${loadAverage()})`;
}

const loadAverage = () => readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');

// Bytes that came over the network for the page so far (a file from the
// offline worker's cache counts 0).
const networkBytes = (game) => game.page.evaluate(() =>
  [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
    .reduce((sum, r) => sum + r.transferSize, 0));

const site = await serveFolder(siteDir);
const profile = mkdtempSync(join(tmpdir(), 'zavik-web-'));
const browser = await launch(profile);
try {
  console.log(`load average at the start: ${loadAverage()} (CPU shares are valid only on a quiet machine)`);
  const game = await GamePage.open(browser, loadScreens(dataDir));
  await game.page.goto(site.url, { waitUntil: 'load' });
  await game.page.waitForFunction(() => Module.calledRun === true, { timeout: 120000 });
  const running = await game.page.evaluate(() => performance.now());
  console.log(`first visit: ${((await networkBytes(game)) / 1e6).toFixed(2)} MB over the network; ` +
              `program running ${running.toFixed(0)} ms after the navigation`);
  await game.waitFor('klick', 120000);
  await game.waitFor('nameEntry', 30000, () => game.click(20, 20));
  await game.waitForEditLine();
  await game.page.mouse.move(5, 5);
  console.log(`name line waiting: ${await cpuShare(game, browser, 10)}`);
  await game.typeLine('Messung');
  await game.waitFor('title', 60000);
  console.log(`title screen reached (the figures above included)`);
  await sleep(3000);
  console.log(`title waiting: ${await cpuShare(game, browser, 10)}`);
  await game.click(70, 168);
  await game.waitFor('board', 60000);
  await game.page.mouse.move(5, 5);
  await sleep(3000);
  console.log(`board of game type 1, its scene animating: ${await cpuShare(game, browser, 10)}`);

  // Returning: the files from the offline worker, the intro skipped where
  // the page offers it.
  await game.page.evaluate(() => localStorage.setItem('zavik-skip-intro', '1'));
  const t0 = Date.now();
  await game.page.reload({ waitUntil: 'load' });
  await game.page.waitForFunction(() => Module.calledRun === true, { timeout: 120000 });
  console.log(`returning visit: ${((await networkBytes(game)) / 1e6).toFixed(2)} MB over the network`);
  await game.startUpToTitle('Messung', await game.page.evaluate(() => document.getElementById('skipIntro') !== null));
  console.log(`returning visit: title screen ${Date.now() - t0} ms after the reload (test input as fast as it goes)`);
  if (game.problems.length) console.log(`problems: ${game.problems.join('; ')}`);
} finally {
  await browser.close();
  site.close();
  rmSync(profile, { recursive: true, force: true });
}
