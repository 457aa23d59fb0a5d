// Figures of the web page in headless Chromium, printed, never judged: the
// download size, the time from navigation to the running program and to the
// title screen, and the CPU the browser uses while the title screen waits
// and while the board's scene animates (CPU time of Chromium's processes
// over wall time, and the page's main-thread task time over wall time).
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
  const pid = browser.process().pid;
  const cpu0 = cpuSeconds(pid), task0 = await taskTime(), t0 = Date.now();
  await sleep(seconds * 1000);
  const cpu1 = cpuSeconds(pid), task1 = await taskTime(), wall = (Date.now() - t0) / 1000;
  await cdp.detach();
  const pct = (x) => `${((100 * x) / wall).toFixed(1)} %`;
  return `all Chromium processes ${pct(cpu1.all - cpu0.all)}, renderers ${pct(cpu1.renderer - cpu0.renderer)}, ` +
         `page main thread ${pct(task1 - task0)} of one core over ${wall.toFixed(1)} s`;
}

const site = await serveFolder(siteDir);
const profile = mkdtempSync(join(tmpdir(), 'zavik-web-'));
const browser = await launch(profile);
try {
  const game = await GamePage.open(browser, loadScreens(dataDir));
  await game.page.goto(site.url, { waitUntil: 'load' });
  await game.page.waitForFunction(() => Module.calledRun === true, { timeout: 30000 });
  const loaded = await game.page.evaluate(() => ({
    running: performance.now(),
    bytes: performance.getEntriesByType('resource').reduce((sum, r) => sum + r.encodedBodySize, 0) +
           performance.getEntriesByType('navigation')[0].encodedBodySize,
  }));
  console.log(`download: ${(loaded.bytes / 1e6).toFixed(2)} MB; program running ${loaded.running.toFixed(0)} ms after the navigation`);
  await game.startUpToTitle('Messung');
  console.log(`title screen ${(await game.page.evaluate(() => performance.now())).toFixed(0)} ms after the navigation`);
  await sleep(3000);
  console.log(`waiting on the title screen: ${await cpuShare(game, browser, 10)}`);
  await game.click(70, 168);
  await game.waitFor('board', 60000);
  await game.page.mouse.move(5, 5);
  await sleep(3000);
  console.log(`board of game type 1, its scene animating: ${await cpuShare(game, browser, 10)}`);
  if (game.problems.length) console.log(`problems: ${game.problems.join('; ')}`);
} finally {
  await browser.close();
  site.close();
  rmSync(profile, { recursive: true, force: true });
}
