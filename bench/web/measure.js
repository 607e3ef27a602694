// Measures the game's page in Debian's chromium, each figure beside its floor in the same run:
// what a first visit downloads (every file the server sends, the site's worker's too, gzipped
// as a server compresses it), the start-up to the first frame beside the minimal SDL2 page built
// the same way, at full speed and on a slow phone's network and processor, where the time goes
// in the game's start, and an idle game's processor time.
// node bench/web/measure.js SITE_FOLDER FLOOR_FOLDER   (NODE_PATH finds puppeteer-core)
'use strict';
const zlib = require('zlib');
const {serve} = require('../../tools/web-serve.js');
const {launch} = require('../../tests/web/browser.js');

const [site, floor] = process.argv.slice(2);
const runs = Number(process.env.DRAVIK_MEASURE_RUNS || 7);
const slowRuns = Number(process.env.DRAVIK_MEASURE_SLOW_RUNS || 5);
const idleSeconds = 10;
const patience = 180000;
// A slow phone: 1.6 Mbit/s down, 750 kbit/s up, 150 ms there and back, a processor 4x slower.
const slowNetwork = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8,
                     uploadThroughput: 750e3 / 8};
const slowProcessor = 4;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The bytes of a file as a server sends it compressed (gzip -9, as the site's .gz copies).
function gzipped(data) {
  return zlib.gzipSync(data, {level: 9}).length;
}

// Resolves once `log` has had nothing new for `quiet` ms.
async function settled(log, quiet) {
  let length = -1;
  while (length !== log.length) {
    length = log.length;
    await new Promise((resolve) => setTimeout(resolve, quiet));
  }
}

// One first visit in a fresh profile with an empty cache: the moment of the first frame (ms from
// the start of the navigation), and the page itself for more. `slow` throttles the network and
// the processor from before the navigation on.
async function visit(browser, url, slow) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 640, height: 560, deviceScaleFactor: 1});
  if (slow) {
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', slowNetwork);
    await session.send('Emulation.setCPUThrottlingRate', {rate: slowProcessor});
  }
  await page.goto(url);
  await page.waitForFunction(() => window.dravikFirstFrame !== undefined,
                             {timeout: patience, polling: 'raf'});
  const firstFrame = await page.evaluate(() => window.dravikFirstFrame);
  return {page, context, firstFrame};
}

// Where a slow first visit's time went: when each file had come, and the marks of the page
// (the program compiled, its files unpacked and the runtime ready, the first frame).
async function timeline(page) {
  return page.evaluate(() => {
    const events = [];
    for (const entry of performance.getEntriesByType('resource')) {
      events.push({what: new URL(entry.name).pathname.replace(/^\//, '') + ' came',
                   at: entry.responseEnd});
    }
    for (const entry of performance.getEntriesByType('mark')) {
      if (entry.name.startsWith('dravik-')) events.push({what: entry.name, at: entry.startTime});
    }
    return events.sort((a, b) => a.at - b.at);
  });
}

// Main-thread task time of the page over `seconds` of an idle game, as a share of one core.
async function idleShare(page, seconds) {
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const taskTime = async () => (await session.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'TaskDuration').value;
  await page.waitForFunction(() => Module.dravikIdle(), {timeout: patience});
  const wakes = await page.evaluate(() => Module.dravikWakes());
  const before = await taskTime();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = await taskTime();
  return {share: (after - before) / seconds,
          wakes: (await page.evaluate(() => Module.dravikWakes())) - wakes};
}

// Each page's first frames, turn about, so that neither always meets a warmer machine.
async function firstFrames(browser, gameUrl, floorUrl, count, slow, onGame) {
  const game = [];
  const floorFrames = [];
  for (let run = 0; run < count; ++run) {
    const floorVisit = await visit(browser, floorUrl, slow);
    floorFrames.push(floorVisit.firstFrame);
    await floorVisit.context.close();
    const gameVisit = await visit(browser, gameUrl, slow);
    game.push(gameVisit.firstFrame);
    if (onGame) await onGame(gameVisit, run);
    await gameVisit.context.close();
  }
  return {game, floor: floorFrames};
}

function report(title, frames) {
  const ratio = median(frames.game) / median(frames.floor);
  console.log(`${title} (median of ${frames.game.length}): the game ` +
              `${median(frames.game).toFixed(0)} ms, the minimal SDL2 page ` +
              `${median(frames.floor).toFixed(0)} ms, ${ratio.toFixed(2)}x`);
  console.log(`  the game: ${frames.game.map((t) => t.toFixed(0)).join(' ')} ms`);
  console.log(`  the minimal SDL2 page: ${frames.floor.map((t) => t.toFixed(0)).join(' ')} ms`);
}

async function main() {
  let log = [];
  let floorLog = [];
  // Both served gzipped, as a site's server sends them.
  const gameServer = await serve(site, 0, {served: (name, data) => log.push({name, data}),
                                           gzip: true});
  const floorServer = await serve(floor, 0, {served: (name, data) => floorLog.push({name, data}),
                                             gzip: true});
  const gameUrl = `http://127.0.0.1:${gameServer.address().port}/`;
  const floorUrl = `http://127.0.0.1:${floorServer.address().port}/minimal_page.html`;
  const browser = await launch();
  let firstVisit = null;
  let floorVisit = null;
  let idle = null;
  let full = null;
  let slow = null;
  const timelines = [];
  try {
    // The first visit's files: all the server sent until the page's worker has kept the site
    // and nothing more comes.
    full = await firstFrames(browser, gameUrl, floorUrl, runs, false, async (gameVisit, run) => {
      if (run !== 0) return;
      await gameVisit.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      await settled(log, 1500);
      firstVisit = [...log];
      floorVisit = [...floorLog];
      idle = await idleShare(gameVisit.page, idleSeconds);
    });
    slow = await firstFrames(browser, gameUrl, floorUrl, slowRuns, true, async (gameVisit) => {
      timelines.push(await timeline(gameVisit.page));
    });
  } finally {
    await browser.close();
    gameServer.close();
    floorServer.close();
  }
  const mb = (bytes) => (bytes / 1048576).toFixed(3) + ' MiB';
  const kb = (bytes) => (bytes / 1024).toFixed(1) + ' KiB';
  const files = (entries) => {
    const byName = new Map();
    for (const {name, data} of entries) {
      const file = byName.get(name) || {name, times: 0, plain: 0, gzipped: 0};
      file.times += 1;
      file.plain += data.length;
      file.gzipped += gzipped(data);
      byName.set(name, file);
    }
    return [...byName.values()].sort((a, b) => b.gzipped - a.gzipped);
  };
  const total = (list, field) => list.reduce((sum, file) => sum + file[field], 0);
  const gameFiles = files(firstVisit);
  console.log(`first visit: ${firstVisit.length} files sent, ${mb(total(gameFiles, 'plain'))}, ` +
              `gzipped ${mb(total(gameFiles, 'gzipped'))}`);
  for (const file of gameFiles) {
    console.log(`  ${file.name}${file.times > 1 ? ` (${file.times} times)` : ''}: ` +
                `${kb(file.plain)}, gzipped ${kb(file.gzipped)}`);
  }
  // The floor page's first visit is the first of its loads above.
  const floorFiles = files(floorVisit);
  console.log(`the minimal SDL2 page's first visit: gzipped ${mb(total(floorFiles, 'gzipped'))}` +
              ` (${floorFiles.map((file) => `${file.name} ${kb(file.gzipped)}`).join(', ')})`);
  report('start-up to the first frame', full);
  report(`slow phone (${slowNetwork.downloadThroughput * 8 / 1e6} Mbit/s, ` +
         `${slowNetwork.latency} ms round trip, processor ${slowProcessor}x slower), ` +
         'first frame of a first visit', slow);
  // The median run's timeline of the game's slow start.
  const middle = slow.game.indexOf(median(slow.game));
  console.log('  where the game\'s slow start went (its median run, ms from the navigation):');
  for (const event of timelines[middle]) {
    console.log(`    ${event.at.toFixed(0).padStart(6)}  ${event.what}`);
  }
  console.log(`idle for ${idleSeconds} s: ${(idle.share * 100).toFixed(2)} % of a core on the` +
              ` page's main thread, ${idle.wakes} wake-ups of the game`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
