// The web device's hardware in the browser, for the C++ back end: the clock, the screen's
// canvas, the pen and keys queued for the game, the wait, the speaker, the hive in local
// storage and help in a new tab.
mergeInto(LibraryManager.library, {
  $WebDevice: {
    start: 0,
    queue: [],      // input for the game: [kind, x, y, key, modifiers, ch, time]
    wake: null,     // ends the wait the game sleeps in, when it waits for input
    idle: false,    // the game waits for input with no timer due
    wakes: 0,       // how often the game has woken from a wait
    canvas: null,   // the page's canvas, at a whole multiple of the screen's size
    screen: null,   // the screen itself, one canvas pixel a device pixel
    context: null,
    image: null,
    width: 0,
    height: 0,
    pen: null,      // the pointer that is the pen while it is down
    entry: null,    // the page's text input over the edit control that has the keyboard
    entryShown: false,  // an edit control has the keyboard
    keys: {},       // the device's keys by KeyboardEvent.code: {vk, kind}
    keyTable: [],   // every row of the device's key table: {name, code, vk, kind}
    controlKeys: {},  // the codes whose key with Ctrl goes to the game
    listening: false,   // the pen and keys are listened to (once, however often it starts)
    closedByPage: false,  // the page asked the game to close, as it was hidden
    unsaved: false,       // the last save was refused
    audio: null,
    sounds: {},     // decoded sounds by path
    soundFiles: {},  // the bytes of each sound file asked for, as a promise, by path
    playing: null,
    soundSerial: 0,
    // Input kinds, as the window manager numbers them.
    PEN_DOWN: 0, PEN_MOVE: 1, PEN_UP: 2, KEY_DOWN: 3, KEY_UP: 4, CHAR: 5, CLOSE: 6,
    // Kinds of keys, as the device's key table has them.
    KEY_PLAIN: 0, KEY_ALIAS: 1, KEY_SECOND: 2, KEY_KEYPAD: 3, KEY_HOST_OWN: 4,

    now: function() { return performance.now() - WebDevice.start; },

    // The bytes of the sound file at `path` of the device's files, as a promise: from the
    // device's memory when it holds them, else from the site's sounds/ folder (the site's
    // worker keeps it), fetched once.
    soundFile: function(path) {
      if (!(path in WebDevice.soundFiles)) {
        var bytes = null;
        try { bytes = FS.readFile(path); } catch (e) {}
        WebDevice.soundFiles[path] = bytes ? Promise.resolve(bytes.slice().buffer)
            : fetch('sounds/' + path.slice(path.lastIndexOf('/') + 1)).then(function(response) {
              if (!response.ok) throw new Error(path + ': ' + response.status);
              return response.arrayBuffer();
            });
      }
      return WebDevice.soundFiles[path];
    },

    // The screen on the page's canvas, each device pixel a block of whole canvas pixels (the
    // page then scales the canvas smoothly by what is left to fit the window).
    show: function() {
      var canvas = WebDevice.canvas;
      if (!canvas || !WebDevice.screen) return;
      var context = canvas.getContext('2d', {alpha: false});
      context.imageSmoothingEnabled = false;
      context.drawImage(WebDevice.screen, 0, 0, canvas.width, canvas.height);
    },

    // Queues one input event and wakes the game at once, inside the browser's own event: a
    // close request made when the page is hidden is handled before the page goes.
    deliver: function(kind, x, y, key, modifiers, ch) {
      WebDevice.queue.push([kind, x | 0, y | 0, key | 0, modifiers | 0, ch | 0, WebDevice.now()]);
      if (WebDevice.wake) WebDevice.wake();
    },

    // The device pixel under a pointer event, unclamped.
    devicePoint: function(event) {
      var box = WebDevice.canvas.getBoundingClientRect();
      if (box.width <= 0 || box.height <= 0) return [0, 0];
      return [Math.floor((event.clientX - box.left) * WebDevice.width / box.width),
              Math.floor((event.clientY - box.top) * WebDevice.height / box.height)];
    },

    clamp: function(value, limit) { return Math.max(0, Math.min(limit - 1, value)); },

    // The primary pointer (mouse button, finger or pen) is the device's pen; a press outside
    // the screen is not on it, later moves and the lifting are held on its edge.
    listenToPen: function(canvas) {
      canvas.addEventListener('pointerdown', function(event) {
        WebDevice.unlockAudio();
        if (!event.isPrimary || event.button !== 0 || WebDevice.pen !== null) return;
        var p = WebDevice.devicePoint(event);
        if (p[0] < 0 || p[1] < 0 || p[0] >= WebDevice.width || p[1] >= WebDevice.height) return;
        event.preventDefault();
        WebDevice.pen = event.pointerId;
        try { canvas.setPointerCapture(event.pointerId); } catch (e) {}
        WebDevice.focusKeys();
        WebDevice.deliver(WebDevice.PEN_DOWN, p[0], p[1]);
      });
      var follow = function(kind) {
        return function(event) {
          if (event.pointerId !== WebDevice.pen) return;
          event.preventDefault();
          var p = WebDevice.devicePoint(event);
          if (kind !== WebDevice.PEN_MOVE) WebDevice.pen = null;
          WebDevice.deliver(kind, WebDevice.clamp(p[0], WebDevice.width),
                            WebDevice.clamp(p[1], WebDevice.height));
        };
      };
      canvas.addEventListener('pointermove', follow(WebDevice.PEN_MOVE));
      canvas.addEventListener('pointerup', follow(WebDevice.PEN_UP));
      canvas.addEventListener('pointercancel', follow(WebDevice.PEN_UP));
      // The browser's own gestures and menu would take the pen away from the game: a long
      // press's menu, and a finger's double tap zooming (the page's style lets no gesture
      // start on the screen; a browser that zooms all the same is refused the touch itself).
      canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
      var keepTouch = function(event) { if (event.cancelable) event.preventDefault(); };
      canvas.addEventListener('touchstart', keepTouch, {passive: false});
      canvas.addEventListener('touchend', keepTouch, {passive: false});
    },

    // The keyboard goes to the text input while an edit control has it, else to the screen.
    focusKeys: function() {
      if (WebDevice.entryShown) {
        WebDevice.entry.focus({preventScroll: true});
      } else {
        WebDevice.canvas.focus({preventScroll: true});
      }
    },

    // The page's own text input, out of sight: a phone opens its keyboard for it. What is
    // typed into it (a soft keyboard's words, composed text once it is composed) goes to the
    // game as typed characters, and the input is emptied; a physical keyboard's keys go to the
    // game as keys before they reach it.
    makeEntry: function() {
      var entry = document.createElement('input');
      entry.type = 'text';
      entry.id = 'text-entry';
      entry.setAttribute('autocomplete', 'off');
      entry.setAttribute('autocapitalize', 'off');
      entry.setAttribute('spellcheck', 'false');
      entry.setAttribute('aria-label', 'Text for the game');
      entry.style.cssText = 'position: fixed; opacity: 0; border: 0; padding: 0; margin: 0; ' +
          'background: transparent; color: transparent; caret-color: transparent; ' +
          'font-size: 16px; outline: none; display: none';
      var composing = false;
      var handOn = function() {
        var text = entry.value;
        entry.value = '';
        for (var i = 0; i < text.length; ++i) {
          WebDevice.deliver(WebDevice.CHAR, 0, 0, 0, 0, text.charCodeAt(i));
        }
      };
      entry.addEventListener('compositionstart', function() { composing = true; });
      entry.addEventListener('compositionend', function() {
        composing = false;
        handOn();
      });
      entry.addEventListener('input', function(event) {
        // A soft keyboard's Backspace, which sends no key of its own.
        if (event.inputType === 'deleteContentBackward') {
          WebDevice.deliver(WebDevice.KEY_DOWN, 0, 0, 0x08, 0);
          WebDevice.deliver(WebDevice.KEY_UP, 0, 0, 0x08, 0);
        }
        if (composing || event.isComposing) return;
        handOn();
      });
      document.body.appendChild(entry);
      WebDevice.entry = entry;
    },

    // The virtual-key code of a key event by its physical key (KeyboardEvent.code), from the
    // device's key table; 0 for a key the device has not. The keypad's are the device's keys
    // only with Num Lock off: with it on they name the digit they type. F11 is the browser's.
    virtualKey: function(event) {
      var key = WebDevice.keys[event.code];
      if (!key || key.kind === WebDevice.KEY_HOST_OWN) return 0;
      if (key.kind === WebDevice.KEY_KEYPAD && event.key.length === 1) return 0;
      return key.vk;
    },

    // A key with Ctrl stays the browser's (a new tab, reloading, zooming...) unless it is a
    // modifier or one of the game's own shortcuts the page hands on.
    browserKeeps: function(event) {
      if (event.metaKey) return true;
      if (!event.ctrlKey) return false;
      var key = WebDevice.keys[event.code];
      if (key && (key.vk === 0x10 || key.vk === 0x11 || key.vk === 0x12)) return false;
      return !WebDevice.controlKeys[event.code] || event.shiftKey || event.altKey;
    },

    modifiers: function(event) {
      return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
    },

    // Keys go to the game while the page has them; the browser keeps its own shortcuts
    // (with Ctrl or the system key) and the keys the device has not.
    listenToKeys: function(target) {
      var held = {};  // the keys the device has down, by virtual key
      var handle = function(down) {
        return function(event) {
          // Keys that compose a character are the text input's until it is composed.
          if (event.isComposing || event.keyCode === 229) return;
          if (WebDevice.browserKeeps(event)) return;
          var key = WebDevice.virtualKey(event);
          // Typed text, as the desktop's text input gives it: one printable character.
          var text = down && !event.altKey && !event.ctrlKey && event.key.length > 0 &&
                     event.key.length <= 2 &&
                     event.key.codePointAt(0) >= 0x20 &&
                     String.fromCodePoint(event.key.codePointAt(0)).length === event.key.length
                     ? event.key : '';
          if (key === 0 && text === '') return;
          event.preventDefault();
          if (down) WebDevice.unlockAudio();
          if (key !== 0) {
            if (down) {
              held[key] = true;
            } else {
              delete held[key];
            }
            WebDevice.deliver(down ? WebDevice.KEY_DOWN : WebDevice.KEY_UP, 0, 0, key,
                              WebDevice.modifiers(event));
          }
          for (var i = 0; i < text.length; ++i) {
            WebDevice.deliver(WebDevice.CHAR, 0, 0, 0, 0, text.charCodeAt(i));
          }
        };
      };
      target.addEventListener('keydown', handle(true));
      target.addEventListener('keyup', handle(false));
      // A key let go while another window has the keyboard (help's tab, the address bar) is
      // never let go here: the device hears its keys go up when the page loses the keyboard,
      // as a desktop window's do, or the next press would be taken for the old one repeating.
      window.addEventListener('blur', function() {
        for (var key in held) WebDevice.deliver(WebDevice.KEY_UP, 0, 0, Number(key), 0);
        held = {};
      });
    },

    // Browsers let a page make sound only after the player touched it.
    unlockAudio: function() {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      if (!WebDevice.audio) {
        try { WebDevice.audio = new Context(); } catch (e) { return; }
      }
      if (WebDevice.audio.state === 'suspended') WebDevice.audio.resume();
    }
  },

  dravik_web_key__deps: ['$WebDevice'],
  dravik_web_key: function(name, code, vk, kind) {
    var row = {name: UTF8ToString(name), code: UTF8ToString(code), vk: vk, kind: kind};
    WebDevice.keyTable.push(row);
    if (row.code !== '' && !(row.code in WebDevice.keys)) WebDevice.keys[row.code] = row;
  },

  dravik_web_text_entry__deps: ['$WebDevice'],
  dravik_web_text_entry: function(focused, left, top, width, height) {
    if (!WebDevice.entry) WebDevice.makeEntry();
    var entry = WebDevice.entry;
    WebDevice.entryShown = focused !== 0;
    if (!focused) {
      entry.value = '';
      entry.style.display = 'none';
      if (document.activeElement === entry) WebDevice.canvas.focus({preventScroll: true});
      return;
    }
    // Over the field, so that the browser brings it into view above the keyboard.
    var box = WebDevice.canvas.getBoundingClientRect();
    var sx = box.width / WebDevice.width;
    var sy = box.height / WebDevice.height;
    entry.style.left = box.left + left * sx + 'px';
    entry.style.top = box.top + top * sy + 'px';
    entry.style.width = Math.max(1, width * sx) + 'px';
    entry.style.height = Math.max(1, height * sy) + 'px';
    entry.style.display = 'block';
    entry.focus();
  },

  dravik_web_control_key__deps: ['$WebDevice'],
  dravik_web_control_key: function(code) { WebDevice.controlKeys[UTF8ToString(code)] = true; },

  // The runtime's helpers the program's own JavaScript (EM_JS) calls come in with the start.
  dravik_web_start__deps: ['$WebDevice', '$stringToNewUTF8'],
  dravik_web_start: function(width, height) {
    WebDevice.start = performance.now();
    var canvas = Module['canvas'];
    WebDevice.canvas = canvas;
    WebDevice.width = width;
    WebDevice.height = height;
    canvas.width = width;
    canvas.height = height;
    WebDevice.screen = document.createElement('canvas');
    WebDevice.screen.width = width;
    WebDevice.screen.height = height;
    WebDevice.context = WebDevice.screen.getContext('2d', {alpha: false});
    WebDevice.image = WebDevice.context.createImageData(width, height);
    // The page sizes its canvas to a whole zoom of the screen and shows the screen again.
    Module['dravikShow'] = WebDevice.show;
    // For the page's tests: whether the game idles with nothing due, and how often it woke.
    Module['dravikIdle'] = function() { return WebDevice.idle && WebDevice.queue.length === 0; };
    Module['dravikWakes'] = function() { return WebDevice.wakes; };
    // For the page's tests too: the device's key table, as the page has it.
    Module['dravikKeys'] = function() { return WebDevice.keyTable.slice(); };
    // And the screen's size in device pixels.
    Module['dravikScreen'] = function() { return [WebDevice.width, WebDevice.height]; };
    if (!WebDevice.listening) {
      WebDevice.listening = true;
      WebDevice.listenToPen(canvas);
      WebDevice.listenToKeys(window);
    }
    // The page asks the game to close, and so to save, when it is hidden or goes.
    Module['dravikClose'] = function() {
      WebDevice.closedByPage = true;
      WebDevice.deliver(WebDevice.CLOSE);
    };
    if (Module['onDeviceStarted']) Module['onDeviceStarted'](width, height);
  },

  dravik_web_now__deps: ['$WebDevice'],
  dravik_web_now: function() { return WebDevice.now(); },

  // Copies the next queued input into `out` (six 32-bit words, then the time as a double);
  // 0 when none is queued.
  dravik_web_next_input__deps: ['$WebDevice'],
  dravik_web_next_input: function(out) {
    var event = WebDevice.queue.shift();
    if (!event) return 0;
    for (var i = 0; i < 6; ++i) HEAP32[(out >> 2) + i] = event[i];
    HEAPF64[(out + 24) >> 3] = event[6];
    return 1;
  },

  // Sleeps for `milliseconds` (negative: until input), letting the browser run; with `wakeable`
  // input queued meanwhile ends the sleep at once.
  dravik_web_sleep__deps: ['$WebDevice'],
  dravik_web_sleep: function(milliseconds, wakeable) {
    // Always through handleSleep: the call that ends a sleep comes back here to finish it.
    Asyncify.handleSleep(function(wakeUp) {
      if (wakeable && WebDevice.queue.length > 0) {
        wakeUp();  // at once, without sleeping
        return;
      }
      var timer = null;
      var done = false;
      var end = function() {
        if (done) return;
        done = true;
        if (timer !== null) clearTimeout(timer);
        if (WebDevice.wake === end) WebDevice.wake = null;
        WebDevice.idle = false;
        ++WebDevice.wakes;
        wakeUp();
      };
      if (wakeable) WebDevice.wake = end;
      WebDevice.idle = wakeable && milliseconds < 0;
      if (milliseconds >= 0) timer = setTimeout(end, milliseconds);
    });
  },

  // Shows the screen: `pixels` holds width * height words 0xAARRGGBB.
  dravik_web_present__deps: ['$WebDevice'],
  dravik_web_present: function(pixels, width, height) {
    if (width !== WebDevice.width || height !== WebDevice.height) return;
    var source = HEAPU8.subarray(pixels, pixels + width * height * 4);
    var target = WebDevice.image.data;
    for (var i = 0; i < target.length; i += 4) {
      target[i] = source[i + 2];
      target[i + 1] = source[i + 1];
      target[i + 2] = source[i];
      target[i + 3] = 255;
    }
    WebDevice.context.putImageData(WebDevice.image, 0, 0);
    WebDevice.show();
    if (Module['onFrame']) Module['onFrame']();
  },

  dravik_web_set_title: function(title) { document.title = UTF8ToString(title); },

  // The page's icon: `pixels` as above, alpha included.
  dravik_web_set_icon: function(pixels, width, height) {
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var context = canvas.getContext('2d');
    var image = context.createImageData(width, height);
    var source = HEAPU8.subarray(pixels, pixels + width * height * 4);
    for (var i = 0; i < image.data.length; i += 4) {
      image.data[i] = source[i + 2];
      image.data[i + 1] = source[i + 1];
      image.data[i + 2] = source[i];
      image.data[i + 3] = source[i + 3];
    }
    context.putImageData(image, 0, 0);
    var link = document.querySelector('link[rel="icon"]');
    if (!link) {
      link = document.createElement('link');
      link.rel = 'icon';
      document.head.appendChild(link);
    }
    link.href = canvas.toDataURL('image/png');
  },

  // Plays the wave file at `path` of the device's files; a new sound cuts off the one playing,
  // "" stops it. Decoding happens in the browser, without holding up the game.
  // An announcement into the page's live region beside the canvas: one that interrupts takes
  // the place of what the region says, one that follows is added after it (the last few kept).
  dravik_web_announce: function(text, interrupt) {
    var region = document.getElementById('speech');
    if (!region) return;
    var line = document.createElement('p');
    line.textContent = UTF8ToString(text);
    if (interrupt) region.textContent = '';
    region.appendChild(line);
    while (region.childNodes.length > 8) region.removeChild(region.firstChild);
  },

  dravik_web_play_sound__deps: ['$WebDevice', '$FS'],
  dravik_web_play_sound: function(path) {
    var name = UTF8ToString(path);
    var serial = ++WebDevice.soundSerial;
    if (WebDevice.playing) {
      try { WebDevice.playing.stop(); } catch (e) {}
      WebDevice.playing = null;
    }
    var audio = WebDevice.audio;
    if (name === '' || !audio) return;
    var play = function(buffer) {
      if (serial !== WebDevice.soundSerial || !buffer) return;
      var source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      source.start();
      WebDevice.playing = source;
    };
    if (name in WebDevice.sounds) return play(WebDevice.sounds[name]);
    WebDevice.soundFile(name).then(function(bytes) {
      return audio.decodeAudioData(bytes);
    }).then(function(buffer) {
      WebDevice.sounds[name] = buffer;
      play(buffer);
    }, function() {
      // Missing or not a sound: silent, as a missing file is on the device. One that did not
      // come (the network gone) is asked for again the next time.
      delete WebDevice.soundFiles[name];
    });
  },

  // Opens the page `name` of the site in a new tab; false when the browser refused.
  dravik_web_open_page: function(name) {
    try {
      return window.open(UTF8ToString(name), '_blank') ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },

  // The hive in the browser's local storage, written at once and kept across visits. Each
  // byte is stored as one character, so any text comes back exactly. Returns the length,
  // -1 when there is none, -2 when storage cannot be read.
  dravik_web_storage_length: function(name) {
    try {
      var text = window.localStorage.getItem(UTF8ToString(name));
      return text === null ? -1 : text.length;
    } catch (e) {
      return -2;
    }
  },

  dravik_web_storage_read: function(name, out, length) {
    try {
      var text = window.localStorage.getItem(UTF8ToString(name));
      if (text === null || text.length !== length) return 0;
      for (var i = 0; i < length; ++i) HEAPU8[out + i] = text.charCodeAt(i) & 0xFF;
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // Returns 0, 1 when the browser's storage is full, 2 when it may not be used.
  dravik_web_storage_write: function(name, bytes, length) {
    var parts = [];
    for (var i = 0; i < length; i += 8192) {
      parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i,
                                                                 bytes + Math.min(length, i + 8192))));
    }
    try {
      window.localStorage.setItem(UTF8ToString(name), parts.join(''));
      return 0;
    } catch (e) {
      return e && e.name === 'QuotaExceededError' ? 1 : 2;
    }
  },

  dravik_web_storage_remove: function(name) {
    try {
      window.localStorage.removeItem(UTF8ToString(name));
    } catch (e) {}
  },

  // What the device has to tell the player (the save and the saved game): see web_calls.h.
  dravik_web_notice__deps: ['$WebDevice'],
  dravik_web_notice: function(notice) {
    if (notice <= 2) WebDevice.unsaved = notice !== 0;
    if (Module['onNotice']) Module['onNotice'](['saved', 'storage-full', 'storage-refused',
                                                'kept-aside'][notice]);
  },

  // Whether the game that has just closed goes on at once: the page closed it to save it and
  // the save was refused. A game the player closed, or one saved, ends.
  dravik_web_keep_running__deps: ['$WebDevice'],
  dravik_web_keep_running: function() {
    var keep = WebDevice.closedByPage && WebDevice.unsaved;
    WebDevice.closedByPage = false;
    return keep ? 1 : 0;
  },

  // The browser's languages, the most wanted first, joined by commas, in memory the caller
  // frees.
  dravik_web_languages__deps: ['$stringToNewUTF8'],
  dravik_web_languages: function() {
    var list = (typeof navigator !== 'undefined' && navigator.languages) || [];
    if (list.length === 0 && typeof navigator !== 'undefined' && navigator.language) {
      list = [navigator.language];
    }
    return stringToNewUTF8(Array.prototype.join.call(list, ','));
  },

  // The game has ended: the page says so and starts it again when it is shown.
  dravik_web_ended: function() {
    if (Module['onGameEnded']) Module['onGameEnded']();
  }
});
