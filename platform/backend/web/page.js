// The page around the game: one game per browser, what loads until the first frame, the screen
// scaled to fit the window, the device's options from the page's address, the game's close (so
// its save) when the page is hidden or goes, and what the player must know of the saved game.
(function () {
  'use strict';

  var lockName = 'dravik-game';
  var canvas = document.getElementById('screen');
  var area = document.getElementById('device');
  var message = document.getElementById('message');
  var loading = document.getElementById('loading');
  var loadingText = document.getElementById('loading-text');
  var progress = document.getElementById('progress');
  var line = document.getElementById('line');
  var notice = document.getElementById('notice');
  var about = document.getElementById('about');
  var screenWidth = 0;
  var screenHeight = 0;
  var state = 'waiting';  // waiting, starting, running, ended
  var closedByPage = false;
  var errors = [];
  var received = {};      // bytes received and expected of the program's files, by file
  var saveNotice = '';    // what the last save left to say ('' once a save got in)
  var keptAside = false;  // a damaged saved game was kept aside at this visit
  var storageKept = false;  // the browser was asked to keep the site's storage
  var uprightScreen = '240x320';  // the screen of an upright window
  var shapeFollowsWindow = false;  // the address names no screen: the window's shape chooses
  var startedUpright = false;      // the window stood upright when the game started

  // What the line under the screen says of the saved game, by what the device told.
  var noticeTexts = {
    'storage-full': 'The game could not be saved: this site\'s storage in the browser is ' +
        'full. Free some (in the browser\'s settings for site data), or the game will start ' +
        'afresh next time.',
    'storage-refused': 'The game could not be saved: the browser does not let this site keep ' +
        'data. Allow it (in the browser\'s settings for site data), or the game will start ' +
        'afresh next time.',
    'kept-aside': 'The saved game was damaged: it was kept aside, and a fresh game started.'
  };

  function say(text, action, act) {
    message.textContent = text;
    if (action) {
      var button = document.createElement('button');
      button.textContent = action;
      button.addEventListener('click', act);
      message.appendChild(document.createTextNode(' '));
      message.appendChild(button);
    }
    message.hidden = false;
  }

  function showNotice() {
    var parts = [];
    if (keptAside) parts.push(noticeTexts['kept-aside']);
    if (saveNotice) parts.push(noticeTexts[saveNotice]);
    notice.textContent = parts.join(' ');
    notice.hidden = parts.length === 0;
    about.hidden = !notice.hidden;
    line.classList.toggle('notice', !notice.hidden);
    layout();
  }

  // The device tells of the saved game: 'saved', 'storage-full', 'storage-refused' (the save
  // did not get in; the game goes on and the next save tries again) or 'kept-aside'.
  function deviceNotice(kind) {
    if (kind === 'saved') keepTheStorage();
    if (kind === 'kept-aside') {
      keptAside = true;
    } else {
      saveNotice = kind === 'saved' ? '' : kind;
    }
    showNotice();
  }

  // At the first save the page asks the browser to keep the site's storage, so that it does not
  // clear the saved game and the high scores when its space runs short.
  function keepTheStorage() {
    if (storageKept || !navigator.storage || !navigator.storage.persist) return;
    storageKept = true;
    navigator.storage.persist().catch(function () {});
  }

  // Once the game has all of its files, the site's worker keeps the site for the next visits,
  // with or without the network (a page served without https has no workers).
  function keepTheSite() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('service_worker.js').catch(function (error) {
      console.warn('Dravik cannot be kept for playing offline: ' + error);
    });
  }

  // The bytes received of the program (Emscripten's progress of its data package, and the
  // program's code as it streams in), as a bar and in words.
  function showProgress() {
    var loaded = 0;
    var total = 0;
    var known = true;
    Object.keys(received).forEach(function (name) {
      loaded += received[name].loaded;
      if (received[name].total > 0) total += received[name].total; else known = false;
    });
    // A file whose size the server did not say leaves the bar without a measure.
    if (known && total > 0) {
      progress.max = total;
      progress.value = Math.min(loaded, total);
    } else {
      progress.removeAttribute('value');
    }
    var megabytes = function (bytes) { return (bytes / 1e6).toFixed(1); };
    loadingText.textContent = 'Loading Dravik\u2026 ' + megabytes(loaded) +
        (known && total > 0 ? ' of ' + megabytes(total) : '') + ' MB';
  }

  // Emscripten reports its data package as "Downloading data... (received/expected)".
  function loadStatus(text) {
    var m = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (!m) return;
    received.data = {loaded: Number(m[1]), total: Number(m[2])};
    showProgress();
  }

  // The program's code, counted as it streams in and compiled meanwhile.
  function instantiateWasm(imports, done) {
    fetch('dravik.wasm', {credentials: 'same-origin'}).then(function (response) {
      if (!response.ok) throw new Error('dravik.wasm: ' + response.status);
      received.wasm = {loaded: 0, total: Number(response.headers.get('Content-Length')) || 0};
      showProgress();
      var counted = response;
      if (response.body && window.TransformStream) {
        counted = new Response(response.body.pipeThrough(new TransformStream({
          transform: function (chunk, controller) {
            received.wasm.loaded += chunk.byteLength;
            showProgress();
            controller.enqueue(chunk);
          }
        })), {headers: {'Content-Type': 'application/wasm'}});
      }
      if (WebAssembly.instantiateStreaming) {
        return WebAssembly.instantiateStreaming(counted, imports);
      }
      return counted.arrayBuffer().then(function (bytes) {
        return WebAssembly.instantiate(bytes, imports);
      });
    }).then(function (result) {
      performance.mark('dravik-program-compiled');
      done(result.instance, result.module);
    }, function (error) {
      console.warn('Dravik could not be loaded: ' + error);
      loadFailed();
    });
    return {};
  }

  function loadFailed() {
    if (state !== 'starting') return;
    state = 'ended';
    loading.hidden = true;
    say('Dravik could not be loaded. Check the connection, then reload the page to try again.',
        'Reload', function () { location.reload(); });
  }

  // Whether the window stands upright, as a phone held in the hand: taller than it is wide.
  function upright() {
    return window.innerHeight > window.innerWidth;
  }

  // The device's options from the address: ?seed=42, ?screen=640x240, ?depth=4. Without a
  // screen in the address, an upright window gets the upright screen, which its width fills,
  // and any other window the device's own.
  function deviceArguments() {
    var query = new URLSearchParams(location.search);
    var list = [];
    ['seed', 'screen', 'depth'].forEach(function (name) {
      var value = query.get(name);
      if (value !== null) list.push('--' + name, value);
    });
    shapeFollowsWindow = query.get('screen') === null;
    startedUpright = upright();
    if (shapeFollowsWindow && startedUpright) list.push('--screen', uprightScreen);
    // ?lang=de: the game's language, over the browser's.
    var language = query.get('lang');
    if (language !== null) list.push('--language', language);
    return list;
  }

  // The largest scale that fits, in the display's own pixels: the screen is drawn at the whole
  // part of it, sharp, and the browser scales that smoothly by the rest. Placed on whole
  // display pixels, so a whole scale stays sharp.
  function layout() {
    if (!screenWidth) return;
    var ratio = window.devicePixelRatio || 1;
    var box = area.getBoundingClientRect();
    var scale = Math.min(box.width * ratio / screenWidth, box.height * ratio / screenHeight);
    if (!(scale > 0)) scale = 1;
    var zoom = Math.max(1, Math.floor(scale));
    if (canvas.width !== screenWidth * zoom || canvas.height !== screenHeight * zoom) {
      canvas.width = screenWidth * zoom;
      canvas.height = screenHeight * zoom;
    }
    var width = Math.round(screenWidth * scale);
    var height = Math.round(screenHeight * scale);
    canvas.style.position = 'absolute';
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
    canvas.style.left = Math.floor((box.width * ratio - width) / 2) / ratio + 'px';
    canvas.style.top = Math.floor((box.height * ratio - height) / 2) / ratio + 'px';
    if (window.Module && Module.dravikShow) Module.dravikShow();
  }

  // The game saves when it ends: when the page is hidden or goes, it is asked to close, and
  // the web device runs that close to its end before the browser goes on.
  function pageHidden() {
    if (state !== 'running') return;
    closedByPage = true;
    Module.dravikClose();
  }

  function pageShown() {
    if (state === 'ended' && closedByPage) location.reload();
  }

  // A window turned from upright to lying or back (a phone rotated) wants the other screen:
  // the game closes, so saves, and starts again at the new shape, as when the page is shown
  // again after a hide.
  function windowResized() {
    if (shapeFollowsWindow && state === 'running' && upright() !== startedUpright) {
      pageHidden();
      return;
    }
    layout();
  }

  function start() {
    state = 'starting';
    message.hidden = true;
    loading.hidden = false;
    // A file of the program that does not come (the data package throws in its own event).
    window.addEventListener('error', function () { loadFailed(); });
    window.Module = {
      canvas: canvas,
      arguments: deviceArguments(),
      print: function (text) { console.log(text); },
      printErr: function (text) {
        errors.push(text);
        console.warn(text);
      },
      setStatus: loadStatus,
      instantiateWasm: instantiateWasm,
      // The program compiled and its files unpacked: the game itself starts.
      onRuntimeInitialized: function () { performance.mark('dravik-runtime-ready'); },
      onAbort: function () { loadFailed(); },
      onNotice: deviceNotice,
      // Also when the game goes on after a save that did not get in: it starts again at once.
      onDeviceStarted: function (width, height) {
        screenWidth = width;
        screenHeight = height;
        state = 'running';
        closedByPage = false;
        windowResized();
        canvas.focus({preventScroll: true});
      },
      onFrame: function () {
        if (window.dravikFirstFrame === undefined) {
          window.dravikFirstFrame = performance.now();
          performance.mark('dravik-first-frame');
          loading.hidden = true;
          canvas.classList.remove('loading');
          keepTheSite();
        }
      },
      onGameEnded: function () {
        var wasRunning = state === 'running';
        state = 'ended';
        loading.hidden = true;
        canvas.classList.remove('loading');
        if (closedByPage) {
          if (document.visibilityState === 'visible') location.reload();
          return;
        }
        if (!wasRunning) {
          say(errors.length ? errors[errors.length - 1] : 'Dravik could not start.');
          return;
        }
        say(saveNotice ? 'Dravik has ended, but your game could not be saved.'
                       : 'Dravik has ended; your game is kept.', 'Play again', function () {
          location.reload();
        });
      }
    };
    var script = document.createElement('script');
    script.src = 'dravik.js';
    script.onerror = function () { loadFailed(); };
    document.body.appendChild(script);
  }

  function refuse() {
    loading.hidden = true;
    say('Dravik is open in another tab or window. Close it there to play here.');
  }

  // Only one game per browser, as on the device: the site's lock, held while the page lives.
  // A page that cannot take it says so and starts once the other one has gone. Without Web
  // Locks (a page served without https), pages ask each other over a BroadcastChannel.
  function takeTheGame() {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request(lockName, {ifAvailable: true}, function (lock) {
        if (lock) {
          start();
          return new Promise(function () {});
        }
        refuse();
        return navigator.locks.request(lockName, function () {
          start();
          return new Promise(function () {});
        });
      });
      return;
    }
    if (!window.BroadcastChannel) {
      start();
      return;
    }
    var channel = new BroadcastChannel(lockName);
    var taken = false;
    channel.onmessage = function (event) {
      if (event.data === 'playing?' && state !== 'waiting') channel.postMessage('playing');
      if (event.data === 'playing' && state === 'waiting') taken = true;
    };
    channel.postMessage('playing?');
    setTimeout(function () { if (taken) refuse(); else start(); }, 300);
  }

  // A new build's worker that takes over before this page has all of its files: the page
  // loads again, whole from the new build, rather than mix the two.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (state === 'waiting' || state === 'starting') location.reload();
    });
  }
  window.addEventListener('resize', windowResized);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') pageHidden(); else pageShown();
  });
  window.addEventListener('pagehide', pageHidden);
  window.addEventListener('pageshow', function (event) { if (event.persisted) pageShown(); });
  takeTheGame();
}());
