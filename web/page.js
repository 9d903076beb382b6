// The page around the game: the loader with its progress bar, the canvas at the device's pixel
// ratio, and the browser's events handed to the game (finger and mouse, motion sensor, keys,
// visibility), Web Audio started on the first tap, the service worker for playing offline.
(function () {
  'use strict';
  var WASM_BYTES = __WASM_BYTES__;  // the uncompressed size, for the progress bar
  var canvas = document.getElementById('game');
  var loader = document.getElementById('loader');
  var fill = document.getElementById('fill');
  var statusLine = document.getElementById('status');
  var toast = document.getElementById('toast');
  var started = false;
  var unlocked = false;
  // Safari on iOS reports accelerationIncludingGravity with the opposite sign.
  var appleMotion = /iP(hone|ad|od)/.test(navigator.userAgent) ||
      (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);

  function progress(share, text) {
    fill.style.width = Math.round(Math.max(0, Math.min(1, share)) * 100) + '%';
    if (text) statusLine.textContent = text;
  }
  function fail(text) {
    progress(0, text);
    fill.parentNode.style.display = 'none';
  }

  // Fetches the game's code, telling the bar how far it got.
  function fetchWithProgress(url) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status + ' for ' + url);
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader();
      var chunks = [], received = 0;
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) {
            var bytes = new Uint8Array(received), at = 0;
            chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
            return bytes.buffer;
          }
          chunks.push(step.value);
          received += step.value.length;
          progress(0.9 * received / WASM_BYTES, 'Loading… ' + Math.min(100, Math.round(100 * received / WASM_BYTES)) + '%');
          return pump();
        });
      }
      return pump();
    });
  }

  function screenPixels() {
    var dpr = window.devicePixelRatio || 1;
    var rect = canvas.getBoundingClientRect();
    var width = Math.max(1, Math.round(rect.width * dpr));
    var height = Math.max(1, Math.round(rect.height * dpr));
    var inset = getComputedStyle(document.getElementById('safe'));
    var top = parseFloat(inset.paddingTop) * dpr || 0, bottom = parseFloat(inset.paddingBottom) * dpr || 0;
    var left = parseFloat(inset.paddingLeft) * dpr || 0, right = parseFloat(inset.paddingRight) * dpr || 0;
    // The game's safe area has its origin at the bottom left.
    return {width: width, height: height, dpr: dpr,
            safe: [left, bottom, Math.max(1, width - left - right), Math.max(1, height - top - bottom)]};
  }

  function sameScreen(a, b) {
    return a.width === b.width && a.height === b.height &&
        a.safe.every(function (v, i) { return v === b.safe[i]; });
  }
  var screenNow = null;  // what the game was last told

  // Canvas coordinates in device pixels (y down) of a point on the page.
  function toScreen(clientX, clientY) {
    var rect = canvas.getBoundingClientRect();
    return [(clientX - rect.left) * canvas.width / rect.width, (clientY - rect.top) * canvas.height / rect.height];
  }

  var DOWN = 0, MOVE = 1, UP = 2;
  function pointer(phase, clientX, clientY) {
    var p = toScreen(clientX, clientY);
    Module._teavora_pointer(phase, p[0], p[1]);
  }

  function onMotion(e) {
    var a = e.accelerationIncludingGravity;
    if (!a || a.x === null || a.y === null || a.z === null) return;  // no sensor here
    var angle = screen.orientation ? screen.orientation.angle : (window.orientation || 0);
    Module._teavora_motion(a.x, a.y, a.z, angle, appleMotion ? 1 : 0);
  }

  // Web Audio, fed by the game's own mixer a block at a time.
  function startAudio() {
    var AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    var context = new AudioContext();
    var kBlock = 2048;
    var node = context.createScriptProcessor(kBlock, 0, 2);
    var buffer = Module._teavora_audio_buffer(context.sampleRate, kBlock);
    node.onaudioprocess = function (e) {
      var out = e.outputBuffer, frames = out.length;
      Module._teavora_audio_mix(frames);
      var mixed = new Float32Array(HEAPF32.buffer, buffer, frames * 2);  // the heap may have grown
      var left = out.getChannelData(0), right = out.getChannelData(1);
      for (var i = 0; i < frames; ++i) { left[i] = mixed[2 * i]; right[i] = mixed[2 * i + 1]; }
    };
    node.connect(context.destination);
    if (context.state === 'suspended') context.resume();
    Module.audioContext = context;
  }

  // The first tap: the motion permission (iOS), the sound, the portrait lock.
  function unlock() {
    if (unlocked || !started) return;
    unlocked = true;
    if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === 'function') {
      DeviceMotionEvent.requestPermission().then(function (answer) {
        if (answer === 'granted') window.addEventListener('devicemotion', onMotion);
      }).catch(function () {});
    }
    try { startAudio(); } catch (e) { console.warn('teavora: no sound: ' + e); }
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock('portrait').catch(function () {});
  }

  function listen() {
    // Touch: every finger event of the primary touch. Pointer events for the mouse and pens.
    var touchId = null;
    canvas.addEventListener('touchstart', function (e) {
      e.preventDefault();
      var t = e.changedTouches[0];
      if (touchId === null && t) { touchId = t.identifier; pointer(DOWN, t.clientX, t.clientY); }
    }, {passive: false});
    canvas.addEventListener('touchmove', function (e) {
      e.preventDefault();
      for (var i = 0; i < e.changedTouches.length; ++i) {
        var t = e.changedTouches[i];
        if (t.identifier === touchId) pointer(MOVE, t.clientX, t.clientY);
      }
    }, {passive: false});
    function touchEnd(e) {
      e.preventDefault();
      for (var i = 0; i < e.changedTouches.length; ++i) {
        var t = e.changedTouches[i];
        if (t.identifier === touchId) { touchId = null; pointer(UP, t.clientX, t.clientY); }
      }
      unlock();
    }
    canvas.addEventListener('touchend', touchEnd, {passive: false});
    canvas.addEventListener('touchcancel', touchEnd, {passive: false});

    var dragging = false, dragX = 0, mouseDown = false;
    canvas.addEventListener('pointerdown', function (e) {
      if (e.pointerType === 'touch') return;
      canvas.setPointerCapture(e.pointerId);
      if (e.button === 2) {  // the right button's sideways drag tilts the phone
        dragging = true; dragX = e.clientX; Module._teavora_tilt_drag(0, 0);
      } else if (e.button === 0) {
        mouseDown = true; pointer(DOWN, e.clientX, e.clientY);
      }
    });
    canvas.addEventListener('pointermove', function (e) {
      if (e.pointerType === 'touch') return;
      if (dragging) Module._teavora_tilt_drag(1, (e.clientX - dragX) / canvas.getBoundingClientRect().width);
      else pointer(MOVE, e.clientX, e.clientY);
    });
    function pointerEnd(e) {
      if (e.pointerType === 'touch') return;
      if (dragging && (e.button === 2 || e.type === 'pointercancel')) dragging = false;
      else if (mouseDown) { mouseDown = false; pointer(UP, e.clientX, e.clientY); }
      unlock();
    }
    canvas.addEventListener('pointerup', pointerEnd);
    canvas.addEventListener('pointercancel', pointerEnd);
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

    var keys = {ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, ' ': 4, r: 5, R: 5};
    function key(e, down) {
      if (!(e.key in keys)) return;
      e.preventDefault();
      if (down && e.repeat) return;
      Module._teavora_key(keys[e.key], down ? 1 : 0);
      if (down) unlock();
    }
    window.addEventListener('keydown', function (e) { key(e, true); });
    window.addEventListener('keyup', function (e) { key(e, false); });

    // A browser that asks first (iOS, and Chromium now too) gets its listener on the first tap;
    // the others let the sensor speak without asking (on a secure page).
    if (!(window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === 'function'))
      window.addEventListener('devicemotion', onMotion);

    // The phone turned, the address bar came or went, the window was resized, the page moved to
    // a screen of another pixel ratio: the game fits its layout to the canvas again.
    var resizing = 0;
    function resized() {
      cancelAnimationFrame(resizing);
      resizing = requestAnimationFrame(function () {
        var s = screenPixels();
        if (sameScreen(s, screenNow)) return;
        screenNow = s;
        Module._teavora_resize(s.width, s.height, s.safe[0], s.safe[1], s.safe[2], s.safe[3]);
      });
    }
    window.addEventListener('resize', resized);
    // The safe area can move without a resize (a bar shown or hidden): its probe's size follows it.
    if (window.ResizeObserver)
      new ResizeObserver(resized).observe(document.getElementById('safe'), {box: 'border-box'});
    if (window.visualViewport) window.visualViewport.addEventListener('resize', resized);
    if (screen.orientation) screen.orientation.addEventListener('change', resized);
    else window.addEventListener('orientationchange', resized);
    (function watchPixelRatio() {  // a media query that stops matching once the ratio changes
      var query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      query.addEventListener('change', function once() {
        query.removeEventListener('change', once);
        resized();
        watchPixelRatio();
      });
    })();

    document.addEventListener('visibilitychange', function () {
      Module._teavora_visibility(document.hidden ? 1 : 0);
      var audio = Module.audioContext;
      if (audio) { if (document.hidden) audio.suspend(); else audio.resume(); }
    });
  }

  function start() {
    var s = screenPixels();
    screenNow = s;
    canvas.width = s.width;
    canvas.height = s.height;
    if (Module._teavora_start(s.width, s.height, s.safe[0], s.safe[1], s.safe[2], s.safe[3]) !== 0) {
      fail('The game could not start.');
      return;
    }
    started = true;
    Module.gameStarted = true;
    listen();
    progress(1, '');
    loader.style.display = 'none';
    if (document.hidden) Module._teavora_visibility(1);
  }

  var Module = window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    instantiateWasm: function (imports, receive) {
      fetchWithProgress('game.wasm')
        .then(function (bytes) { progress(0.95, 'Starting…'); return WebAssembly.instantiate(bytes, imports); })
        .then(function (result) { receive(result.instance, result.module); })
        .catch(function (e) { fail('Could not load the game: ' + e.message); });
      return {};
    },
    onRuntimeInitialized: function () { setTimeout(start, 0); },
    onAbort: function (what) { fail('The game stopped: ' + what); },
    // The URLs the game opens (http, https and mailto only): the store page in a new tab, the
    // feedback mail handed to the mail app with the page staying where it is.
    openUrl: function (url) {
      if (/^mailto:/.test(url)) Module.openMail(url);
      else window.open(url, '_blank', 'noopener');
    },
    openMail: function (url) { window.location.href = url; },
    showNativeToast: function (text, seconds) {
      toast.textContent = text;
      toast.style.display = 'block';
      clearTimeout(toast.timer);
      toast.timer = setTimeout(function () { toast.style.display = 'none'; }, seconds * 1000);
    }
  };

  if ('serviceWorker' in navigator && !/[?&]test\b/.test(location.search)) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('teavora: offline play unavailable: ' + e); });
    });
  }

  // The game is built with WebAssembly SIMD: a module of one SIMD instruction tells whether
  // this browser runs it, before the download starts.
  var SIMD_PROBE = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0,
                                   10, 8, 1, 6, 0, 65, 0, 253, 15, 11]);
  if (typeof WebAssembly !== 'object' || !WebAssembly.validate(SIMD_PROBE)) {
    fail('This browser is too old for the game: it needs WebAssembly SIMD ' +
         '(Chrome 91, Safari 16.4, Firefox 89 or newer).');
    return;
  }

  var script = document.createElement('script');
  script.src = 'game.js';
  script.onerror = function () { fail('Could not load the game.'); };
  document.body.appendChild(script);
})();
