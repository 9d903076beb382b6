// Runs in the test page (build/web/test, which has the game's test hook): plays the game with
// real touch and devicemotion events, as a player would, and reports each step, the state dumps
// and canvas screenshots to the test server that serves the page (browser_test.js).
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  if (!params.has('test')) return;  // the page as a player opens it: the test only watches
  var mode = params.get('test') || 'play';
  var canvas = document.getElementById('game');

  function post(path, body) {
    return fetch(path, {method: 'POST', body: typeof body === 'string' ? body : JSON.stringify(body)});
  }
  window.addEventListener('error', function (e) { post('/log', {error: String(e.message)}); });

  // The phone's vibrator, the browser's new tabs and the mail app, watched from before the game
  // starts: what the game hands to navigator.vibrate, window.open and the page's openMail.
  var vibrated = [], opened = [], mailed = [];
  Object.defineProperty(navigator, 'vibrate', {configurable: true, value: function (pattern) {
    vibrated.push(pattern);
    return true;
  }});
  window.open = function (url, target, features) {
    opened.push({url: String(url), target: target, features: features});
    return null;
  };
  Module.openMail = function (url) { mailed.push(String(url)); };
  // A player who has rated the game before: five stars now take them to the store page.
  if (mode === 'play' && !sessionStorage.getItem('teavora-before-reload'))
    localStorage.setItem('teavora.FirstRate', 's:done');
  var kShakeVibrationMs = 75;  // the game's buzz for each counted shake
  // After the reload the page runs as on an iPhone: the browser has
  // DeviceMotionEvent.requestPermission, and says 'granted' each time it is asked.
  var asIos = mode === 'play' && !!sessionStorage.getItem('teavora-before-reload');
  var permissionAsks = 0;
  if (asIos) DeviceMotionEvent.requestPermission = function () {
    permissionAsks++;
    return Promise.resolve('granted');
  };

  function frames(n) {
    return new Promise(function (resolve) {
      (function next() { if (n-- <= 0) resolve(); else requestAnimationFrame(next); })();
    });
  }
  function sleep(ms) { return new Promise(function (r) { setTimeout(r, ms); }); }
  function text(pointer) { return UTF8ToString(pointer); }
  function withString(s, f) {
    var n = lengthBytesUTF8(s) + 1, p = Module._malloc(n);
    stringToUTF8(s, p, n);
    try { return f(p); } finally { Module._free(p); }
  }
  function dump() { return JSON.parse(text(Module._teavora_test_dump())); }
  function shown(name) { var d = dump(); return !!d && d.shown.indexOf(name) >= 0; }
  function modeIs(name) { var d = dump(); return !!d && d.modeName === name; }

  async function until(condition, seconds, what) {
    var end = performance.now() + seconds * 1000;
    while (performance.now() < end) {
      if (condition()) return;
      await frames(1);
    }
    throw new Error('timed out after ' + seconds + ' s waiting for ' + what);
  }

  // The page's sound and motion permission asks as they were just before the first finger lifted
  // (the page starts and asks then), and the asks right after it.
  var audioBeforeFirstTap, asksBeforeFirstTap, asksOnFirstTap, tapped = false;
  // A finger on the canvas at screen pixel (x, y).
  function touch(type, x, y) {
    var first = type === 'touchend' && !tapped;
    if (first) { tapped = true; audioBeforeFirstTap = Module.audioContext || null; asksBeforeFirstTap = permissionAsks; }
    var rect = canvas.getBoundingClientRect();
    var clientX = rect.left + x * rect.width / canvas.width;
    var clientY = rect.top + y * rect.height / canvas.height;
    var t = new Touch({identifier: 1, target: canvas, clientX: clientX, clientY: clientY});
    var live = type === 'touchend' ? [] : [t];
    canvas.dispatchEvent(new TouchEvent(type, {touches: live, targetTouches: live, changedTouches: [t],
                                               bubbles: true, cancelable: true}));
    if (first) asksOnFirstTap = permissionAsks;
  }
  function where(name) {
    return JSON.parse(withString(name, function (p) { return text(Module._teavora_test_control(p)); }));
  }
  // A test ad over the game is closed with its corner, as a player would.
  async function closeAd() {
    if (dump().ad === null) return;
    var at = where('adClose');
    if (!at) return;
    touch('touchstart', at.x, at.y);
    await frames(1);
    touch('touchend', at.x, at.y);
    await until(function () { return dump().ad === null; }, 5, 'the test ad to close');
    await frames(3);
  }
  // An expanded banner lies over the lower controls: collapse it first, as a player would.
  async function collapseBanner() {
    var banner = dump().banner;
    if (!banner || !banner.expanded) return;
    var at = where('banner.collapse');
    if (!at) return;
    touch('touchstart', at.x, at.y);
    await frames(1);
    touch('touchend', at.x, at.y);
    await until(function () { var b = dump().banner; return !b || !b.expanded; }, 5, 'the banner to collapse');
    await frames(3);
  }
  async function tap(name) {
    await closeAd();
    await collapseBanner();
    var at = null;
    await until(function () {
      at = where(name);
      return at !== null;
    }, 10, 'the control ' + name + ' on screen');
    touch('touchstart', at.x, at.y);
    await frames(1);
    touch('touchend', at.x, at.y);
    await frames(3);
  }

  // The phone's sensor streaming a reading (in g, as the game reads it) at 60 Hz.
  var held = null, stream = null;
  function sense(g) {
    var k = -9.81;  // the sensor reports the reaction to gravity in m/s²
    window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
      accelerationIncludingGravity: {x: g[0] * k, y: g[1] * k, z: g[2] * k}, interval: 16}));
  }
  function hold(g) {
    held = g;
    sense(g);
    if (!stream) stream = setInterval(function () { sense(held); }, 16);
  }
  async function shake() {
    var was = held;
    held = [was[0] + 3, was[1], was[2]];  // a jolt of 3 g sideways for one frame
    sense(held);
    await frames(1);
    held = was;
    sense(held);
    await sleep(300);
  }

  async function shot(name) {
    await closeAd();
    await frames(2);
    await post('/shot?name=' + name, canvas.toDataURL('image/png'));
  }

  var results = [];
  async function step(name, body) {
    try {
      await body();
      results.push({step: name, ok: true});
    } catch (e) {
      var d = null;
      try { d = dump(); } catch (ignored) {}
      results.push({step: name, ok: false, detail: String(e.message || e),
                    mode: d && d.modeName, shown: d && d.shown, ad: d && d.ad});
      throw e;
    }
  }

  // Through the loading screen to the main menu; the first launch offers the language screen.
  async function toMenu() {
    await until(function () { return !shown('loadingCanvas') && shown('menuCanvas'); }, 20, 'the menu');
    if (shown('language')) await tap('LanguageUI.back');
    await until(function () { return !shown('language'); }, 5, 'the language screen to close');
  }

  async function play() {
    hold([0, -1, 0]);
    await step('loading gives way to the menu', async function () {
      if (!shown('loadingCanvas')) throw new Error('the game did not open on the loading screen');
      await toMenu();
      await frames(30);
      await shot('menu');
    });
    await step('Web Audio starts on the first tap, not before', async function () {
      if (!tapped) throw new Error('no tap was made');
      if (audioBeforeFirstTap !== null) throw new Error('an AudioContext was made before the first tap');
      await until(function () { var a = Module.audioContext; return !!a && a.state === 'running'; }, 5,
                  'a running AudioContext (' + (Module.audioContext && Module.audioContext.state) + ')');
      var t = Module.audioContext.currentTime;
      await sleep(300);
      if (!(Module.audioContext.currentTime > t)) throw new Error('the sound clock stands still at ' + t);
    });
    await step('a drink is chosen', async function () {
      await tap('MainMenu.btnPlay');
      await until(function () { return shown('uiSelectNomal'); }, 5, 'the drink carousel');
      await tap('BobaSelector.drinkButton');
      await until(function () { return modeIs('Mode_Normal') && shown('uiNormal'); }, 5, 'Mode_Normal');
      await until(function () { return dump().cup.readyToDrink; }, 40, 'the cup to fill');
      await sleep(1000);
      await shot('drink');
    });
    await step('a 45-degree tilt drinks it', async function () {
      hold([0.7071, -0.7071, 0]);
      await until(function () { return modeIs('Mode_DoneDrink'); }, 40, 'Mode_DoneDrink');
      await sleep(1500);
      await shot('done');
      hold([0, -1, 0]);
      await sleep(500);
    });
    await step('five stars open the store page in a new browser tab', async function () {
      await until(function () { return shown('uiRate'); }, 5, 'the rating dialog');
      await tap('RateUI.btnStar[4]');
      await tap('rateNow');
      await until(function () { return opened.length > 0; }, 5, 'window.open');
      var urls = dump().device.urls, last = urls[urls.length - 1];
      if (opened.length !== 1 || opened[0].url !== last || !/^https:\/\/play\.google\.com\/store\/apps\/details\?id=\w/.test(last) ||
          opened[0].target !== '_blank' || opened[0].features !== 'noopener')
        throw new Error('opened ' + JSON.stringify(opened) + ', the game asked for ' + JSON.stringify(urls));
    });
    await step('a DIY recipe completes with three shakes', async function () {
      if (shown('uiRate')) await tap('rateClose');
      await tap('UIManager.backNormal');
      await until(function () { return shown('uiSelectNomal'); }, 5, 'the drink carousel');
      await tap('BobaSelector.back');
      await until(function () { return shown('menuCanvas'); }, 5, 'the menu');
      await tap('MainMenu.btnDIY');
      await until(function () { return shown('uiSaveDrink'); }, 5, 'the saved recipes');
      await tap('MenuSavedDrink.addDrinkButton');
      await until(function () { return modeIs('Mode_SelectDIY'); }, 5, 'Mode_SelectDIY');
      await tap('MenuDrinkDIY.listItemButton[2]');
      await tap('MenuDrinkDIY.okButton');
      await until(function () { return modeIs('Mode_AddMilkTea'); }, 5, 'Mode_AddMilkTea');
      touch('touchstart', canvas.width / 2, canvas.height / 2);  // hold the finger to pour
      await until(function () { return modeIs('Mode_AddTopping'); }, 30, 'the cup to be full');
      touch('touchend', canvas.width / 2, canvas.height / 2);
      await frames(3);
      for (var i = 0; i < 15; ++i) await tap(i < 5 ? 'ToppingItem[0]' : 'ToppingItem[1]');
      await until(function () { return modeIs('Mode_ShakeDIY'); }, 5, 'Mode_ShakeDIY');
      await sleep(1000);
      var buzzes = vibrated.length;
      for (var s = 0; s < 3; ++s) await shake();
      await until(function () { return modeIs('Mode_CompleteDIY'); }, 3, 'Mode_CompleteDIY');
      // Every buzz the game made reached navigator.vibrate once, one per counted shake.
      var asked = dump().device.vibrations, shaken = vibrated.slice(buzzes);
      if (JSON.stringify(vibrated) !== JSON.stringify(asked) ||
          JSON.stringify(shaken) !== JSON.stringify([kShakeVibrationMs, kShakeVibrationMs, kShakeVibrationMs]))
        throw new Error('navigator.vibrate got ' + JSON.stringify(vibrated) + ', the game asked for ' + JSON.stringify(asked));
      await sleep(1500);
      await shot('diy');
    });
    await step('a turned page fits the game again and keeps its state', async function () {
      var before = dump();
      var turned = {width: 900, height: 500};  // CSS pixels: the page on its side
      var response = await post('/resize', turned);
      if (!response.ok) throw new Error('the test server could not resize the page: ' + await response.text());
      var wide = Math.round(turned.width * devicePixelRatio), high = Math.round(turned.height * devicePixelRatio);
      await until(function () { var s = dump().screen; return s.width === wide && s.height === high; },
                  5, 'the game to take the ' + wide + 'x' + high + ' screen');
      var after = dump();
      if (after.modeName !== before.modeName || after.cup.pieces !== before.cup.pieces)
        throw new Error('the game changed: ' + before.modeName + ' with ' + before.cup.pieces + ' pieces, then ' +
                        after.modeName + ' with ' + after.cup.pieces);
      await sleep(500);
      await shot('turned');
    });
    await step('a notch reported by the page moves the controls into the safe area', async function () {
      var inset = 30;  // CSS pixels at the top: the phone's notch on its side
      var response = await post('/insets', {top: inset});
      if (!response.ok) throw new Error('the test server could not set the insets: ' + await response.text());
      var s = dump().screen, top = Math.round(inset * devicePixelRatio);
      await until(function () { var a = dump().screen.safeArea; return Math.round(s.height - a[3]) === top; },
                  5, 'the safe area to lose ' + top + ' pixels at the top (' + JSON.stringify(dump().screen.safeArea) + ')');
      var a = dump().screen.safeArea;
      if (a[0] !== 0 || a[1] !== 0 || a[2] !== s.width) throw new Error('safe area ' + JSON.stringify(a));
      await post('/insets', {});
      await until(function () { return dump().screen.safeArea[3] === s.height; }, 5, 'the whole screen to be safe again');
    });
    await step('hiding the page pauses the game and its sound, showing it resumes them', async function () {
      // Headless Chromium's tab never hides: the document says so and tells the page, as a
      // browser does when the player switches apps.
      function visible(yes) {
        Object.defineProperty(document, 'hidden', {configurable: true, get: function () { return !yes; }});
        Object.defineProperty(document, 'visibilityState', {configurable: true, get: function () { return yes ? 'visible' : 'hidden'; }});
        document.dispatchEvent(new Event('visibilitychange'));
      }
      function lastPause() {
        var calls = dump().ironSource.calls.filter(function (c) { return /^OnApplicationPause /.test(c); });
        return calls[calls.length - 1];
      }
      visible(false);
      await until(function () { return dump().ironSource.paused && lastPause() === 'OnApplicationPause true'; }, 5, 'the game to pause');
      await until(function () { return Module.audioContext.state === 'suspended'; }, 5, 'the sound to stop');
      visible(true);
      await until(function () { return !dump().ironSource.paused && lastPause() === 'OnApplicationPause false'; }, 5, 'the game to resume');
      await until(function () { return Module.audioContext.state === 'running'; }, 5, 'the sound to start again');
      delete document.hidden;
      delete document.visibilityState;
    });
    await step('the finished recipe is saved', async function () {
      await tap('save');
      await until(function () { return shown('recipeSaved'); }, 5, 'the recipe to be saved');
      if (!dump().settings.save_drink) throw new Error('no saved recipe in the settings');
    });
    var d = dump();
    sessionStorage.setItem('teavora-before-reload', JSON.stringify(d.settings));
    await post('/report', {phase: 'play', results: results, dump: d});
    location.reload();
  }

  async function afterReload() {
    var before = JSON.parse(sessionStorage.getItem('teavora-before-reload'));
    sessionStorage.removeItem('teavora-before-reload');
    await step('a reload keeps the settings', async function () {
      // Every key as it was: the counters, the saved recipe, the language, the consent, first launch.
      var after = dump().settings;
      ['num_cup_normal', 'num_cup_diy', 'save_drink', 'cmp_accept', 'first_open'].forEach(function (key) {
        if (!(key in before)) throw new Error(key + ' was not set before the reload');
      });
      Object.keys(before).concat(Object.keys(after)).forEach(function (key) {
        if (JSON.stringify(after[key]) !== JSON.stringify(before[key]))
          throw new Error(key + ' was ' + JSON.stringify(before[key]) + ', after the reload ' + JSON.stringify(after[key]));
      });
    });
    await step('iOS: the motion permission is asked once, on the first tap, and the sensor speaks after it', async function () {
      var readings = [], motion = Module._teavora_motion;
      Module._teavora_motion = function (x, y, z) {
        readings.push([x, y, z]);
        return motion.apply(this, arguments);
      };
      sense([0, -1, 0]);
      if (readings.length !== 0) throw new Error('a reading reached the game before the permission: ' + JSON.stringify(readings));
      await toMenu();
      await tap('MainMenu.btnPlay');  // the first tap since the reload
      if (asksBeforeFirstTap !== 0 || asksOnFirstTap !== 1)
        throw new Error('the permission was asked ' + asksBeforeFirstTap + ' times before the first tap, ' +
                        asksOnFirstTap + ' right after it');
      await frames(3);  // the answer arrives
      var g = [0.5, -0.8, 0.25];
      sense(g);
      var want = g.map(function (v) { return v * -9.81; });
      if (readings.length !== 1 || readings[0].some(function (v, i) { return Math.abs(v - want[i]) > 1e-9; }))
        throw new Error('after the permission the game got ' + JSON.stringify(readings) + ', not ' + JSON.stringify(want));
      await tap('BobaSelector.back');  // a second tap
      if (permissionAsks !== 1) throw new Error('the permission was asked again: ' + permissionAsks + ' times');
    });
    await step('three stars open the feedback mail in the mail app', async function () {
      hold([0, -1, 0]);
      await tap('MainMenu.btnPlay');
      await tap('BobaSelector.drinkButton');
      await until(function () { return dump().cup.readyToDrink; }, 40, 'the cup to fill');
      hold([0.7071, -0.7071, 0]);
      await until(function () { return shown('uiRate'); }, 40, 'the rating dialog after the drink');
      hold([0, -1, 0]);
      await tap('RateUI.btnStar[2]');
      await tap('rateNow');
      await until(function () { return mailed.length > 0; }, 5, 'the mail app');
      var urls = dump().device.urls;
      // The address, then exactly the two headers, each percent-encoded (spaces as %20).
      var kMail = 'mailto:support@teavora.example?subject=Feedback%20about%20Teavora' +
                  '&body=Tell%20us%20the%20problems%20that%20you%20are%20facing%3F';
      var headers = Array.from(new URL(mailed[0]).searchParams.keys());
      if (mailed.length !== 1 || mailed[0] !== kMail || urls[urls.length - 1] !== kMail ||
          JSON.stringify(headers) !== '["subject","body"]' || opened.length !== 0 || shown('uiRate'))
        throw new Error('mailed ' + JSON.stringify(mailed) + ', opened ' + JSON.stringify(opened) +
                        ', the game asked for ' + JSON.stringify(urls));
    });
    await post('/report', {phase: 'reload', results: results, dump: dump(), done: true});
  }

  // The game in other languages (the table is the test's, in the page's address): each chosen
  // on the language screen from the settings, then the settings panel shown in it.
  async function languages() {
    var table = (params.get('languages') || '').split(',').map(Number);
    var boxes = {};  // the part of each screenshot to compare
    hold([0, -1, 0]);
    await step('the drinking screen, to reach the settings', async function () {
      await toMenu();
      await tap('MainMenu.btnPlay');
      await tap('BobaSelector.drinkButton');
      await until(function () { return dump().cup.readyToDrink; }, 40, 'the cup to fill');
      await sleep(1000);
      await tap('settings');
    });
    for (var i = 0; i < table.length; ++i) {
      var language = table[i];
      await step('the settings in language ' + language, async function () {
        await tap('languageButton');
        await tap('language[' + language + ']');
        await tap('LanguageUI.apply');
        await until(function () { return !shown('language') && dump().settings.Language === language; }, 5,
                    'the language screen to close with language ' + language + ' stored');
        await sleep(500);
        await shot('language-' + language);
        // The screen down to the panel's lower edge: the banner, expanded or not, lies below it.
        var panel = JSON.parse(withString('uiSetting/dialog', function (p) { return text(Module._teavora_test_box(p)); }));
        boxes['language-' + language] = panel && {x0: 0, y0: 0, x1: canvas.width, y1: Math.min(canvas.height, panel.y1)};
      });
    }
    await post('/report', {phase: 'languages', results: results, boxes: boxes, done: true});
  }

  // A gameplay frame at this page's size: the drink tilted back and forth.
  var kPerfFrames = 630;  // 10 s at 60 Hz
  async function perf() {
    hold([0, -1, 0]);
    await toMenu();
    await tap('MainMenu.btnPlay');
    await tap('BobaSelector.drinkButton');
    await until(function () { return dump().cup.readyToDrink; }, 40, 'the cup to fill');
    // Per frame: drawing, putting it on the canvas, the game's whole frame, the time between
    // animation frames; and the page's long tasks.
    var render = [], present = [], whole = [], interval = [], longTasks = [];
    if (window.PerformanceObserver) {
      try {
        new PerformanceObserver(function (list) {
          list.getEntries().forEach(function (e) { longTasks.push(e.duration); });
        }).observe({type: 'longtask'});
      } catch (e) { /* no long-task timing here */ }
    }
    var last = performance.now();
    for (var i = 0; i < kPerfFrames; ++i) {
      hold([0.5 * Math.sin(i / 20), -0.85, 0]);
      await frames(1);
      var now = performance.now();
      render.push(Module._teavora_test_frame_ms(0));
      present.push(Module._teavora_test_frame_ms(1));
      whole.push(Module._teavora_test_frame_ms(2));
      interval.push(now - last);
      last = now;
    }
    await post('/report', {phase: 'perf', width: canvas.width, height: canvas.height, render: render,
                           present: present, frame: whole, interval: interval, longTasks: longTasks,
                           done: true});
  }

  async function main() {
    await until(function () { return window.Module && Module.gameStarted; }, 60, 'the game to start');
    if (mode === 'perf') return perf();
    if (mode === 'languages') return languages();
    if (sessionStorage.getItem('teavora-before-reload')) return afterReload();
    return play();
  }
  main().catch(function (e) {
    post('/report', {phase: 'failed', results: results, error: String(e.stack || e), done: true});
  });
})();
