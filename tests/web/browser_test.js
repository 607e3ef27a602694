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

// The native headless device's run of `replay`: the shots it wrote, by name. `hive`, when
// given, is the registry file the game starts from.
function nativeShots(replay, hive, options = []) {
  const folder = temporaryFolder('native');
  const data = temporaryFolder('data');
  if (hive !== undefined) {
    fs.mkdirSync(path.join(data, 'dravik'));
    fs.writeFileSync(path.join(data, 'dravik', 'registry.reg'), hive, 'latin1');
  }
  // The menus name the keys the page has, as they do in the page.
  const env = {
    ...process.env, DRAVIK_DEVICE: 'headless', DRAVIK_SCRIPT: path.join(replays, replay),
    XDG_DATA_HOME: data, XDG_RUNTIME_DIR: temporaryFolder('runtime'),
    DRAVIK_SHORTCUTS: 'browser',
  };
  // The page always reads aloud into its live region, so the native device does too (its
  // Options box then shows the same fourth tick); it has no voice, and draws the same.
  childProcess.execFileSync(path.resolve(nativeProgram), ['--seed', seed, '--speak', ...options],
                            {cwd: folder, env, stdio: 'inherit', timeout: patience});
  const shots = {};
  for (const name of fs.readdirSync(folder)) {
    if (name.endsWith('.png')) shots[name] = fs.readFileSync(path.join(folder, name));
  }
  return shots;
}

// The device's key table as the page has it from the program (name, KeyboardEvent.code,
// virtual-key code, kind), the one the scripts' names come from.
const KEY_ALIAS = 1;
const KEY_KEYPAD = 3;
async function keyTable(page) {
  return page.evaluate(() => Module.dravikKeys());
}

// The KeyboardEvent.code of a script's key name (an alias: that of its key).
function keyCode(table, name) {
  const row = table.find((r) => r.name === name.toLowerCase());
  if (!row) throw new Error(`no key ${name}`);
  if (row.kind !== KEY_ALIAS) return row.code;
  return table.find((r) => r.vk === row.vk && r.name !== '' && r.kind !== KEY_ALIAS).code;
}

// The keypad's key that stands for the key named `name` with Num Lock off, if any.
function keypadCode(table, name) {
  const vk = table.find((r) => r.name === name.toLowerCase()).vk;
  const row = table.find((r) => r.vk === vk && r.kind === KEY_KEYPAD);
  return row ? row.code : null;
}

// Presses and lets go the keypad's key `code` with Num Lock off, as a keyboard sends it: the
// keypad's code, and as its key the navigation key it then is (`key`, which is also that
// key's own code: "ArrowLeft", "Home", "Delete").
async function pressKeypad(page, code, key) {
  const client = await page.createCDPSession();
  for (const type of ['rawKeyDown', 'keyUp']) {
    await client.send('Input.dispatchKeyEvent', {type, code, key, location: 3});
  }
  await client.detach();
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

// `take`: how the screen is taken from the page (by default as the page shows it).
async function assertSameScreen(page, expected, name, take = screenShot) {
  const shown = await take(page);
  keep(name, shown);
  const result = await comparePictures(page, shown, expected);
  assert.strictEqual(result.size, result.otherSize, `${name}: the screen's size`);
  assert.strictEqual(result.differing, 0,
                     `${name}: ${result.differing} pixels differ from the expected screen, the first at ` +
                     `${result.first} (the page's is in ${shotsFolder})`);
}

// The device's screen as the game drew it on the page's canvas, one pixel a device pixel (a
// PNG): the canvas holds each device pixel as a block of whole canvas pixels, every one of the
// same colour, which the browser then scales smoothly to the window.
async function deviceScreen(page) {
  const base64 = await page.evaluate(async () => {
    const [width, height] = Module.dravikScreen();
    const canvas = document.getElementById('screen');
    const zoom = canvas.width / width;
    if (zoom !== Math.floor(zoom) || canvas.height !== height * zoom) {
      throw new Error(`the canvas ${canvas.width}x${canvas.height} holds no whole zoom of ` +
                      `${width}x${height}`);
    }
    const copy = new OffscreenCanvas(canvas.width, canvas.height);
    copy.getContext('2d').drawImage(canvas, 0, 0);
    const blocks = copy.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const screen = new OffscreenCanvas(width, height);
    const context = screen.getContext('2d');
    const image = context.createImageData(width, height);
    for (let y = 0; y < height * zoom; ++y) {
      for (let x = 0; x < width * zoom; ++x) {
        const from = (y * canvas.width + x) * 4;
        const to = (Math.floor(y / zoom) * width + Math.floor(x / zoom)) * 4;
        if (x % zoom === 0 && y % zoom === 0) {
          for (let i = 0; i < 4; ++i) image.data[to + i] = blocks[from + i];
        } else if (blocks[from] !== image.data[to] || blocks[from + 1] !== image.data[to + 1] ||
                   blocks[from + 2] !== image.data[to + 2]) {
          throw new Error(`the canvas pixel (${x}, ${y}) differs from the rest of its block`);
        }
      }
    }
    context.putImageData(image, 0, 0);
    const bytes = new Uint8Array(await (await screen.convertToBlob({type: 'image/png'}))
      .arrayBuffer());
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// The game has drawn its first frame.
async function started(page) {
  await page.waitForFunction(() => window.dravikFirstFrame !== undefined,
                             {timeout: patience, polling: 50});
}

// A page of its own browser context (its own storage), the screen shown at zoom 1.
async function openGame(browser, url, context, beforeLoad) {
  const owner = context || await browser.createBrowserContext();
  const page = await owner.newPage();
  if (beforeLoad !== undefined) await beforeLoad(page);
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

// Plays `replay` on the page: the pen as `pointer` ('mouse' or 'touch'), the keys on the
// keyboard or, with `keys` 'keypad', every key the keypad has with Num Lock off on the keypad;
// each shot is compared with the native device's shot of the same name.
// `scaled`: the page shows the screen scaled (a phone's), so the pen's points are scaled to
// the screen's size on the page and the shots compared are the device's screen as drawn.
async function playReplay(page, replay, expected, pointer, keys = 'keyboard', scaled = false) {
  let checked = 0;
  const table = await keyTable(page);
  const [screenWidth] = await page.evaluate(() => Module.dravikScreen());
  for (const {verb, words} of parseReplay(fs.readFileSync(path.join(replays, replay), 'utf8'))) {
    const box = await screenBox(page);
    const scale = scaled ? box.width / screenWidth : 1;
    const at = () => [box.x + (Number(words[0]) + 0.5) * scale,
                      box.y + (Number(words[1]) + 0.5) * scale];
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
        const parts = words[0].toLowerCase().split('+');
        const name = parts.pop();
        const modifiers = ['shift', 'ctrl', 'alt'].filter((m) => parts.includes(m));
        for (const modifier of modifiers) await page.keyboard.down(keyCode(table, modifier));
        const keypad = keys === 'keypad' ? keypadCode(table, name) : null;
        if (keypad) {
          await pressKeypad(page, keypad, keyCode(table, name));
        } else {
          await page.keyboard.press(keyCode(table, name));
        }
        for (const modifier of modifiers.reverse()) {
          await page.keyboard.up(keyCode(table, modifier));
        }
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
        if (scaled) {
          await assertSameScreen(page, expected[words[0]], `${pointer}-${words[0]}`, deviceScreen);
        } else {
          await assertSameScreen(page, expected[words[0]], `${pointer}-${words[0]}`);
        }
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

// A browser context whose site storage holds `items` (name to text) before the game's page
// first opens: written from a file of the site that is no page of the game.
async function contextWithStorage(browser, url, items) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(new URL('manifest.webmanifest', url).href);
  await page.evaluate((entries) => {
    for (const [name, text] of entries) localStorage.setItem(name, text);
  }, Object.entries(items));
  await page.close();
  return context;
}

// The registry file of a game saved with `record` (the 3,164 bytes of the game's record), as
// the game writes it.
function hiveOf(record) {
  const bytes = [...record].map((b) => b.toString(16).padStart(2, '0')).join(',');
  return 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n' +
         '"Version"=dword:00000006\n' + `"State"=hex:${bytes}\n` +
         '"FullBoardCounted"=dword:00000000\n"Shapes"=dword:00000000\n';
}

// A saved game whose board is full and whose score of 0 makes no high score (every row of the
// table holds one): the game ends as soon as it starts, with its "Game Over" box.
function fullBoardRecord() {
  const record = Buffer.alloc(3164);
  for (let column = 0; column < 9; ++column) {
    for (let row = 0; row < 9; ++row) {
      record.writeInt32LE(1 + (column + 3 * row) % 7, 4 + (column * 10 + row) * 24);
    }
  }
  for (let rank = 0; rank < 10; ++rank) {
    record.writeInt32LE(1000 - 10 * rank, 2404 + rank * 68);
    record.write('Pen', 2404 + rank * 68 + 4, 'utf16le');
  }
  record.writeInt32LE(1, 3096);  // animated moves
  record.writeInt32LE(1, 3100);  // level 1
  return record;
}

// The message boxes: every one the game shows in play, with its text, pixel for pixel as the
// native device draws it ("Game Over", and the questions of Reset High Scores and Reset
// Statistics, each answered both ways).
for (const [name, replay, hive] of [
  ['the "Game Over" box shows its text', 'game-over.txt', hiveOf(fullBoardRecord())],
  ['both reset questions show their text', 'questions.txt', undefined],
]) {
  test(name, async ({browser, url}) => {
    const expected = nativeShots(replay, hive);
    const context = hive === undefined ? undefined :
      await contextWithStorage(browser, url, {'dravik/registry.reg': hive});
    const {page, context: used} = await openGame(browser, url, context);
    await playReplay(page, replay, expected, 'mouse');
    await used.close();
  });
}

// A saved full board as fullBoardRecord's, its high scores under names in several scripts.
function fullBoardWithNamesRecord() {
  const record = fullBoardRecord();
  const names = ['Anna', 'Zo\u00eb', '\u0141ukasz', '\u0418\u0440\u0438\u043d\u0430', 'Jos\u00e9',
                 'Fran\u00e7oise', 'J\u00fcrgen', 'Chiara', 'Sjoerd', 'Ana Lu\u00edsa'];
  names.forEach((name, rank) => {
    record.fill(0, 2404 + rank * 68 + 4, 2404 + rank * 68 + 68);
    record.write(name, 2404 + rank * 68 + 4, 'utf16le');
  });
  return record;
}

// The language: the browser's languages, or ?lang= in the address, choose the game's, with
// the fall-back from a country's language to the language and from one the game lacks to
// English; each screen as the native device draws it started with --language.
for (const [asked, wanted, native] of [
  ['browser languages de-DE, de', {acceptLanguage: 'de-DE,de'}, 'de'],
  ['browser languages fr-CA, fr', {acceptLanguage: 'fr-CA,fr'}, 'fr'],
  ['browser language pt-BR', {acceptLanguage: 'pt-BR'}, 'pt-BR'],
  ['browser languages es-ES, es', {acceptLanguage: 'es-ES,es'}, 'es'],
  ['browser languages it-IT, it', {acceptLanguage: 'it-IT,it'}, 'it'],
  ['browser languages nl-NL, nl', {acceptLanguage: 'nl-NL,nl'}, 'nl'],
  ['browser languages pl-PL, pl', {acceptLanguage: 'pl-PL,pl'}, 'pl'],
  ['browser languages ja-JP, ja, which the game lacks,', {acceptLanguage: 'ja-JP,ja'}, 'en'],
  ['?lang=ru over browser languages de-DE, de', {acceptLanguage: 'de-DE,de', query: 'ru'}, 'ru'],
]) {
  test(`the game speaks the player's language: ${asked} give ${native}`, async ({browser, url}) => {
    const hive = hiveOf(fullBoardWithNamesRecord());
    const expected = nativeShots('languages.txt', hive, ['--language', native]);
    const context = await contextWithStorage(browser, url, {'dravik/registry.reg': hive});
    const address = new URL(url);
    if (wanted.query !== undefined) address.searchParams.set('lang', wanted.query);
    const {page} = await openGame(browser, address.href, context, async (opened) => {
      const session = await opened.createCDPSession();
      await session.send('Emulation.setUserAgentOverride', {
        userAgent: await browser.userAgent(), acceptLanguage: wanted.acceptLanguage});
    });
    const languages = await page.evaluate(() => navigator.languages.join(','));
    assert.strictEqual(languages, wanted.acceptLanguage);
    await playReplay(page, 'languages.txt', expected, 'mouse');
    await context.close();
  });
}

// The keys: the desktop's shortcuts and the keypad reach the game in the page as on the
// desktop, the menus name the keys that work there, and the browser keeps its own.
for (const [name, replay, keys] of [
  ['F2 and Ctrl+N deal a new game, F10 opens the menu bar, the menu names F2 and no Ctrl+Q',
   'shortcuts.txt', 'keyboard'],
  ['the keypad moves the board\'s cursor as the arrows do', 'cursor.txt', 'keypad'],
]) {
  test(name, async ({browser, url}) => {
    const {page, context} = await openGame(browser, url);
    await playReplay(page, replay, nativeShots(replay), 'mouse', keys);
    await context.close();
  });
}

test('the page takes the game\'s keys from the browser and leaves it its own', async ({browser, url}) => {
  const {page, context} = await openGame(browser, url);
  // Whether the page kept the browser from acting on a key pressed with these modifiers (the
  // event is made in the page, so the browser itself never acts on it).
  const taken = (code, key, modifiers = {}) => page.evaluate((c, k, m) => {
    const event = new KeyboardEvent('keydown', {code: c, key: k, cancelable: true, ...m});
    window.dispatchEvent(event);
    window.dispatchEvent(new KeyboardEvent('keyup', {code: c, key: k, cancelable: true, ...m}));
    return event.defaultPrevented;
  }, code, key, modifiers);
  const ctrl = {ctrlKey: true};
  for (const [code, key, modifiers, game] of [
    ...['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F12']
        .map((f) => [f, f, {}, true]),
    ['F11', 'F11', {}, false],            // the browser's full screen, as on the desktop
    ['KeyN', 'n', ctrl, true],            // New
    ['KeyQ', 'q', ctrl, false],           // the browser quits; Exit is the game's menu
    ['KeyR', 'r', ctrl, false],           // reloading, and every other key with Ctrl
    ['KeyN', 'N', {ctrlKey: true, shiftKey: true}, false],
    ['KeyN', 'n', {metaKey: true}, false],
    ['ControlLeft', 'Control', ctrl, true],
    ['Numpad4', 'ArrowLeft', {}, true],   // the keypad with Num Lock off
    ['Numpad4', '4', {}, true],           // and on: the digit it types
    ['NumpadDecimal', 'Delete', {}, true],
    ['KeyG', 'g', {altKey: true}, true],  // the menu's letter
    ['F13', 'F13', {}, false],            // a key the device has not
  ]) {
    const what = `${code} with ${JSON.stringify(modifiers)}`;
    assert.strictEqual(await taken(code, key, modifiers), game,
                       `${what}: ${game ? 'not taken' : 'taken'}`);
    await settled(page);
  }
  await context.close();
});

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

// The saved game in the page's line: a save the site's storage refuses, the game going on and
// the save made at a later hide, the last good save kept, and a damaged save kept aside.
const hiveItem = 'dravik/registry.reg';

// The line under the screen, as the player reads it.
async function lineText(page) {
  return page.evaluate(() => document.getElementById('line').textContent.replace(/\s+/g, ' '));
}

const afresh = ', or the game will start afresh next time\\.';
const fullWords = new RegExp("The game could not be saved: this site's storage in the browser " +
                             `is full\\. Free some .*${afresh}`);
const refusedWords = new RegExp('The game could not be saved: the browser does not let this ' +
                                `site keep data\\. Allow it .*${afresh}`);

// Fills the page's site storage to the last character it takes.
async function fillStorage(page) {
  await page.evaluate(() => {
    let size = 1 << 20;
    for (let i = 0; size >= 1;) {
      try {
        localStorage.setItem(`filler-${i}`, 'x'.repeat(size));
        ++i;
      } catch (error) {
        size = Math.floor(size / 2);
      }
    }
  });
}

// Hides the page (the game closes to save) and shows it again; `reloads` says whether the page
// is to load again on being shown (a save that got in) or to go on with its game (one refused).
async function hideAndShow(page, reloads) {
  await setVisibility(page, 'hidden');
  if (reloads) {
    await reloadedBy(page, () => setVisibility(page, 'visible'));
  } else {
    await setVisibility(page, 'visible');
    await settled(page);
  }
}

test('a save the full storage refuses is named in the page\'s line, the game goes on and a later hide saves it', async ({browser, url}) => {
  const context = await browser.createBrowserContext();
  const filler = await context.newPage();
  await filler.goto(new URL('manifest.webmanifest', url).href);
  await fillStorage(filler);
  await filler.close();
  const {page} = await openGame(browser, url, context);
  const {before} = await playOneMove(page);
  await setVisibility(page, 'hidden');
  assert.strictEqual(await page.evaluate((item) => localStorage.getItem(item), hiveItem), null);
  assert.match(await lineText(page), fullWords);
  // Shown again, the game is the one left, move and all, not a fresh one.
  await setVisibility(page, 'visible');
  await settled(page);
  await assertSameScreen(page, before, 'full-storage-goes-on.png');
  // With room made, the next hide saves it and the line says nothing of it any more.
  await page.evaluate(() => {
    for (const name of Object.keys(localStorage)) {
      if (name.startsWith('filler-')) localStorage.removeItem(name);
    }
  });
  await hideAndShow(page, true);
  assert.match(await page.evaluate((item) => localStorage.getItem(item) || '', hiveItem),
               /"State"=hex:/);
  assert.doesNotMatch(await lineText(page), /could not be saved/);
  await assertSameScreen(page, before, 'full-storage-saved-later.png');
  await context.close();
});

for (const [error, words] of [['QuotaExceededError', fullWords], ['SecurityError', refusedWords]]) {
  test(`a save refused with ${error} keeps the last good save and says why in the page's line`, async ({browser, url}) => {
    const {page, context} = await openGame(browser, url);
    await playOneMove(page);
    await hideAndShow(page, true);
    const good = await page.evaluate((item) => localStorage.getItem(item), hiveItem);
    assert.match(good, /"State"=hex:/);
    // The storage refuses every write from now on, as the browser does when it is full (or
    // not allowed); a second move (the yellow ball in column 8, row 8, one cell left) waits.
    await page.evaluate((name) => {
      const setItem = Storage.prototype.setItem;
      window.refuseWrites = true;
      Storage.prototype.setItem = function (key, value) {
        if (window.refuseWrites) throw new DOMException('refused', name);
        return setItem.call(this, key, value);
      };
    }, error);
    const box = await screenBox(page);
    await page.mouse.click(box.x + 316.5, box.y + 348.5);
    await page.mouse.click(box.x + 276.5, box.y + 348.5);
    await settled(page);
    const moved = await screenShot(page);
    await hideAndShow(page, false);
    assert.strictEqual(await page.evaluate((item) => localStorage.getItem(item), hiveItem), good,
                       'the last good save is gone');
    assert.match(await lineText(page), words);
    await assertSameScreen(page, moved, `refused-${error}-goes-on.png`);
    await page.evaluate(() => { window.refuseWrites = false; });
    await hideAndShow(page, true);
    assert.notStrictEqual(await page.evaluate((item) => localStorage.getItem(item), hiveItem),
                          good);
    assert.doesNotMatch(await lineText(page), /could not be saved/);
    await assertSameScreen(page, moved, `refused-${error}-saved-later.png`);
    await context.close();
  });
}

test('a damaged saved game kept aside is named in the page\'s line', async ({browser, url}) => {
  const context = await contextWithStorage(browser, url, {
    [hiveItem]: 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n"State"=hex:zz\n',
  });
  const {page} = await openGame(browser, url, context);
  assert.match(await lineText(page),
               /The saved game was damaged: it was kept aside, and a fresh game started\./);
  assert.doesNotMatch(await lineText(page), /could not be saved/);
  await context.close();
});

// Loading: the page says so and shows a bar of the bytes received from its first paint to the
// first frame, and says so when a file of the program does not come.
test('a slow first visit shows the loading and its bar until the first frame', async ({browser, url}) => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 640, height: 560, deviceScaleFactor: 1});
  // What the page shows, every 50 ms from the start of the document.
  await page.evaluateOnNewDocument(() => {
    window.loadingSeen = [];
    const look = () => {
      const loading = document.getElementById('loading');
      const progress = document.getElementById('progress');
      if (!loading || !progress) return;
      window.loadingSeen.push({
        shown: !loading.hidden && loading.getBoundingClientRect().width > 0,
        text: loading.textContent.replace(/\s+/g, ' ').trim(),
        value: progress.hasAttribute('value') ? progress.value : null,
        max: progress.max, framed: window.dravikFirstFrame !== undefined,
      });
    };
    document.addEventListener('DOMContentLoaded', look);
    setInterval(look, 50);
  });
  const client = await page.createCDPSession();
  await client.send('Network.enable');
  await client.send('Network.emulateNetworkConditions', {
    offline: false, latency: 150, downloadThroughput: 4e6 / 8, uploadThroughput: 1e6 / 8,
  });
  await client.send('Emulation.setCPUThrottlingRate', {rate: 4});
  await page.goto(url, {waitUntil: 'domcontentloaded', timeout: patience});
  await started(page);
  const seen = await page.evaluate(() => window.loadingSeen);
  const before = seen.filter((look) => !look.framed);
  assert.ok(before.length > 0, 'nothing was seen before the first frame');
  assert.ok(before.every((look) => look.shown && /^Loading Dravik/.test(look.text)),
            'the loading was not shown all the way to the first frame');
  const values = [...new Set(before.map((look) => look.value).filter((v) => v !== null))];
  assert.ok(values.length >= 3, `the bar hardly moved: ${values}`);
  for (let i = 1; i < values.length; ++i) assert.ok(values[i] > values[i - 1], 'the bar went back');
  // The bar measures the program's code and data package.
  const program = ['dravik.wasm', 'dravik.data']
    .reduce((sum, name) => sum + fs.statSync(path.join(site, name)).size, 0);
  const last = before[before.length - 1];
  assert.ok(last.max === program && last.value > 0.9 * last.max,
            `the bar ended at ${last.value} of ${last.max}, the program being ${program} bytes`);
  await page.waitForFunction(() => document.getElementById('loading').hidden, {timeout: patience});
  await client.detach();
  await context.close();
});

for (const file of ['dravik.js', 'dravik.wasm', 'dravik.data']) {
  test(`the page says so when ${file} does not come`, async ({browser, url}) => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (new URL(request.url()).pathname.endsWith('/' + file)) {
        request.respond({status: 404, contentType: 'text/plain', body: 'not found\n'});
      } else {
        request.continue();
      }
    });
    await page.goto(url, {waitUntil: 'domcontentloaded'});
    await page.waitForFunction(() => {
      const message = document.getElementById('message');
      return !message.hidden && /could not be loaded/.test(message.textContent);
    }, {timeout: patience, polling: 50});
    assert.strictEqual(await page.evaluate(() => document.getElementById('loading').hidden), true);
    await context.close();
  });
}

test('the site serves its icon as /favicon.ico, which the help page asks for', async ({browser, url}) => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const missing = [];
  page.on('response', (response) => {
    if (response.status() >= 400) missing.push(`${response.status()} ${response.url()}`);
  });
  await page.goto(new URL('Dravik.html', url).href, {waitUntil: 'load'});
  const icon = await page.evaluate(async () => {
    const response = await fetch('/favicon.ico');
    const image = new Image();
    image.src = '/favicon.ico';
    await image.decode();
    return {status: response.status, type: response.headers.get('Content-Type'),
            width: image.naturalWidth};
  });
  assert.deepStrictEqual(icon, {status: 200, type: 'image/vnd.microsoft.icon', width: 48});
  assert.deepStrictEqual(missing, [], 'the help page asked for what the site has not');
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

// The game in another language (?lang=) opens the help page in it, the site's copy of
// Dravik.<tag>.htc; a language without a page of its own falls back to the English one.
for (const [lang, served] of [['de', 'Dravik.de.html'], ['pt-BR', 'Dravik.pt-BR.html'],
                              ['pt-PT', 'Dravik.html']]) {
  test(`with ?lang=${lang} help opens ${served}`, async ({browser, url}) => {
    const {page, context} = await openGame(browser, new URL(`?lang=${lang}`, url).href);
    const opened = new Promise((resolve) => {
      context.on('targetcreated', (target) => resolve(target));
    });
    const box = await screenBox(page);
    await page.mouse.click(box.x + 576.5, box.y + 12.5);  // the ? button: Help > How to Play
    const target = await within(opened, 'a new tab for help');
    const help = await target.page();
    await help.waitForFunction(() => document.readyState === 'complete', {timeout: patience});
    assert.strictEqual(new URL(help.url()).pathname.split('/').pop(), served);
    assert.strictEqual(await help.evaluate(() => document.contentType), 'text/html');
    assert.ok(await help.evaluate(() => document.images.length > 0 &&
                                        [...document.images].every((i) => i.naturalWidth > 0)),
              'the help page\'s pictures are missing');
    await context.close();
  });
}

test('the page fits the window without scroll bars, and idles without waking', async ({browser, url}) => {
  const {page, context} = await openGame(browser, url);
  assert.strictEqual(await page.evaluate(() => document.title), 'Dravik');
  assert.match(await page.evaluate(() => document.querySelector('link[rel="icon"]').href),
               /^data:image\/png/);
  let upright = false;
  for (const [width, height, name] of [[360, 640, 'phone.png'], [1280, 800, 'desktop.png']]) {
    // A window turned upright or back starts the game again at the other screen.
    const resize = () => page.setViewport({width, height, deviceScaleFactor: 1});
    if ((height > width) !== upright) await reloadedBy(page, resize); else await resize();
    upright = height > width;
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

// ---- A page hidden during a move, and a held key ----

// The page at `url` with another seed in its address.
function withSeed(url, value) {
  const address = new URL(url);
  address.searchParams.set('seed', value);
  return address.href;
}

// Seed 11 deals a ball at (8, 0) whose way to (0, 8) is sixteen cells: 850 ms of move, then the
// new pieces grow for 225 ms. Taps the ball and its target, then after `hideAfter` ms (none:
// once the game is idle again, the turn over) hides the page, which saves the game, and shows
// it again. Gives the hive saved at the hiding, the one the game saves when hidden once more
// after coming back, and the screen it came back with.
async function hiddenDuringTheMove(browser, url, hideAfter) {
  const {page, context} = await openGame(browser, withSeed(url, '11'));
  const box = await screenBox(page);
  await page.mouse.click(box.x + 356.5, box.y + 68.5);
  await settled(page);
  await page.mouse.click(box.x + 36.5, box.y + 388.5);
  const hive = () => page.evaluate(() => localStorage.getItem('dravik/registry.reg') || '');
  if (hideAfter === undefined) {
    await settled(page);
    await setVisibility(page, 'hidden');
  } else {
    // Hidden from within the page, at its own clock's moment: still in the turn.
    const busy = await page.evaluate((ms) => new Promise((resolve) => setTimeout(() => {
      const turnUnderWay = !Module.dravikIdle();
      Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
      resolve(turnUnderWay);
    }, ms)), hideAfter);
    assert.ok(busy, `the turn was over ${hideAfter} ms after the tap`);
  }
  const saved = await hive();
  assert.match(saved, /"State"=/, 'the hidden page did not save the game');
  await reloadedBy(page, () => setVisibility(page, 'visible'));
  const screen = await screenShot(page);
  await setVisibility(page, 'hidden');
  const savedAgain = await hive();
  await context.close();
  return {saved, savedAgain, screen};
}

test('a page hidden during a move saves the move as it ends', async ({browser, url}) => {
  const finished = await hiddenDuringTheMove(browser, url);
  keep('move-finished.png', finished.screen);
  for (const ms of [60, 400]) {
    const hidden = await hiddenDuringTheMove(browser, url, ms);
    // Compared whole, told short: a hive is some eight thousand characters.
    assert.ok(hidden.saved === finished.saved,
              `hidden ${ms} ms into the move, the game saved another record`);
    assert.ok(hidden.savedAgain === finished.saved,
              `hidden ${ms} ms into the move, the game came back with another record`);
    const blank = await browser.newPage();
    const result = await comparePictures(blank, hidden.screen, finished.screen);
    await blank.close();
    keep(`move-hidden-${ms}.png`, hidden.screen);
    assert.strictEqual(result.differing, 0,
                       `hidden ${ms} ms into the move, the screen came back otherwise ` +
                       `(${result.differing} pixels, the first at ${result.first})`);
  }
});

// A key held down: the browser repeats its keydown (event.repeat) until it is let go. A
// shortcut acts once for the press, however long it is held.
test('a held F1 starts help once', async ({browser, url}) => {
  const {page, context} = await openGame(browser, url);
  // Help is counted, not opened: a tab for each would only slow the test.
  await page.evaluate(() => {
    window.helpOpened = 0;
    window.open = () => {
      ++window.helpOpened;
      return {};
    };
  });
  await page.keyboard.down('F1');
  for (let repeat = 0; repeat < 20; ++repeat) await page.keyboard.down('F1');  // auto-repeat
  await page.keyboard.up('F1');
  await settled(page);
  assert.strictEqual(await page.evaluate(() => window.helpOpened), 1,
                     'a held F1 started help more than once');
  // A second press is a second start.
  await page.keyboard.press('F1');
  await settled(page);
  assert.strictEqual(await page.evaluate(() => window.helpOpened), 2);
  // A press whose key went up while the page had not the keyboard (the help's tab took it):
  // the next press is a new one, not that key repeating.
  await page.evaluate(() => {
    window.dispatchEvent(new KeyboardEvent('keydown', {code: 'F1', key: 'F1'}));
    window.dispatchEvent(new Event('blur'));
    window.dispatchEvent(new KeyboardEvent('keydown', {code: 'F1', key: 'F1'}));
    window.dispatchEvent(new KeyboardEvent('keyup', {code: 'F1', key: 'F1'}));
  });
  await settled(page);
  assert.strictEqual(await page.evaluate(() => window.helpOpened), 4,
                     'a press after the page lost the keyboard was taken for a repeat');
});

// ---- Read aloud: the live region beside the canvas, as a screen reader finds it ----

// The texts of the live region, read from chromium's accessibility tree (CDP Accessibility).
async function liveRegionTexts(page) {
  const region = await page.$('#speech');
  const tree = await page.accessibility.snapshot({root: region, interestingOnly: false});
  const texts = [];
  const visit = (node) => {
    if (!node) return;
    if (node.role === 'StaticText' && node.name) texts.push(node.name);
    for (const child of node.children || []) visit(child);
  };
  visit(tree);
  return texts;
}

test('read aloud: each event is in the live region and the arrows reach the focused canvas', async ({browser, url}) => {
  const {page, context} = await openGame(browser, url);
  assert.strictEqual(await page.$eval('#screen', (c) => c.getAttribute('role')), 'application');
  const live = await page.$eval('#speech', (r) => r.getAttribute('aria-live'));
  assert.strictEqual(live, 'polite');
  await page.focus('#screen');
  const steps = [
    // The first arrow shows the cursor from the centre and moves it; the region says its cell.
    ['ArrowRight', (texts) => texts.length === 1 && /^F5, /.test(texts[0])],
    ['ArrowLeft', (texts) => texts.length === 1 && /^E5, /.test(texts[0])],
    ['Home', (texts) => texts.length === 1 && /^A5, /.test(texts[0])],
    ['s', (texts) => texts.length === 1 && texts[0] === 'Score 0, level 1'],
    ['b', (texts) => texts.length === 1 && /^Board: .*empty cells \d+$/.test(texts[0])],
  ];
  for (const [key, expected] of steps) {
    await page.keyboard.press(key);
    await settled(page);
    const texts = await liveRegionTexts(page);
    assert.ok(expected(texts), `after ${key} the live region says ${JSON.stringify(texts)}`);
  }
  // A move by the pen: the move interrupts, the new pieces follow it.
  await playOneMove(page);
  const texts = await liveRegionTexts(page);
  assert.ok(texts.length >= 2 && / to A1$/.test(texts[texts.length - 2]) &&
            /^New pieces: /.test(texts[texts.length - 1]),
            `after a move the live region says ${JSON.stringify(texts)}`);
  await context.close();
});

// A page of its own browser context in chromium's phone emulation (touch, a phone's scale of
// three display pixels a CSS pixel) with a window of `width` by `height` CSS pixels.
async function openPhone(browser, url, width, height, owner) {
  const context = owner || await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  await page.setViewport({width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  await page.goto(url);
  await started(page);
  await settled(page);
  return {page, context};
}

// The screen a phone's window gets from its shape, a board cell's side on the page at the
// least (the upright screen's cells are 20 device pixels, the lying one's 40), and whether the
// screen takes the window's whole width (a tablet's window is too short for that).
for (const [width, height, screen, cell, wholeWidth] of [
  [360, 640, '240x320', 30, true],
  [768, 1024, '240x320', 60, false],
  [640, 360, '640x480', 27, false],
]) {
  test(`a ${width}x${height} phone gets the ${screen} screen, its board cells ${cell} CSS pixels or more`, async ({browser, url}) => {
    const {page, context} = await openPhone(browser, url, width, height);
    assert.strictEqual((await page.evaluate(() => Module.dravikScreen())).join('x'), screen);
    const box = await screenBox(page);
    const [screenWidth, screenHeight] = screen.split('x').map(Number);
    const cellSide = box.width / screenWidth * (screenWidth < screenHeight ? 20 : 40);
    assert.ok(cellSide >= cell, `a board cell is ${cellSide} CSS pixels`);
    assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= width + 0.01 &&
              box.y + box.height <= height + 0.01, `the screen ${JSON.stringify(box)} is cut off`);
    if (wholeWidth) {
      assert.ok(Math.abs(box.width - width) < 1, `the screen is ${box.width} of ${width} wide`);
    }
    await context.close();
  });
}

test('a game played by a finger on an upright phone shows the native device\'s 240x320 screens', async ({browser, url}) => {
  const expected = nativeShots('portrait.txt', undefined, ['--screen', '240x320']);
  const {page, context} = await openPhone(browser, url, 360, 640);
  await playReplay(page, 'portrait.txt', expected, 'touch', 'keyboard', true);
  await context.close();
});

test('a phone turned on its side and back keeps the game, at each shape its own screen', async ({browser, url}) => {
  const expected = nativeShots('portrait.txt', undefined, ['--screen', '240x320']);
  const {page, context} = await openPhone(browser, url, 360, 640);
  const box = await screenBox(page);
  const scale = box.width / 240;
  for (const [x, y] of [[140, 90], [40, 50]]) {  // the first move of the upright game
    await page.touchscreen.tap(box.x + (x + 0.5) * scale, box.y + (y + 0.5) * scale);
    await settled(page);
  }
  await assertSameScreen(page, expected['move-1.png'], 'turned-before.png', deviceScreen);
  await reloadedBy(page, () => page.setViewport({width: 640, height: 360, deviceScaleFactor: 3,
                                                 isMobile: true, hasTouch: true}));
  assert.strictEqual((await page.evaluate(() => Module.dravikScreen())).join('x'), '640x480');
  await reloadedBy(page, () => page.setViewport({width: 360, height: 640, deviceScaleFactor: 3,
                                                 isMobile: true, hasTouch: true}));
  assert.strictEqual((await page.evaluate(() => Module.dravikScreen())).join('x'), '240x320');
  await assertSameScreen(page, expected['move-1.png'], 'turned-back.png', deviceScreen);
  await context.close();
});

test('a finger on the screen neither zooms nor opens the browser\'s menu; the page still pinches', async ({browser, url}) => {
  const {page, context} = await openPhone(browser, url, 360, 640);
  const styles = await page.evaluate(() => ({
    screen: getComputedStyle(document.getElementById('screen')).touchAction,
    page: getComputedStyle(document.getElementById('line')).touchAction,
    viewport: document.querySelector('meta[name=viewport]').content,
  }));
  assert.strictEqual(styles.screen, 'none', 'the screen lets the browser take gestures');
  assert.strictEqual(styles.page, 'auto', 'the rest of the page takes no gestures');
  assert.doesNotMatch(styles.viewport, /user-scalable\s*=\s*(no|0)|maximum-scale/,
                      'the page cannot be pinched');
  // The touches the screen had and whether the page refused the browser their default.
  await page.evaluate(() => {
    window.touchesSeen = [];
    for (const type of ['touchstart', 'touchend', 'contextmenu']) {
      document.addEventListener(type, (event) => {
        window.touchesSeen.push(`${type} ${event.defaultPrevented}`);
      });
    }
  });
  const box = await screenBox(page);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await settled(page);
  await page.evaluate(() => {
    const screen = document.getElementById('screen');
    const box = screen.getBoundingClientRect();
    screen.dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, cancelable: true,
                                                        clientX: box.left + 10,
                                                        clientY: box.top + 100}));
  });
  assert.deepStrictEqual(await page.evaluate(() => window.touchesSeen),
                         ['touchstart true', 'touchend true', 'contextmenu true']);
  await context.close();
});

// The saved game's record in the page's hive (the bytes of its "State").
async function savedRecord(page) {
  const hive = await page.evaluate(() => localStorage.getItem('dravik/registry.reg') || '');
  const match = /"State"=hex:([0-9a-f,\\\s]*)/i.exec(hive);
  assert.ok(match, 'the hive holds no saved game');
  return Buffer.from(match[1].replace(/[^0-9a-f]/gi, ''), 'hex');
}

test('a name typed on a phone\'s keyboard, composed and mended, reaches the high scores', async ({browser, url}) => {
  // A full board with a score above every row of the table: the game ends at once and asks
  // for the player's name.
  const record = fullBoardRecord();
  record.writeInt32LE(5000, 3120);
  const storage = await contextWithStorage(browser, url, {'dravik/registry.reg': hiveOf(record)});
  const {page, context} = await openPhone(browser, url, 360, 640, storage);
  // The name's field has the keyboard: the page's own input, over the field, has the focus.
  await page.waitForFunction(() => document.activeElement &&
                             document.activeElement.id === 'text-entry',
                             {timeout: patience, polling: 50});
  const [entry, box] = await page.evaluate(() => [
    document.getElementById('text-entry').getBoundingClientRect().toJSON(),
    document.getElementById('screen').getBoundingClientRect().toJSON()]);
  assert.ok(entry.width > 0 && entry.height > 0 && entry.left >= box.left &&
            entry.right <= box.right && entry.top >= box.top && entry.bottom <= box.bottom,
            `the input ${JSON.stringify(entry)} is not over the screen ${JSON.stringify(box)}`);
  const client = await page.createCDPSession();
  // A soft keyboard's word, a composed one (its first guess replaced as it is composed),
  // the last letter taken back, and one more letter.
  await client.send('Input.insertText', {text: 'Ana'});
  await client.send('Input.imeSetComposition', {text: '\u03a9x', selectionStart: 2,
                                                selectionEnd: 2});
  await client.send('Input.imeSetComposition', {text: '\u03a9\u03bb', selectionStart: 2,
                                                selectionEnd: 2});
  await client.send('Input.insertText', {text: '\u03a9\u03bb'});
  await page.keyboard.press('Backspace');
  await client.send('Input.insertText', {text: '\u044f'});
  await client.detach();
  await settled(page);
  await page.keyboard.press('Enter');
  await settled(page);
  // The field has gone, and the input gave the keyboard back.
  assert.deepStrictEqual(await page.evaluate(() => [
    document.activeElement && document.activeElement.id,
    document.getElementById('text-entry').style.display]), ['screen', 'none']);
  await setVisibility(page, 'hidden');
  const saved = await savedRecord(page);
  assert.strictEqual(saved.readInt32LE(2404), 5000, 'the score is not the table\'s first');
  const name = saved.subarray(2408, 2408 + 64).toString('utf16le').replace(/\0.*$/s, '');
  assert.strictEqual(name, 'Ana\u03a9\u044f');
  await context.close();
});

// A copy of the site served by a server of its own, which a test may stop or change: the
// folder, the server and the game's address there.
async function servedCopy() {
  const folder = temporaryFolder('site');
  fs.cpSync(site, folder, {recursive: true});
  const server = await serve(folder);
  return {folder, server, url: `http://127.0.0.1:${server.address().port}/?seed=${seed}`};
}

function stop(server) {
  server.closeAllConnections();
  server.close();
}

// The site's worker controls the page and has kept the site in its cache; the cache's names.
async function siteKept(page) {
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration && registration.active && registration.active.state === 'activated' &&
           navigator.serviceWorker.controller !== null;
  }, {timeout: patience, polling: 100});
  return page.evaluate(() => caches.keys());
}

// The hash a build of the site in `folder` names its worker's cache by.
function buildHash(folder) {
  const worker = fs.readFileSync(path.join(folder, 'service_worker.js'), 'utf8');
  return /var build = '([0-9a-f]+)'/.exec(worker)[1];
}

test('after one visit the game starts without the network, help too', async ({browser}) => {
  const {folder, server, url} = await servedCopy();
  const {page, context} = await openGame(browser, url);
  assert.deepStrictEqual(await siteKept(page), [`dravik-${buildHash(folder)}`]);
  await page.close();
  stop(server);
  // The server is gone: everything comes from the worker's cache.
  const {page: again} = await openGame(browser, url, context);
  assert.strictEqual(await again.evaluate(() => document.getElementById('message').hidden), true,
                     'the page offline says something went wrong');
  for (const served of ['Dravik.html', 'Dravik.de.html', 'Dravik.pt-BR.html']) {
    const help = await again.goto(new URL(served, url).href);
    assert.ok(help.ok(), `help (${served}) is not kept for offline`);
    assert.match(await again.evaluate(() => document.body.textContent), /\S/);
  }
  await context.close();
});

test('a new build\'s files replace the old build\'s whole, in a cache of their own', async ({browser}) => {
  const {folder, server, url} = await servedCopy();
  const {page, context} = await openGame(browser, url);
  const old = buildHash(folder);
  assert.deepStrictEqual(await siteKept(page), [`dravik-${old}`]);
  // The next build changes the page's style, and its worker lists the files anew.
  const mark = '/* the next build */\n';
  fs.appendFileSync(path.join(folder, 'page.css'), mark);
  childProcess.execFileSync('cmake', [
    `-DSITE=${folder}`,
    `-DSOURCE=${path.join(__dirname, '../../platform/backend/web/service_worker.js')}`,
    '-P', path.join(__dirname, '../../platform/backend/web/site_worker.cmake')]);
  const next = buildHash(folder);
  assert.notStrictEqual(next, old, 'a changed file left the build\'s hash as it was');
  // A visit finds the new worker, which takes over with its own cache and drops the old one.
  await page.reload();
  await started(page);
  await page.waitForFunction(async (name) => {
    const names = await caches.keys();
    return names.length === 1 && names[0] === name;
  }, {timeout: patience, polling: 100}, `dravik-${next}`);
  // The visit after it has the new build's files, from the cache, even offline.
  stop(server);
  await page.reload();
  await started(page);
  await settled(page);
  const style = await page.evaluate(() => fetch('page.css').then((response) => response.text()));
  assert.ok(style.endsWith(mark), 'the page\'s style is the old build\'s');
  await context.close();
});

test('the first save asks the browser to keep the site\'s storage, once', async ({browser, url}) => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  // Each time the page asks, whether the saved game was in the storage by then.
  await page.evaluateOnNewDocument(() => {
    window.persistAsked = [];
    const persist = navigator.storage.persist.bind(navigator.storage);
    navigator.storage.persist = () => {
      window.persistAsked.push(localStorage.getItem('dravik/registry.reg') !== null);
      return persist();
    };
  });
  await page.setViewport({width: 640, height: 560, deviceScaleFactor: 1});
  await page.goto(url);
  await started(page);
  await settled(page);
  await playOneMove(page);
  await setVisibility(page, 'hidden');
  assert.match(await page.evaluate(() => localStorage.getItem('dravik/registry.reg') || ''),
               /"State"=/, 'the hidden page has not saved the game');
  assert.deepStrictEqual(await page.evaluate(() => window.persistAsked), [true]);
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
// audio context the page makes and every sound it starts; `prepare(page)` runs before it loads.
async function openWithHive(browser, url, hive, prepare = async () => {}) {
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
  await prepare(page);
  await page.goto(url);
  await started(page);
  await settled(page);
  return {page, context};
}

// Game > New by the keys, as the menu's letters have it, after a click on an empty cell (which
// lets the page make sound): a game under way with a score counts as a high score, whose
// fanfare sounds.
async function newGameAfterAClick(page) {
  const box = await screenBox(page);
  await page.mouse.click(box.x + 36.5, box.y + 68.5);
  await settled(page);
  await page.keyboard.down('AltLeft');
  await page.keyboard.press('KeyG');
  await page.keyboard.up('AltLeft');
  await settled(page);
  await page.keyboard.press('KeyN');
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
  await newGameAfterAClick(later);
  await later.waitForFunction(() => window.dravikAudio.started > 0,
                              {timeout: patience, polling: 50});
  assert.strictEqual((await audioUsed(later)).contexts, 1);
  await laterContext.close();
});

test('the first frame waits for no sound: a sound comes from the site\'s sounds/ when first played', async ({browser, url}) => {
  // Every request of the page reaches the network here (none is left to the site's worker),
  // and those for the sounds are held back until the test lets them go.
  const held = [];
  const holdSounds = async (page) => {
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (new URL(request.url()).pathname.includes('/sounds/')) held.push(request);
      else request.continue();
    });
  };
  const {page, context} = await openWithHive(
      browser, url, savedGameHive([[4, 4, 1], [0, 8, 2], [8, 0, 3]], 50), holdSounds);
  assert.deepStrictEqual(held.map((request) => request.url()), [],
                         'the game asked for a sound before anything sounded');
  await newGameAfterAClick(page);
  await settled(page);
  const deadline = Date.now() + patience;
  while (held.length === 0 && Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.deepStrictEqual(held.map((request) => new URL(request.url()).pathname),
                         ['/sounds/Dravik_highscore.wav'], 'the fanfare was not asked of the site');
  assert.strictEqual((await audioUsed(page)).started, 0, 'a sound played without its file');
  // Its file come, the fanfare asked for meanwhile sounds.
  for (const request of held) await request.continue();
  await page.waitForFunction(() => window.dravikAudio.started > 0,
                             {timeout: patience, polling: 50});
  await context.close();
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
