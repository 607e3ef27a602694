// Debian's chromium for the page's tests and measurements, started by puppeteer-core as CI
// runs it: headless, without the network's extras, a fresh profile.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

// Chromium from DRAVIK_CHROMIUM, else the first on PATH.
function findChromium() {
  if (process.env.DRAVIK_CHROMIUM) return process.env.DRAVIK_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    for (const folder of (process.env.PATH || '').split(':')) {
      const file = path.join(folder, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch (error) {
        // not here
      }
    }
  }
  throw new Error('no chromium on PATH (set DRAVIK_CHROMIUM)');
}

// A fresh folder, removed when the program ends.
const made = [];
function temporaryFolder(name) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `dravik-${name}-`));
  made.push(folder);
  return folder;
}
process.on('exit', () => {
  for (const folder of made) fs.rmSync(folder, {recursive: true, force: true});
});

async function launch() {
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${temporaryFolder('chromium')}`, '--enable-unsafe-swiftshader',
    // Pictures compared as stored, not turned into some display's colours.
    '--force-color-profile=srgb',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: findChromium(), ignoreDefaultArgs: true, args, defaultViewport: null,
    protocolTimeout: 180000,
  });
}

module.exports = {launch, temporaryFolder};
