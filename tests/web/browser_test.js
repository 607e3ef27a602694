// The browser tests of Dravik's page: Debian's chromium, driven by puppeteer-core, plays replays
// through real pointer, touch and key events and compares the screen pixel for pixel with the
// native headless device's shots of the same replay and seed; then the page's own duties: the
// game kept when the page is closed, one game per browser, help in a new tab, no waking idle.
// node tests/web/browser_test.js SITE_FOLDER NATIVE_PROGRAM   (NODE_PATH finds puppeteer-core)
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const {serve} = require('../../tools/web-serve.js');
const {launch, temporaryFolder} = require('./browser.js');

const [site, nativeProgram] = process.argv.slice(2);
const replays = path.join(__dirname, 'replays');
const seed = '42';
// Generous: a loaded machine (two cores, the rest of the suite beside) may be slow.
const patience = 60000;
const shotsFolder = path.join(path.dirname(path.resolve(site)), 'browser-shots');

// One command of a replay: verb, numbers or the key with its modifiers, the rest of the line.
function parseReplay(text) {
  const commands = [];
  for (const raw of text.split('\n')) {
    const line = raw.replace(/#.*/, '').trim();
    if (line === '') continue;
    const [verb, ...words] = line.split(/\s+/);
    commands.push({verb, words});
  }
  return commands;
}

// The native headless device's run of `replay`: the shots it wrote, by name.
function nativeShots(replay) {
  const folder = temporaryFolder('native');
  const env = {
    ...process.env, DRAVIK_DEVICE: 'headless', DRAVIK_SCRIPT: path.join(replays, replay),
    XDG_DATA_HOME: temporaryFolder('data'), XDG_RUNTIME_DIR: temporaryFolder('runtime'),
  };
  childProcess.execFileSync(path.resolve(nativeProgram), ['--seed', seed],
                            {cwd: folder, env, stdio: 'inherit', timeout: patience});
  const shots = {};
  for (const name of fs.readdirSync(folder)) {
    if (name.endsWith('.png')) shots[name] = fs.readFileSync(path.join(folder, name));
  }
  return shots;
}

const keyNames = {
  escape: 'Escape', enter: 'Enter', space: 'Space', tab: 'Tab', backspace: 'Backspace',
  delete: 'Delete', home: 'Home', end: 'End', pageup: 'PageUp', pagedown: 'PageDown',
  up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight',
  shift: 'ShiftLeft', ctrl: 'ControlLeft', alt: 'AltLeft',
};

function puppeteerKey(name) {
  const lower = name.toLowerCase();
  if (/^[a-z]$/.test(lower)) return 'Key' + lower.toUpperCase();
  if (/^[0-9]$/.test(lower)) return 'Digit' + lower;
  if (/^f([1-9]|1[0-2])$/.test(lower)) return lower.toUpperCase();
  if (keyNames[lower]) return keyNames[lower];
  throw new Error(`no key ${name}`);
}

// The game has handled everything and waits for input with no timer due.
async function settled(page) {
  await page.waitForFunction(() => window.Module && Module.dravikIdle && Module.dravikIdle(),
                             {timeout: patience, polling: 50});
}

async function screenBox(page) {
  return page.evaluate(() => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return {x: box.left, y: box.top, width: box.width, height: box.height};
  });
}

// Decodes two PNG pictures in the page and counts the pixels whose colours differ.
async function comparePictures(page, first, second) {
  return page.evaluate(async (a, b) => {
    const decode = async (base64) => {
      const blob = await (await fetch('data:image/png;base64,' + base64)).blob();
      const bitmap = await createImageBitmap(blob, {colorSpaceConversion: 'none',
                                                    premultiplyAlpha: 'none'});
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const x = await decode(a);
    const y = await decode(b);
    const result = {size: `${x.width}x${x.height}`, otherSize: `${y.width}x${y.height}`,
                    differing: 0, first: null};
    if (x.width !== y.width || x.height !== y.height) return result;
    for (let i = 0; i < x.data.length; i += 4) {
      if (x.data[i] !== y.data[i] || x.data[i + 1] !== y.data[i + 1] ||
          x.data[i + 2] !== y.data[i + 2]) {
        if (result.first === null) {
          const pixel = i / 4;
          result.first = `(${pixel % x.width}, ${Math.floor(pixel / x.width)})`;
        }
        ++result.differing;
      }
    }
    return result;
  }, first.toString('base64'), second.toString('base64'));
}

// The screen as the page shows it, at one display pixel a device pixel.
async function screenShot(page) {
  const box = await screenBox(page);
  return Buffer.from(await page.screenshot({clip: box, type: 'png'}));
}

function keep(name, picture) {
  fs.mkdirSync(shotsFolder, {recursive: true});
  fs.writeFileSync(path.join(shotsFolder, name), picture);
}

async function assertSameScreen(page, expected, name) {
  const shown = await screenShot(page);
  keep(name, shown);
  const result = await comparePictures(page, shown, expected);
  assert.strictEqual(result.size, result.otherSize, `${name}: the screen's size`);
  assert.strictEqual(result.differing, 0,
                     `${name}: ${result.differing} pixels differ from the expected screen, the first at ` +
                     `${result.first} (the page's is in ${shotsFolder})`);
}

// The game has drawn its first frame.
async function started(page) {
  await page.waitForFunction(() => window.dravikFirstFrame !== undefined,
                             {timeout: patience, polling: 50});
}

// A page of its own browser context (its own storage), the screen shown at zoom 1.
async function openGame(browser, url, context) {
  const owner = context || await browser.createBrowserContext();
  const page = await owner.newPage();
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') {
      console.error(`page: ${message.text()}`);
    }
  });
  await page.setViewport({width: 640, height: 560, deviceScaleFactor: 1});
  await page.goto(url);
  await started(page);
  await settled(page);
  return {page, context: owner};
}

// Plays `replay` on the page: the pen as `pointer` ('mouse' or 'touch'); each shot is compared
// with the native device's shot of the same name.
async function playReplay(page, replay, expected, pointer) {
  let checked = 0;
  for (const {verb, words} of parseReplay(fs.readFileSync(path.join(replays, replay), 'utf8'))) {
    const box = await screenBox(page);
    const at = () => [box.x + Number(words[0]) + 0.5, box.y + Number(words[1]) + 0.5];
    switch (verb) {
      case 'tap':
        if (pointer === 'touch') {
          await page.touchscreen.tap(...at());
        } else {
          await page.mouse.click(...at());
        }
        break;
      case 'down':
        await page.mouse.move(...at());
        await page.mouse.down();
        break;
      case 'move':
        await page.mouse.move(...at());
        break;
      case 'up':
        await page.mouse.move(...at());
        await page.mouse.up();
        break;
      case 'key': {
        const parts = words[0].split('+');
        const key = puppeteerKey(parts.pop());
        const modifiers = ['shift', 'ctrl', 'alt'].filter((m) => parts.includes(m));
        for (const modifier of modifiers) await page.keyboard.down(keyNames[modifier]);
        await page.keyboard.press(key);
        for (const modifier of modifiers.reverse()) await page.keyboard.up(keyNames[modifier]);
        break;
      }
      case 'type':
        await page.keyboard.type(words.join(' '));
        break;
      case 'wait':
        // Device time on the desktop; here the game's own timers run to their end.
        break;
      case 'shot':
        await settled(page);
        assert.ok(expected[words[0]], `the desktop wrote no ${words[0]}`);
        await assertSameScreen(page, expected[words[0]], `${pointer}-${words[0]}`);
        ++checked;
        break;
      case 'close':
        break;
      default:
        throw new Error(`${replay}: the test cannot play "${verb}"`);
    }
    await settled(page);
  }
  assert.ok(checked > 0, `${replay} compared no screen`);
}

const tests = [];
function test(name, body) { tests.push({name, body}); }

// Replays whose every shot must match the desktop's.
for (const [name, replay, pointer] of [
  ['a replay of taps by mouse shows the desktop\'s screens', 'moves.txt', 'mouse'],
  ['a touch tap acts as a click', 'moves.txt', 'touch'],
  ['the Game menu and a dialog open by pointer and by keys', 'menus.txt', 'mouse'],
]) {
  test(name, async ({browser, url}) => {
    const {page, context} = await openGame(browser, url);
    await playReplay(page, replay, nativeShots(replay), pointer);
    await context.close();
  });
}

// Moves a ball of the seeded first board and gives the screen after the move.
async function playOneMove(page) {
  const box = await screenBox(page);
  await page.mouse.click(box.x + 236.5, box.y + 148.5);
  await page.mouse.click(box.x + 36.5, box.y + 68.5);
  await settled(page);
  return {box, before: await screenShot(page)};
}

// Does `action`, which makes the page load again, and waits until the game is back and idle.
async function reloadedBy(page, action) {
  const reloaded = page.waitForNavigation({timeout: patience});
  await action();
  await reloaded;
  await started(page);
  await settled(page);
}

test('a move comes back after the page is closed and opened again', async ({browser, url}) => {
  const {page, context} = await openGame(browser, url);
  const {before} = await playOneMove(page);
  keep('closed-before.png', before);
  // The tab closes as a player closes it: the page is hidden and goes.
  await page.close({runBeforeUnload: false});
  const {page: again} = await openGame(browser, url, context);
  await assertSameScreen(again, before, 'closed-after.png');
  await context.close();
});

// Tells the page it is hidden or shown, as the browser does when its tab is left or taken up.
async function setVisibility(page, state) {
  await page.evaluate((value) => {
    Object.defineProperty(document, 'visibilityState', {value, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
}

test('a page hidden in a dialog has saved its move before the browser goes on, and plays on when shown', async ({browser, url}) => {
  const {page, context} = await openGame(browser, url);
  const {box, before} = await playOneMove(page);
  // Hidden while a dialog runs its own loop over the board.
  await page.mouse.click(box.x + 190.5, box.y + 13.5);  // the Options picture button
  await settled(page);
  const hive = () => page.evaluate(() => localStorage.getItem('dravik/registry.reg') || '');
  assert.doesNotMatch(await hive(), /"State"=/, 'the game saved before it was hidden');
  await setVisibility(page, 'hidden');
  // Within the event itself: a page may be gone right after it.
  assert.match(await hive(), /"State"=/, 'the hidden page has not saved the game');
  await reloadedBy(page, () => setVisibility(page, 'visible'));
  await assertSameScreen(page, before, 'shown-again.png');
  await context.close();
});

test('a damaged hive is kept aside and the game starts afresh', async ({browser, url}) => {
  const {page: fresh, context: freshContext} = await openGame(browser, url);
  const expected = await screenShot(fresh);
  await freshContext.close();
  // The site's storage, written from a file of the site that is no page of the game.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(new URL('manifest.webmanifest', url).href);
  await page.evaluate(() => localStorage.setItem('dravik/registry.reg',
                                                 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n"State"=hex:zz\n'));
  await page.close();
  const {page: game} = await openGame(browser, url, context);
  assert.match(await game.evaluate(() => localStorage.getItem('dravik/registry.reg.bad') || ''),
               /"State"=hex:zz/, 'the damaged hive was not kept aside');
  await assertSameScreen(game, expected, 'after-damage.png');
  await context.close();
});

test('the close button ends the game, and the page plays it again from where it was', async ({browser, url}) => {
  const {page, context} = await openGame(browser, url);
  const {box, before} = await playOneMove(page);
  await page.mouse.click(box.x + 626.5, box.y + 12.5);  // the close button of the command bar
  await page.waitForFunction(() => !document.getElementById('message').hidden,
                             {timeout: patience, polling: 50});
  await reloadedBy(page, () => page.click('#message button'));
  await assertSameScreen(page, before, 'played-again.png');
  await context.close();
});

test('a second tab is refused while the game is open', async ({browser, url}) => {
  const {page, context} = await openGame(browser, url);
  const second = await context.newPage();
  await second.goto(url);
  await second.waitForFunction(() => {
    const message = document.getElementById('message');
    return !message.hidden && /open in another tab/.test(message.textContent);
  }, {timeout: patience, polling: 50});
  assert.strictEqual(await second.evaluate(() => window.Module === undefined), true,
                     'the second tab started a game');
  // Once the first one has gone, the second takes the game.
  await page.close({runBeforeUnload: false});
  await started(second);
  await context.close();
});

// Resolves to what `promise` gives, or fails after the test's patience with `what`.
function within(promise, what) {
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} did not happen`)), patience);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

test('help opens the served page in a new tab', async ({browser, url}) => {
  const {page, context} = await openGame(browser, url);
  const opened = new Promise((resolve) => {
    context.on('targetcreated', (target) => resolve(target));
  });
  const box = await screenBox(page);
  await page.mouse.click(box.x + 576.5, box.y + 12.5);  // the ? button of the command bar
  const target = await within(opened, 'a new tab for help');
  const help = await target.page();
  await help.waitForFunction(() => document.readyState === 'complete', {timeout: patience});
  assert.match(help.url(), /\/Dravik\.html$/);
  assert.strictEqual(await help.evaluate(() => document.contentType), 'text/html');
  assert.ok(await help.evaluate(() => document.images.length > 0 &&
                                      [...document.images].every((i) => i.naturalWidth > 0)),
            'the help page\'s pictures are missing');
  await context.close();
});

test('the page fits the window without scroll bars, and idles without waking', async ({browser, url}) => {
  const {page, context} = await openGame(browser, url);
  assert.strictEqual(await page.evaluate(() => document.title), 'Dravik');
  assert.match(await page.evaluate(() => document.querySelector('link[rel="icon"]').href),
               /^data:image\/png/);
  for (const [width, height, name] of [[360, 640, 'phone.png'], [1280, 800, 'desktop.png']]) {
    await page.setViewport({width, height, deviceScaleFactor: 1});
    await page.waitForFunction((w) => document.getElementById('screen').getBoundingClientRect().width <= w,
                               {timeout: patience}, width);
    const fits = await page.evaluate(() => {
      const box = document.getElementById('screen').getBoundingClientRect();
      const root = document.documentElement;
      return box.left >= 0 && box.top >= 0 && box.right <= innerWidth && box.bottom <= innerHeight &&
             root.scrollWidth <= root.clientWidth && root.scrollHeight <= root.clientHeight;
    });
    assert.ok(fits, `at ${width}x${height} the screen does not fit or the page scrolls`);
    keep(name, Buffer.from(await page.screenshot({type: 'png'})));
  }
  // Nothing due: the game must not wake until something happens.
  const wakes = await page.evaluate(() => Module.dravikWakes());
  await new Promise((resolve) => setTimeout(resolve, 1500));
  assert.strictEqual(await page.evaluate(() => Module.dravikWakes()), wakes,
                     'the idle game woke with nothing to do');
  await context.close();
});

// ---- Sound: nothing before the player first touched the page ----

// A hive holding the saved game a player would have left: the record (3,164 bytes,
// little-endian) with `pieces` ([column, row, piece]) on the board, `score`, sound on, and its
// full board not counted yet.
function savedGameHive(pieces, score) {
  const record = new DataView(new ArrayBuffer(3164));
  for (const [column, row, piece] of pieces) {
    record.setInt32(4 + 24 * (column * 10 + row), piece, true);
  }
  record.setInt32(3092, 1, true);  // soundOn
  record.setInt32(3096, 1, true);  // animateMoves
  record.setInt32(3100, 1, true);  // level
  record.setInt32(3120, score, true);
  const bytes = [];
  for (let i = 0; i < record.byteLength; ++i) {
    bytes.push(record.getUint8(i).toString(16).padStart(2, '0'));
  }
  const lines = [];
  for (let i = 0; i < bytes.length; i += 25) lines.push(bytes.slice(i, i + 25).join(','));
  return 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n"Version"=dword:00000006\n' +
         `"State"=hex:${lines.join(',\\\n  ')}\n"FullBoardCounted"=dword:00000000\n`;
}

// The 32-bit number at `offset` of the "State" the page's hive holds now.
async function storedNumber(page, offset) {
  const hive = await page.evaluate(() => localStorage.getItem('dravik/registry.reg') || '');
  const value = /"State"=hex:((?:[^\n]*\\\n)*[^\n]*)/.exec(hive);
  assert.ok(value, 'the hive holds no "State"');
  const bytes = value[1].replace(/\\\n/g, '').split(',').map((byte) => parseInt(byte.trim(), 16));
  return new DataView(Uint8Array.from(bytes).buffer).getInt32(offset, true);
}

// A browser context whose site storage holds `hive`, and a game opened in it that counts every
// audio context the page makes and every sound it starts.
async function openWithHive(browser, url, hive) {
  const context = await browser.createBrowserContext();
  const setUp = await context.newPage();
  await setUp.goto(new URL('manifest.webmanifest', url).href);
  await setUp.evaluate((text) => localStorage.setItem('dravik/registry.reg', text), hive);
  await setUp.close();
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  await page.evaluateOnNewDocument(() => {
    window.dravikAudio = {contexts: 0, started: 0};
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(...options) {
        super(...options);
        ++window.dravikAudio.contexts;
      }
    };
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function(...options) {
      ++window.dravikAudio.started;
      return start.apply(this, options);
    };
  });
  await page.setViewport({width: 640, height: 560, deviceScaleFactor: 1});
  await page.goto(url);
  await started(page);
  await settled(page);
  return {page, context};
}

const audioUsed = (page) => page.evaluate(() => ({...window.dravikAudio}));

test('nothing sounds before the first touch or click, and a sound after it plays', async ({browser, url}) => {
  // A full board left uncounted: the game ends at the start with a high score, whose fanfare
  // the game asks for before anyone has touched the page.
  const full = [];
  for (let row = 0; row < 9; ++row) {
    for (let column = 0; column < 9; ++column) full.push([column, row, (column + 2 * row) % 7 + 1]);
  }
  const {page, context} = await openWithHive(browser, url, savedGameHive(full, 500));
  await new Promise((resolve) => setTimeout(resolve, 1000));
  assert.deepStrictEqual(await audioUsed(page), {contexts: 0, started: 0},
                         'the page made sound before the player touched it');
  // The first click makes the page's audio, but the fanfare asked for before it stays unheard.
  const box = await screenBox(page);
  await page.mouse.click(box.x + 5.5, box.y + 470.5);
  await settled(page);
  const afterClick = await audioUsed(page);
  assert.strictEqual(afterClick.contexts, 1, 'the first click made no audio for the page');
  assert.strictEqual(afterClick.started, 0, 'a sound asked for before the click played late');
  await page.keyboard.press('Enter');  // the name entry
  await settled(page);
  await page.keyboard.press('Enter');  // the high scores
  await settled(page);
  await setVisibility(page, 'hidden');
  assert.strictEqual(await storedNumber(page, 3084), 1,
                     'the full board was not counted at the start');
  assert.strictEqual(await storedNumber(page, 2404), 500, 'its score is not the best in the table');
  await context.close();

  // A game under way with a score: after a click, the New command counts it as a high score,
  // whose fanfare sounds.
  const {page: later, context: laterContext} =
      await openWithHive(browser, url, savedGameHive([[4, 4, 1], [0, 8, 2], [8, 0, 3]], 50));
  const laterBox = await screenBox(later);
  await later.mouse.click(laterBox.x + 36.5, laterBox.y + 68.5);  // an empty cell
  await settled(later);
  // Game > New by the keys, as the menu's letters have it.
  await later.keyboard.down('AltLeft');
  await later.keyboard.press('KeyG');
  await later.keyboard.up('AltLeft');
  await settled(later);
  await later.keyboard.press('KeyN');
  await later.waitForFunction(() => window.dravikAudio.started > 0,
                              {timeout: patience, polling: 50});
  assert.strictEqual((await audioUsed(later)).contexts, 1);
  await laterContext.close();
});

async function main() {
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/?seed=${seed}`;
  const browser = await launch();
  let failed = 0;
  let passed = 0;
  try {
    // DRAVIK_WEB_TEST=words runs only the tests whose names hold them.
    const only = process.env.DRAVIK_WEB_TEST;
    for (const {name, body} of tests.filter((t) => !only || t.name.includes(only))) {
      const begun = Date.now();
      try {
        await body({browser, url});
        console.log(`ok      ${name} (${Date.now() - begun} ms)`);
        ++passed;
      } catch (error) {
        ++failed;
        console.log(`FAILED  ${name}\n${error.stack || error}`);
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
  // The closing line every test step of tools/test ends with.
  console.log(`browser: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
