// The page's side of the browser host (Module.talmoHost, called from
// web_host.cpp), the speaker's switch (Module.talmoSound) and the program's
// files (Module.talmoFiles), used by the page. The program works in /talmo, a
// folder kept in the browser's own storage: it is read in before the
// program starts, and every change to it is written back as soon as the
// program gives the browser its turn.
// The page sets Module.canvas (the picture it shows), Module.keyInput (the
// field that holds the focus for the program) and Module.textScreen before
// this runs.

var TALMO_FOLDER = '/talmo';
var TALMO_MAX_UPLOAD = 1 << 20;
var TALMO_MUTE_KEY = 'talmo2-mute';

function talmoNotify(name, detail) {
  if (typeof window != 'undefined') window.dispatchEvent(new CustomEvent(name, {detail: detail}));
}

// ---- the speaker's switch ----

// Off or on as the student last left it in this browser; ?mute in the
// address turns it off (and that too is remembered).
Module['talmoSound'] = (function() {
  function stored() {
    try {
      return localStorage.getItem(TALMO_MUTE_KEY) === '1';
    } catch (e) {
      return false;
    }
  }
  function store(muted) {
    try {
      localStorage.setItem(TALMO_MUTE_KEY, muted ? '1' : '0');
    } catch (e) {
      // Without the browser's storage the switch lasts as long as the page.
    }
  }
  var muted = stored();
  if (typeof location != 'undefined' && new URLSearchParams(location.search).has('mute')) {
    muted = true;
    store(true);
  }
  var listeners = [];
  return {
    muted: function() { return muted; },
    setMuted: function(value) {
      muted = !!value;
      store(muted);
      listeners.forEach(function(listener) { listener(muted); });
      talmoNotify('talmo-sound', {muted: muted});
    },
    onChange: function(listener) { listeners.push(listener); },
  };
})();

// ---- the screen, the keys, the speaker ----

// keyToPresentMs: for each key the program took, the time from its event to
// the first picture drawn after it (the last ones only); describeMs: the
// time the key waits took to tell the page what they expect (their key bar,
// targets and the screen's texts).
Module['talmoStats'] = {keyWaits: 0, presents: 0, presentMs: 0, presentMaxMs: 0, exitCode: null, unsavedWork: false,
                        keyToPresentMs: [], describeMs: 0, describeMaxMs: 0};

Module['talmoHost'] = (function() {
  var stats = Module['talmoStats'];
  var KEPT_TIMINGS = 1000;
  var ACTIONS = ['none', 'key', 'sound', 'picture', 'keyboard'];
  var GAPS = ['separator', 'none', 'blank'];
  var canvas = null, context = null, keyInput = null;
  var frame = null, frameContext = null;  // the visual page, pixel for pixel
  var sharp = null, sharpContext = null;  // the same, enlarged by whole factors
  var waker = null;
  var audio = null, volume = null, oscillator = null, wantedTone = 0;
  var describing = null;
  var inputAt = null, keyAt = null;

  // The picture as the desktop's window shows it: every pixel first
  // enlarged by whole factors into blocks of its colour, then smoothed by
  // what is left to fill the canvas, so that strokes stay even at any size
  // and only the edges between pixels soften.
  function draw() {
    if (!context || !frame || !frame.width) return;
    var w = canvas.width, h = canvas.height;
    var kx = Math.max(1, Math.floor(w / frame.width)), ky = Math.max(1, Math.floor(h / frame.height));
    var source = frame;
    if (kx > 1 || ky > 1) {
      if (!sharp) sharp = document.createElement('canvas');
      if (sharp.width !== frame.width * kx || sharp.height !== frame.height * ky) {
        sharp.width = frame.width * kx;
        sharp.height = frame.height * ky;
      }
      if (!sharpContext) sharpContext = sharp.getContext('2d', {alpha: false});
      sharpContext.imageSmoothingEnabled = false;
      sharpContext.drawImage(frame, 0, 0, sharp.width, sharp.height);
      source = sharp;
    }
    context.imageSmoothingEnabled = source.width !== w || source.height !== h;
    context.drawImage(source, 0, 0, w, h);
  }

  function audioContext() {
    if (!audio) {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      try {
        audio = new Context();
      } catch (e) {
        return null;
      }
      volume = audio.createGain();
      // The speaker's square wave at about an eighth of full scale.
      volume.gain.value = 0.12;
      volume.connect(audio.destination);
    }
    return audio;
  }

  function sound(hertz) {
    if (hertz <= 0) {
      if (oscillator) {
        oscillator.stop();
        oscillator.disconnect();
        oscillator = null;
      }
      return;
    }
    var ac = audioContext();
    if (!ac) return;
    if (oscillator) {
      oscillator.frequency.setValueAtTime(hertz, ac.currentTime);
      return;
    }
    oscillator = ac.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = hertz;
    oscillator.connect(volume);
    oscillator.start();
  }
  // Switched off, the speaker falls silent at once; switched on, a tone the
  // program still holds sounds on.
  Module['talmoSound'].onChange(function(muted) { sound(muted ? 0 : wantedTone); });

  // Browsers start sound only after the user has touched the page. The
  // moment of a key or a touch is also when the time to its picture starts.
  function resumeSound() {
    if (audio && audio.state === 'suspended') audio.resume();
  }
  function noteInput(e) { inputAt = e.timeStamp; }
  if (typeof window != 'undefined') {
    window.addEventListener('keydown', resumeSound, true);
    window.addEventListener('pointerdown', resumeSound, true);
    ['keydown', 'pointerdown', 'input', 'wheel'].forEach(function(name) {
      window.addEventListener(name, noteInput, true);
    });
  }

  function textScreen() { return Module['textScreen'] || null; }

  // The page's hidden text field holds the focus for the program: keys come
  // as key events, but the text of an input method or an on-screen keyboard
  // arrives only as input to a field. A key the program took has its default
  // action (the input) prevented, so nothing comes twice. An on-screen
  // keyboard's Backspace and Enter may come as input alone.
  function listenForText(field) {
    var typed = function(text) {
      for (var i = 0; i < text.length;) {
        var character = text.codePointAt(i);
        i += character > 0xFFFF ? 2 : 1;
        Module['_talmo_web_typed'](character);
      }
    };
    field.addEventListener('input', function(e) {
      if (e.isComposing) return;
      if (e.inputType === 'insertText' && e.data) typed(e.data);
      else if (e.inputType === 'deleteContentBackward') Module['_talmo_web_key'](8, 0);
      else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') Module['_talmo_web_key'](13, 0);
      field.value = '';
    });
    field.addEventListener('compositionend', function(e) {
      if (e.data) typed(e.data);
      field.value = '';
    });
  }

  return {
    canvasReady: function() {
      canvas = Module['canvas'] || null;
      context = canvas && canvas.getContext ? canvas.getContext('2d', {alpha: false}) : null;
      if (context && !frame) {
        frame = document.createElement('canvas');
        frameContext = frame.getContext('2d', {alpha: false});
      }
      if (context && Module['keyInput'] && !keyInput) {
        keyInput = Module['keyInput'];
        listenForText(keyInput);
      }
      return !!(context && frameContext);
    },
    open: function(width, height) {
      frame.width = width;
      frame.height = height;
      canvas.hidden = false;
      if (textScreen()) textScreen().hidden = true;
      talmoNotify('talmo-display', {width: width, height: height});
      return true;
    },
    close: function() {
      canvas.hidden = true;
      if (textScreen()) textScreen().hidden = false;
    },
    // The visual page as the program last showed it, at its own size.
    frame: function() { return frame; },
    // The picture's size on the page, in CSS pixels: the canvas holds as
    // many pixels as the screen shows there.
    fit: function(cssWidth, cssHeight) {
      if (!canvas) return;
      var ratio = window.devicePixelRatio || 1;
      canvas.style.width = cssWidth + 'px';
      canvas.style.height = cssHeight + 'px';
      var w = Math.max(1, Math.round(cssWidth * ratio)), h = Math.max(1, Math.round(cssHeight * ratio));
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
      }
      draw();
    },
    // The page at twice its size, every pixel a block of four: the picture
    // of the screen that "снимок" saves.
    picture: function() {
      if (!frame || !frame.width) return null;
      var out = document.createElement('canvas');
      out.width = frame.width * 2;
      out.height = frame.height * 2;
      var c = out.getContext('2d', {alpha: false});
      c.imageSmoothingEnabled = false;
      c.drawImage(frame, 0, 0, out.width, out.height);
      return out;
    },
    put: function(pixels, width, height, convertMs) {
      var start = performance.now();
      var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
      frameContext.putImageData(new ImageData(bytes, width, height), 0, 0);
      draw();
      var now = performance.now();
      var ms = convertMs + now - start;
      stats.presents++;
      stats.presentMs += ms;
      if (ms > stats.presentMaxMs) stats.presentMaxMs = ms;
      if (keyAt !== null) {
        stats.keyToPresentMs.push(now - keyAt);
        if (stats.keyToPresentMs.length > KEPT_TIMINGS) stats.keyToPresentMs.shift();
        keyAt = null;
      }
    },
    tone: function(hertz) {
      wantedTone = hertz > 0 ? hertz : 0;
      sound(Module['talmoSound'].muted() ? 0 : wantedTone);
    },
    consoleClear: function() {
      if (textScreen()) textScreen().textContent = '';
    },
    consoleWrite: function(text) {
      if (textScreen()) textScreen().textContent += text;
    },
    // What the coming key wait expects, told by the program piece by piece.
    waitBegin: function(kind, keys, line, bar) {
      describing = {kind: kind, help: !!(keys & 1), calculator: !!(keys & 2), greek: !!(keys & 4),
                    escape: !!(keys & 8), finish: !!(keys & 16), statement: !!(keys & 32),
                    line: {x1: line[0], y1: line[1], x2: line[2], y2: line[3]}, bar: bar,
                    targets: [], entries: [], texts: []};
    },
    waitTarget: function(rect, item, current) {
      describing.targets.push({x1: rect[0], y1: rect[1], x2: rect[2], y2: rect[3], item: item, current: current});
    },
    waitEntry: function(label, action, ascii, scan, gap) {
      describing.entries.push({label: label, action: ACTIONS[action] || 'none', key: {ascii: ascii, scan: scan},
                               gap: GAPS[gap] || 'separator'});
    },
    waitText: function(x, y, text, current) {
      describing.texts.push({x: x, y: y, text: text, current: current});
    },
    keyWait: function(count, describeMs) {
      stats.keyWaits = count;
      stats.describeMs += describeMs;
      if (describeMs > stats.describeMaxMs) stats.describeMaxMs = describeMs;
      Module['talmoWait'] = describing;
      if (count === 1 && performance.mark) performance.mark('talmo-first-key-wait');
      talmoNotify('talmo-key-wait', {count: count, wait: describing});
    },
    // The page's own ways to the program's keys: a key of the key bar, a
    // click or tap on the picture (x, y from its top left corner on a
    // picture shown width x height, in CSS pixels; true when it fell on the
    // line being typed), a turn of the wheel by notches.
    pressKey: function(ascii, scan) { Module['_talmo_web_key'](ascii, scan); },
    pointer: function(button, x, y, width, height) {
      return Module['_talmo_web_pointer'](button, x, y, width, height) !== 0;
    },
    wheel: function(notches) { Module['_talmo_web_wheel'](notches); },
    // The program waits: until `ms` have passed, or (ms < 0) until wake().
    wait: function(ms) {
      return new Promise(function(resolve) {
        var timer = 0;
        var done = function() {
          if (waker !== done) return;
          waker = null;
          if (timer) clearTimeout(timer);
          resolve();
        };
        waker = done;
        if (ms >= 0) timer = setTimeout(done, ms);
      });
    },
    // A key came (from inside the program's key handler): the waiting
    // program goes on once the handler has returned.
    wake: function() {
      if (keyAt === null) keyAt = inputAt !== null ? inputAt : performance.now();
      inputAt = null;
      var w = waker;
      if (w) Promise.resolve().then(w);
    },
    // While one of the page's own controls or dialogs has the focus, the
    // keys are the page's.
    keysForProgram: function() {
      if (document.querySelector('dialog[open]')) return false;
      var a = document.activeElement;
      return !(a && a !== canvas && a !== keyInput && /^(BUTTON|INPUT|SELECT|TEXTAREA|A)$/.test(a.tagName));
    },
    toggleFullScreen: function() {
      var box = canvas && canvas.parentElement;
      if (!box) return;
      var done = document.fullscreenElement ? document.exitFullscreen() : box.requestFullscreen();
      if (!done || !done.then) return;
      done.then(function() {
        // Esc is one of the program's keys, in full screen too, as in the
        // desktop window: where the browser lets a page have it, holding Esc
        // down leaves full screen instead (and Alt+Enter, as ever).
        var keyboard = navigator.keyboard;
        if (document.fullscreenElement && keyboard && keyboard.lock)
          keyboard.lock(['Escape']).catch(function() {});
      }).catch(function() {});
    },
    // Whether the student's data in the program are kept in no file: the
    // page then asks before it is left.
    unsavedWork: function(unsaved) { stats.unsavedWork = unsaved; },
    finish: function(code) {
      stats.exitCode = code;
      stats.unsavedWork = false;
      talmoNotify('talmo-ended', {code: code});
    },
  };
})();

// ---- the program's files ----

Module['talmoFiles'] = (function() {
  var state = {persistent: true, dirty: false, syncing: false, error: null, waiters: [], written: []};

  function settle() {
    var waiters = state.waiters;
    state.waiters = [];
    waiters.forEach(function(resolve) { resolve(); });
  }

  function inFolder(node) {
    return !!(node && node.mount && node.mount.mountpoint === TALMO_FOLDER);
  }

  // Where a file the program wrote stands now (a file written under a
  // temporary name is then renamed), or null when it is gone.
  function currentPath(node) {
    try {
      var path = FS.getPath(node);
      return FS.isFile(node.mode) && inFolder(node) && FS.lookupPath(path).node === node ? path : null;
    } catch (e) {
      return null;
    }
  }

  // The sync takes a file only when its time stamp differs from the stored
  // one, and a file replaced within the same millisecond as it was stored,
  // or under a clock that stands still, keeps the old stamp: every file the
  // program wrote is stored again, whatever its stamp says.
  function storeWritten(nodes, callback) {
    var paths = [];
    nodes.forEach(function(node) {
      var path = currentPath(node);
      if (path && paths.indexOf(path) < 0) paths.push(path);
    });
    if (!paths.length) return callback(null);
    IDBFS.getDB(TALMO_FOLDER, function(err, db) {
      if (err) return callback(err);
      var transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        return callback(e);
      }
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      var failure = null;
      transaction.oncomplete = function() { callback(failure); };
      transaction.onabort = function() { callback(failure || transaction.error || 'the files were not stored'); };
      paths.forEach(function(path) {
        IDBFS.loadLocalEntry(path, function(err, entry) {
          if (err) {
            failure = failure || err;
            return;
          }
          IDBFS.storeRemoteEntry(store, path, entry, function(err) {
            if (err) failure = failure || err;
          });
        });
      });
    });
  }

  function writeBack() {
    if (state.syncing || !state.dirty) return;
    state.dirty = false;
    var written = state.written;
    state.written = [];
    if (!state.persistent) {
      settle();
      return;
    }
    state.syncing = true;
    var finished = function(err) {
      state.syncing = false;
      if (err) {
        state.error = String(err);
        talmoNotify('talmo-storage-error', {error: state.error});
      } else {
        state.error = null;
      }
      if (state.dirty) {
        writeBack();
        return;
      }
      settle();
      talmoNotify('talmo-files-saved', {});
    };
    FS.syncfs(false, function(err) {
      if (err) finished(err);
      else storeWritten(written, finished);
    });
  }

  function changed(writtenNode) {
    if (writtenNode && state.written.indexOf(writtenNode) < 0) state.written.push(writtenNode);
    if (!state.dirty && !state.syncing) setTimeout(writeBack, 0);
    state.dirty = true;
  }

  function nodeAt(path) {
    try {
      return FS.lookupPath(path).node;
    } catch (e) {
      return null;
    }
  }

  // Every way the C library changes a file or a folder.
  function watchChanges() {
    var write = FS.write;
    FS.write = function(stream) {
      var n = write.apply(this, arguments);
      if (inFolder(stream.node)) changed(stream.node);
      return n;
    };
    var open = FS.open;
    FS.open = function() {
      var stream = open.apply(this, arguments);
      // O_CREAT or O_TRUNC: a new or emptied file.
      if ((stream.flags & (64 | 512)) && inFolder(stream.node)) changed(stream.node);
      return stream;
    };
    var rename = FS.rename;
    FS.rename = function(from, to) {
      var result = rename.apply(this, arguments);
      var node = nodeAt(to);
      changed(inFolder(node) ? node : null);
      return result;
    };
    var truncate = FS.truncate;
    FS.truncate = function(file) {
      var result = truncate.apply(this, arguments);
      var node = typeof file == 'string' ? nodeAt(file) : file;
      changed(inFolder(node) ? node : null);
      return result;
    };
    ['unlink', 'rmdir', 'mkdir'].forEach(function(name) {
      var original = FS[name];
      FS[name] = function() {
        var result = original.apply(this, arguments);
        changed(null);
        return result;
      };
    });
  }

  function storageUnavailable(error) {
    state.persistent = false;
    state.error = String(error);
    talmoNotify('talmo-storage-error', {error: state.error});
  }

  // Without the browser's database (turned off, or a private window of some
  // browsers) the program still runs, on files that last as long as the page.
  function databaseReachable() {
    try {
      return typeof indexedDB != 'undefined' && !!indexedDB;
    } catch (e) {
      return false;
    }
  }

  Module['preRun'] = [].concat(Module['preRun'] || [], function() {
    FS.mkdir(TALMO_FOLDER);
    if (!databaseReachable()) {
      FS.chdir(TALMO_FOLDER);
      storageUnavailable('the browser offers no storage for the page');
      watchChanges();
      return;
    }
    FS.mount(IDBFS, {}, TALMO_FOLDER);
    FS.chdir(TALMO_FOLDER);
    addRunDependency('talmo-files');
    FS.syncfs(true, function(err) {
      if (err) storageUnavailable(err);
      watchChanges();
      removeRunDependency('talmo-files');
    });
  });

  function pathOf(name) {
    if (typeof name != 'string' || name === '' || name === '.' || name === '..' || /[\/\\\x00-\x1f]/.test(name))
      throw new Error('bad file name');
    return TALMO_FOLDER + '/' + name;
  }

  return {
    maxUpload: TALMO_MAX_UPLOAD,
    list: function() {
      return FS.readdir(TALMO_FOLDER).filter(function(name) {
        return name !== '.' && name !== '..' && FS.isFile(FS.stat(TALMO_FOLDER + '/' + name).mode);
      }).sort();
    },
    // The file whose name is `name` but for letter case, or null.
    find: function(name) {
      var wanted = name.toLowerCase();
      var found = this.list().filter(function(n) { return n.toLowerCase() === wanted; });
      return found.indexOf(name) >= 0 ? name : found.length ? found[0] : null;
    },
    read: function(name) { return FS.readFile(pathOf(name)); },
    write: function(name, bytes) {
      if (bytes.length > TALMO_MAX_UPLOAD) throw new Error('file too large');
      FS.writeFile(pathOf(name), bytes);
    },
    remove: function(name) { FS.unlink(pathOf(name)); },
    // Resolves once every change so far is in the browser's storage.
    whenSaved: function() {
      return new Promise(function(resolve) {
        if (!state.dirty && !state.syncing) resolve();
        else state.waiters.push(resolve);
      });
    },
    // A file the program hands the student at once (the report of a run):
    // the browser downloads it under its own name.
    deliver: function(path) {
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        return;
      }
      var name = path.split('/').pop();
      var url = URL.createObjectURL(new Blob([bytes], {type: /\.html$/.test(name) ? 'text/html' : 'application/octet-stream'}));
      var a = document.createElement('a');
      a.href = url;
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    },
    // The teacher's summary of the program's journal as an HTML page, or
    // null while there is no journal.
    journalSummary: function() {
      var page = Module['_talmo_web_journal_summary']();
      if (!page) return null;
      var html = UTF8ToString(page);
      Module['_talmo_web_free'](page);
      return html;
    },
    pending: function() { return state.dirty || state.syncing; },
    persistent: function() { return state.persistent; },
    error: function() { return state.error; },
  };
})();
