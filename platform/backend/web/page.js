// The page around the game: one game per browser, the screen scaled to fit the window, the
// device's options from the page's address, and the game's close (so its save) when the page
// is hidden or goes.
(function () {
  'use strict';

  var lockName = 'dravik-game';
  var canvas = document.getElementById('screen');
  var area = document.getElementById('device');
  var message = document.getElementById('message');
  var screenWidth = 0;
  var screenHeight = 0;
  var state = 'waiting';  // waiting, starting, running, ended
  var closedByPage = false;
  var errors = [];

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

  // The device's options from the address: ?seed=42, ?screen=640x240, ?depth=4.
  function deviceArguments() {
    var query = new URLSearchParams(location.search);
    var list = [];
    ['seed', 'screen', 'depth'].forEach(function (name) {
      var value = query.get(name);
      if (value !== null) list.push('--' + name, value);
    });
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

  function start() {
    state = 'starting';
    message.hidden = true;
    window.Module = {
      canvas: canvas,
      arguments: deviceArguments(),
      print: function (text) { console.log(text); },
      printErr: function (text) {
        errors.push(text);
        console.warn(text);
      },
      onDeviceStarted: function (width, height) {
        screenWidth = width;
        screenHeight = height;
        state = 'running';
        layout();
        canvas.focus({preventScroll: true});
      },
      onFrame: function () {
        if (window.dravikFirstFrame === undefined) {
          window.dravikFirstFrame = performance.now();
          performance.mark('dravik-first-frame');
        }
      },
      onGameEnded: function () {
        var wasRunning = state === 'running';
        state = 'ended';
        if (closedByPage) {
          if (document.visibilityState === 'visible') location.reload();
          return;
        }
        if (!wasRunning) {
          say(errors.length ? errors[errors.length - 1] : 'Dravik could not start.');
          return;
        }
        say('Dravik has ended; your game is kept.', 'Play again', function () {
          location.reload();
        });
      }
    };
    var script = document.createElement('script');
    script.src = 'dravik.js';
    script.onerror = function () { say('Dravik could not be loaded.'); };
    document.body.appendChild(script);
  }

  function refuse() {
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

  window.addEventListener('resize', layout);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') pageHidden(); else pageShown();
  });
  window.addEventListener('pagehide', pageHidden);
  window.addEventListener('pageshow', function (event) { if (event.persisted) pageShown(); });
  takeTheGame();
}());
