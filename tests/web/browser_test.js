#!/usr/bin/env node
// The browser tests: serves build/web/test (the page with its test hook and driver.js) on
// 127.0.0.1, runs Debian's headless Chromium on it, and checks what the driver reports: each
// step of play, the settings after a reload, the settings panel in other languages, and every
// screenshot against the desktop renderer's picture of the same state (made with the native
// build's --screenshot). --perf measures a gameplay frame at 1080x2400 instead.
//   node tests/web/browser_test.js [--perf | --only=play | --only=languages]
//   (scripts/web --test-build first)
// Environment: TEAVORA_NATIVE (the native teavora binary, default build/asan/teavora).
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const os = require('os');
const zlib = require('zlib');
const {spawn, execFileSync} = require('child_process');

const root = path.resolve(__dirname, '../..');
const page = path.join(root, 'build/web/test');
const native = process.env.TEAVORA_NATIVE || path.join(root, 'build/asan/teavora');
const perfOnly = process.argv.includes('--perf');
const only = (process.argv.find((a) => a.startsWith('--only=')) || '').slice('--only='.length);  // play or languages
const kTimeoutSeconds = 240;
// The window of the play run, in CSS pixels, at a device pixel ratio of 1.5: a phone's shape
// (Chromium keeps a window at least 500 wide, and its frame takes kFrameHeight of the height).
const kFrameHeight = 143;
const kViewport = [500, 900 + kFrameHeight], kRatio = 1.5;
// The perf run: a phone-class screen, 1080x2400 device pixels, and the goal for its frame.
const kPerfViewport = [1080, 2400 + kFrameHeight];
const kFrameBudgetMs = 8;
// A browser screenshot matches the desktop's when the mean colour difference and the share of
// clearly different pixels stay under these (text is shaped by a different engine, and the
// live animations and the physics pieces are at slightly different moments).
const kMaxMeanDifference = 3;
const kMaxDifferentShare = 0.02;
const kDifferentChannel = 64;

let passed = 0, failed = 0;
function check(ok, what, detail) {
  if (ok) passed++; else failed++;
  console.log((ok ? 'PASS ' : 'FAIL ') + what + (detail ? ' — ' + detail : ''));
}

// ---- PNG files (8-bit RGB/RGBA, as Chromium and our PngFile write them) ----
function decodePng(buffer) {
  let at = 8, width = 0, height = 0, type = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at), kind = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') { width = body.readUInt32BE(0); height = body.readUInt32BE(4); type = body[9]; }
    if (kind === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const channels = type === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels, out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride), p = 0;
  for (let y = 0; y < height; y++) {
    const filter = raw[p++], line = Buffer.from(raw.subarray(p, p + stride));
    p += stride;
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return {width, height, rgba: out};
}

// The mean colour difference and the share of clearly different pixels, over the whole picture
// or within box {x0, y0, x1, y1}.
function compare(a, b, box) {
  if (a.width !== b.width || a.height !== b.height)
    return {mean: 255, share: 1, size: `${a.width}x${a.height} vs ${b.width}x${b.height}`};
  const {x0, y0, x1, y1} = box || {x0: 0, y0: 0, x1: a.width, y1: a.height};
  let sum = 0, different = 0;
  const n = (x1 - x0) * (y1 - y0);
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const i = y * a.width + x;
      let worst = 0;
      for (let k = 0; k < 3; k++) {
        const d = Math.abs(a.rgba[i * 4 + k] - b.rgba[i * 4 + k]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > kDifferentChannel) different++;
    }
  }
  return {mean: sum / (3 * n), share: different / n};
}

function distinctColours(image) {
  const seen = new Set();
  for (let i = 0; i < image.width * image.height && seen.size < 64; i += 97) seen.add(image.rgba.readUInt32LE(i * 4));
  return seen.size;
}

// ---- the page's server: static files and the driver's reports ----
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png'};
function serve(onReport, onResize) {
  const shots = {};
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (req.method === 'POST') {
      const chunks = [];
      req.on('data', (c) => chunks.push(c));
      req.on('end', () => {
        const body = Buffer.concat(chunks).toString();
        if (url.pathname === '/shot') {
          shots[url.searchParams.get('name')] = Buffer.from(body.replace(/^data:image\/png;base64,/, ''), 'base64');
        } else if (url.pathname === '/resize' || url.pathname === '/insets') {
          const asked = JSON.parse(body);
          onResize(url.pathname, asked).then(() => res.end('ok'), (e) => {
            res.writeHead(500); res.end(String(e.message));
          });
          return;
        } else if (url.pathname === '/log') {
          console.log('page: ' + body);
        } else if (url.pathname === '/report') {
          onReport(JSON.parse(body), shots);
        }
        res.end('ok');
      });
      return;
    }
    const file = path.join(page, path.normalize(url.pathname === '/' ? '/index.html' : url.pathname));
    if (!file.startsWith(page) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404); res.end(); return;
    }
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Chromium's DevTools protocol over the pipes it reads (fd 3) and writes (fd 4) with
// --remote-debugging-pipe: JSON messages, each ended by a NUL byte.
class DevTools {
  constructor(browser) {
    this.toBrowser = browser.stdio[3];
    this.toBrowser.on('error', () => {});  // the browser went away: nothing more to tell it
    this.pending = new Map();
    this.nextId = 1;
    let buffered = '';
    browser.stdio[4].on('data', (chunk) => {
      buffered += chunk.toString();
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        if (message.method && this.onEvent) this.onEvent(message);
        const waiting = this.pending.get(message.id);
        if (!waiting) continue;
        this.pending.delete(message.id);
        if (message.error) waiting.reject(new Error(message.error.message));
        else waiting.resolve(message.result);
      }
    });
  }
  send(method, params, sessionId) {
    const id = this.nextId++;
    this.toBrowser.write(JSON.stringify({id, method, params: params || {}, sessionId}) + '\0');
    return new Promise((resolve, reject) => this.pending.set(id, {resolve, reject}));
  }
  // A command to the page (the first tab).
  async page(method, params) {
    if (!this.session) {
      const {targetInfos} = await this.send('Target.getTargets');
      const target = targetInfos.find((t) => t.type === 'page');
      ({sessionId: this.session} = await this.send('Target.attachToTarget', {targetId: target.targetId, flatten: true}));
    }
    return this.send(method, params, this.session);
  }
  // The page's viewport as if the window had another size: the page hears 'resize'.
  resizePage(width, height, ratio) {
    return this.page('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: ratio, mobile: false});
  }
  // The value of a script expression in the page (undefined while it throws).
  async evaluate(expression) {
    const {result} = await this.page('Runtime.evaluate', {expression, returnByValue: true});
    return result.value;
  }
}

function chromium(url, viewport, ratio, profile) {
  const args = ['--headless', '--remote-debugging-pipe', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--user-data-dir=' + profile, `--window-size=${viewport[0]},${viewport[1]}`,
                '--force-device-scale-factor=' + ratio, '--screen-info={1400x2800}', '--autoplay-policy=no-user-gesture-required', url];
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  // Its own process group, so that ending it ends its helper processes too.
  return spawn(process.env.TEAVORA_CHROMIUM || 'chromium', args,
               {stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'], detached: true});
}

// With `trace`, Chromium's timeline is recorded over the whole run (run.trace: its events).
async function runPage(query, viewport, ratio, trace) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'teavora-chromium-'));
  let finish;
  const finished = new Promise((resolve) => { finish = resolve; });
  const reports = [];
  let devtools = null;
  const server = await serve((report, shots) => {
    reports.push(report);
    if (report.done) finish(shots);
  }, (what, asked) => what === '/resize' ? devtools.resizePage(asked.width, asked.height, ratio)
                                         : devtools.page('Emulation.setSafeAreaInsetsOverride', {insets: asked}));
  const url = `http://127.0.0.1:${server.address().port}/index.html?test=${query}`;
  const browser = chromium(url, viewport, ratio, profile);
  devtools = new DevTools(browser);
  const events = [];
  let traced = null;
  if (trace) {
    traced = new Promise((resolve) => {
      devtools.onEvent = (m) => {
        if (m.method === 'Tracing.dataCollected') events.push(...m.params.value);
        if (m.method === 'Tracing.tracingComplete') resolve();
      };
    });
    await devtools.send('Tracing.start', {transferMode: 'ReportEvents',
                                          traceConfig: {includedCategories: ['devtools.timeline', 'v8', 'disabled-by-default-v8.gc']}});
  }
  const timer = setTimeout(() => finish(null), kTimeoutSeconds * 1000);
  const shots = await finished;
  clearTimeout(timer);
  if (trace) {
    await devtools.send('Tracing.end');
    await traced;
  }
  const exited = new Promise((resolve) => { if (browser.exitCode !== null) resolve(); else browser.on('exit', resolve); });
  try { process.kill(-browser.pid, 'SIGTERM'); } catch (e) { /* already gone */ }
  await exited;
  server.close();
  fs.rmSync(profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 200});
  return {reports, shots: shots || {}, timedOut: shots === null, trace: events};
}

// The desktop's picture of a reference scenario at this screen size; `fill` replaces the
// scenario's upper-case placeholders (a table's row); `keep` is where to keep the PNG, if anywhere.
function reference(name, screen, fill, keep) {
  let script = path.join(__dirname, 'reference', name + '.scenario');
  const tag = `teavora-web-${process.pid}-${name}${fill ? '-' + Object.values(fill).join('-') : ''}`;
  const out = path.join(os.tmpdir(), tag + '.png');
  if (fill) {
    let text = fs.readFileSync(script, 'utf8');
    for (const [key, value] of Object.entries(fill)) text = text.split(key).join(String(value));
    script = path.join(os.tmpdir(), tag + '.scenario');
    fs.writeFileSync(script, text);
  }
  try {
    execFileSync(native, ['--headless', '--screen', screen, '--script', script, '--screenshot', out],
                 {stdio: ['ignore', 'ignore', 'inherit']});
    if (keep) fs.copyFileSync(out, keep);
    return decodePng(fs.readFileSync(out));
  } finally {
    fs.rmSync(out, {force: true});
    if (fill) fs.rmSync(script, {force: true});
  }
}

// A browser screenshot: not blank, and the desktop's picture of the same state (within `box`
// when given).
function checkShot(name, png, scenario, fill, box) {
  const outDir = process.env.TEAVORA_WEB_SHOTS;
  if (!png) { check(false, `screenshot ${name}`, 'not taken'); return; }
  if (outDir) fs.writeFileSync(path.join(outDir, `web-${name}.png`), png);
  const shot = decodePng(png);
  check(distinctColours(shot) >= 8, `screenshot ${name} is not blank`, `${distinctColours(shot)} colours sampled`);
  const desktop = reference(scenario, `${shot.width}x${shot.height}`, fill, outDir && path.join(outDir, `desktop-${name}.png`));
  const d = compare(shot, desktop, box);
  check(d.mean <= kMaxMeanDifference && d.share <= kMaxDifferentShare,
        `screenshot ${name} matches the desktop renderer${box ? ` above row ${box.y1}` : ''}`,
        d.size || `mean difference ${d.mean.toFixed(2)}, different pixels ${(100 * d.share).toFixed(2)}%`);
}

function median(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}
function spread2(v) {
  return `median ${median(v).toFixed(2)}, 95th ${percentile(v, 0.95).toFixed(2)}, ` +
         `99th ${percentile(v, 0.99).toFixed(2)}, max ${Math.max(...v).toFixed(2)} ms`;
}
function percentile(values, p) {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
}

async function perf() {
  const run = await runPage('perf', kPerfViewport, 1, true);
  const report = run.reports.find((r) => r.phase === 'perf');
  check(!!report, 'a gameplay frame at 1080x2400 is measured', run.timedOut ? 'timed out' : '');
  if (!report) return;
  const settle = 30;  // the first frames after the cup filled
  const spread = (name) => spread2(report[name].slice(settle));
  const load = os.loadavg().map((l) => l.toFixed(1)).join(' ');
  console.log(`perf: ${report.width}x${report.height}, ${report.render.length - settle} frames, load average ${load}`);
  console.log(`perf: drawing a gameplay frame: ${spread('render')}`);
  console.log(`perf: putting it on the canvas: ${spread('present')}`);
  console.log(`perf: the whole frame: ${spread('frame')}`);
  console.log(`perf: between animation frames: ${spread('interval')}`);
  // The same frames in Chromium's timeline: each animation frame's wall time against the main
  // thread's own CPU time in it (a frame whose wall time far exceeds its CPU time waited for a
  // processor), and the garbage collections on that thread, inside those frames or between.
  const fired = run.trace.filter((e) => e.name === 'FireAnimationFrame' && e.ph === 'X' && e.dur !== undefined)
                        .sort((a, b) => a.ts - b.ts);
  const main = fired.length ? fired[fired.length - 1].tid : null;
  // One animation frame runs its callbacks (the game's, the driver's) one after the other.
  const kSameFrameGapUs = 500;
  const batches = [];
  for (const e of fired) {
    const open = batches[batches.length - 1];
    if (open && e.ts <= open.ts + open.dur + kSameFrameGapUs) {
      open.dur = e.ts + e.dur - open.ts;
      open.tdur += e.tdur || 0;
    } else {
      batches.push({ts: e.ts, dur: e.dur, tdur: e.tdur || 0});
    }
  }
  const measured = batches.slice(-(report.render.length - settle));
  const overBudget = measured.filter((e) => e.dur > kFrameBudgetMs * 1000);
  const gcs = run.trace.filter((e) => e.tid === main && (e.name === 'MinorGC' || e.name === 'MajorGC') && e.ph === 'X' &&
                                      e.ts >= measured[0].ts);
  const inside = (g) => overBudget.some((f) => g.ts >= f.ts && g.ts < f.ts + f.dur);
  const ms = (events, field) => events.reduce((sum, e) => sum + (e[field] || 0), 0) / 1000;
  console.log(`perf: timeline: wall ${spread2(measured.map((e) => e.dur / 1000))}; ` +
              `main thread CPU ${spread2(measured.map((e) => (e.tdur || 0) / 1000))}`);
  console.log(`perf: timeline: ${overBudget.length} frames over ${kFrameBudgetMs} ms of wall time, with ` +
              `${overBudget.length ? ms(overBudget, 'tdur').toFixed(1) : 0} ms of CPU time in ${overBudget.length ? ms(overBudget, 'dur').toFixed(1) : 0} ms; ` +
              `garbage collections ${gcs.length} (${ms(gcs, 'tdur').toFixed(1)} ms of CPU), ` +
              `${gcs.filter(inside).length} of them inside those frames; long tasks ${report.longTasks.length}`);
}

async function play() {
  const run = await runPage('play', kViewport, kRatio);
  if (run.timedOut) check(false, 'the page finished its run', `no result within ${kTimeoutSeconds} s`);
  for (const report of run.reports) {
    for (const r of report.results || []) {
      check(r.ok, r.step, r.ok ? '' : `${r.detail} (mode ${r.mode}, shown ${JSON.stringify(r.shown)}, ad ${JSON.stringify(r.ad)})`);
    }
    if (report.phase === 'failed') console.log('page: ' + report.error);
  }
  const played = run.reports.find((r) => r.phase === 'play');
  if (played) {
    check(played.dump.settings.num_cup_normal === 1, 'the drunk cup is counted', `num_cup_normal ${played.dump.settings.num_cup_normal}`);
    check(played.dump.settings.num_cup_diy === 1, 'the DIY recipe is counted', `num_cup_diy ${played.dump.settings.num_cup_diy}`);
  }
  // The turned page shows the finished recipe as a fresh start at that size would.
  const scenarioOf = {turned: 'diy'};
  for (const name of ['menu', 'drink', 'done', 'diy', 'turned']) checkShot(name, run.shots[name], scenarioOf[name] || name);
}

// Text in the scripts that shape differently from English, each chosen in the game's own language
// screen, shaped by the browser and matched against the desktop's SDL_ttf picture.
const kLanguages = [
  {index: 10, name: 'Arabic', why: 'right to left, joined letters'},
  {index: 1, name: 'Hindi', why: 'Devanagari: vowel marks, conjuncts, the head line'},
  {index: 11, name: 'Bengali', why: 'Bengali: marks before and around the consonant'},
  {index: 9, name: 'Korean', why: 'Hangul syllables from another font'},
  {index: 5, name: 'Portuguese', why: 'Latin with accents and cedillas'},
];
async function languages() {
  const run = await runPage('languages&languages=' + kLanguages.map((l) => l.index).join(','), kViewport, kRatio);
  if (run.timedOut) check(false, 'the page finished its run', `no result within ${kTimeoutSeconds} s`);
  for (const report of run.reports) {
    for (const r of report.results || []) check(r.ok, r.step, r.ok ? '' : `${r.detail} (mode ${r.mode}, shown ${JSON.stringify(r.shown)})`);
    if (report.phase === 'failed') console.log('page: ' + report.error);
  }
  // The screen is compared down to the settings panel's lower edge: the collapsible banner
  // below it expands with each fresh ad, at moments the page's own random seed decides.
  const boxes = (run.reports.find((r) => r.phase === 'languages') || {}).boxes || {};
  for (const l of kLanguages) {
    const box = boxes['language-' + l.index];
    if (!box) { check(false, `the settings panel in ${l.name} is on the screen`); continue; }
    checkShot(`settings-${l.name}`, run.shots['language-' + l.index], 'language', {LANGUAGE: l.index}, box);
  }
}

// The page as a player opens it (no test steps): Chromium finds it installable (the manifest, its
// icons, the service worker), and once the service worker holds the files the page reloads and
// the game starts with the server gone.
async function installable() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'teavora-chromium-'));
  const server = await serve(() => {}, () => Promise.resolve());
  const browser = chromium(`http://127.0.0.1:${server.address().port}/index.html?install`, kViewport, kRatio, profile);
  const devtools = new DevTools(browser);
  async function until(expression, seconds) {
    for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
      try { if (await devtools.evaluate(expression)) return true; } catch (e) { /* not yet */ }
      await new Promise((r) => setTimeout(r, 250));
    }
    return false;
  }
  try {
    const controlled = await until('!!(navigator.serviceWorker && navigator.serviceWorker.controller) && !!window.Module && Module.gameStarted === true', 120);
    check(controlled, 'the page starts the game and its service worker takes it over');
    const {installabilityErrors} = await devtools.page('Page.getInstallabilityErrors');
    check(controlled && installabilityErrors.length === 0, 'Chromium can install the page to the home screen',
          installabilityErrors.map((e) => e.errorId).join(', '));
    server.close();
    server.closeAllConnections();
    await devtools.page('Page.reload', {ignoreCache: false});
    const offline = await until('document.readyState === "complete" && !!window.Module && Module.gameStarted === true', 120);
    check(offline, 'with the server gone, the page reloads and the game starts from the cache');
  } finally {
    const exited = new Promise((resolve) => { if (browser.exitCode !== null) resolve(); else browser.on('exit', resolve); });
    try { process.kill(-browser.pid, 'SIGTERM'); } catch (e) { /* already gone */ }
    await exited;
    server.close();
    fs.rmSync(profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 200});
  }
}

// The home-screen icons the manifest and the page name: PNGs of their stated sizes, painted
// (not blank), the maskable one and iOS's opaque edge to edge, each cached for offline play.
function icons() {
  const manifest = JSON.parse(fs.readFileSync(path.join(page, 'manifest.webmanifest'), 'utf8'));
  const html = fs.readFileSync(path.join(page, 'index.html'), 'utf8');
  const worker = fs.readFileSync(path.join(page, 'sw.js'), 'utf8');
  const named = manifest.icons.map((i) => ({file: i.src, size: i.sizes, maskable: i.purpose === 'maskable'}));
  const apple = /rel="apple-touch-icon" href="([^"]+)" sizes="([^"]+)"/.exec(html);
  if (apple) named.push({file: apple[1], size: apple[2], maskable: true});
  check(named.some((i) => i.size === '192x192') && named.some((i) => i.size === '512x512') &&
        named.some((i) => i.maskable) && !!apple, 'the page names 192, 512, maskable and apple-touch icons');
  for (const icon of named) {
    const file = path.join(page, icon.file);
    if (!fs.existsSync(file)) { check(false, `icon ${icon.file}`, 'missing'); continue; }
    const image = decodePng(fs.readFileSync(file));
    const corner = image.rgba[3];
    const ok = `${image.width}x${image.height}` === icon.size && distinctColours(image) >= 8 &&
               (!icon.maskable || corner === 255) && worker.includes(`"${icon.file}"`);
    check(ok, `icon ${icon.file} is a ${icon.size} picture the service worker caches`,
          `${image.width}x${image.height}, ${distinctColours(image)} colours, corner alpha ${corner}`);
  }
}

(async () => {
  if (!fs.existsSync(path.join(page, 'index.html'))) {
    console.log('build/web/test is missing: run scripts/web --test-build first');
    process.exit(2);
  }
  if (perfOnly) await perf();
  else if (only === 'languages') await languages();
  else if (only === 'play') await play();
  else { icons(); await installable(); await play(); await languages(); }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
