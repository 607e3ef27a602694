// Measures the game's page in Debian's chromium, each figure beside its floor in the same run:
// what a first visit loads (gzipped, as a server compresses it), the start-up to the first
// frame beside the minimal SDL2 page built the same way, and an idle game's processor time.
// node bench/web/measure.js SITE_FOLDER FLOOR_FOLDER   (NODE_PATH finds puppeteer-core)
'use strict';
const zlib = require('zlib');
const {serve} = require('../../tools/web-serve.js');
const {launch} = require('../../tests/web/browser.js');

const [site, floor] = process.argv.slice(2);
const runs = Number(process.env.DRAVIK_MEASURE_RUNS || 7);
const idleSeconds = 10;
const patience = 60000;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// One first visit in a fresh profile with no cache: the moment of the first frame (ms from the
// start of the navigation) and the bytes of every response, plain and gzipped.
async function visit(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setCacheEnabled(false);
  await page.setViewport({width: 640, height: 560, deviceScaleFactor: 1});
  const bodies = [];
  page.on('response', (response) => {
    if (response.status() === 200) bodies.push(response.buffer().catch(() => Buffer.alloc(0)));
  });
  await page.goto(url);
  await page.waitForFunction(() => window.dravikFirstFrame !== undefined,
                             {timeout: patience, polling: 'raf'});
  const firstFrame = await page.evaluate(() => window.dravikFirstFrame);
  const loaded = await Promise.all(bodies);
  const plain = loaded.reduce((sum, body) => sum + body.length, 0);
  const gzipped = loaded.reduce((sum, body) => sum + zlib.gzipSync(body, {level: 9}).length, 0);
  return {page, context, firstFrame, plain, gzipped, files: loaded.length};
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

async function main() {
  const gameServer = await serve(site);
  const floorServer = await serve(floor);
  const gameUrl = `http://127.0.0.1:${gameServer.address().port}/`;
  const floorUrl = `http://127.0.0.1:${floorServer.address().port}/minimal_page.html`;
  const browser = await launch();
  const game = [];
  const floorFrames = [];
  let first = null;
  try {
    for (let run = 0; run < runs; ++run) {
      // Turn about, so that neither page always meets a warmer machine.
      const floorVisit = await visit(browser, floorUrl);
      floorFrames.push(floorVisit.firstFrame);
      await floorVisit.context.close();
      const gameVisit = await visit(browser, gameUrl);
      game.push(gameVisit.firstFrame);
      if (run === 0) {
        first = gameVisit;
        first.idle = await idleShare(gameVisit.page, idleSeconds);
      }
      await gameVisit.context.close();
    }
  } finally {
    await browser.close();
    gameServer.close();
    floorServer.close();
  }
  const mb = (bytes) => (bytes / 1048576).toFixed(2) + ' MiB';
  console.log(`first visit: ${first.files} files, ${mb(first.plain)}, gzipped ${mb(first.gzipped)}`);
  console.log(`start-up to the first frame (median of ${runs}): the game ${median(game).toFixed(0)} ms,` +
              ` the minimal SDL2 page ${median(floorFrames).toFixed(0)} ms`);
  console.log(`  the game: ${game.map((t) => t.toFixed(0)).join(' ')} ms`);
  console.log(`  the minimal SDL2 page: ${floorFrames.map((t) => t.toFixed(0)).join(' ')} ms`);
  console.log(`idle for ${idleSeconds} s: ${(first.idle.share * 100).toFixed(2)} % of a core on the` +
              ` page's main thread, ${first.idle.wakes} wake-ups of the game`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
