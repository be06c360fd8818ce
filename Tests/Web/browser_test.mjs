// The browser build played in a real browser: Debian's chromium, headless, as a phone (390 x 844
// CSS pixels at device scale 2, touch). The first visit, over a throttled network, shows the loading
// progress, draws the first frame (the HUD's level badge over snow), installs the service worker and
// has a valid manifest; a touch drag walks the player; a hidden tab or a phone held sideways pauses
// the game; safe-area insets move the HUD; a second visit costs only revalidations; with the server
// gone a reload still starts the game with its progress; a level.json with a bad entry shows the
// loader's message on the page. Prints the measured figures as "measure:" lines.
//   node Tests/Web/browser_test.mjs [SITE_FOLDER [phone|screens|builds|all]]   (default build/web, all)
// Exits 77 (skipped) when the folder holds no web build.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveFolder } from '../../scripts/web-server.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(process.argv[2] ?? path.join(root, 'build/web'));
const shots = path.join(root, 'build/web-test');
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// The throttled first visit: a middling mobile network.
const NETWORK = { offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 };

if (!existsSync(path.join(site, 'wintercamp.wasm'))) {
  console.log(`skipped: no web build in ${site} (scripts/web --build-only makes it)`);
  process.exit(77);
}

let passed = 0;
let failed = 0;
function check(ok, what, detail = '') {
  if (ok) ++passed;
  else ++failed;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (scripts/setup installs it; CHROMIUM=path picks another)');
}

const status = (page) => page.evaluate(() => JSON.parse(Module.ccall('wintercamp_status', 'string', [], [])));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

// A server on a port of the loopback address that counts the bytes it sends.
async function startServer(folder, port = 0) {
  const server = await serveFolder(folder, { port });
  const sockets = new Set();
  let closedBytes = 0;
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      closedBytes += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  return {
    server,
    url: `http://127.0.0.1:${server.address().port}/`,
    port: server.address().port,
    sent: () => closedBytes + [...sockets].reduce((sum, s) => sum + s.bytesWritten, 0),
    stop: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

// Shares of a screenshot's pixels: snow, and the level badge's orange near the top-left corner, with
// the badge's topmost row.
// Runs `measure(data, width, height, arg)` in the page on the pixels (RGBA rows from the top) of a
// screenshot, and returns what it returns.
async function inImage(page, png, measure, arg) {
  return page.evaluate(async ({ base64, source, arg }) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const { data, width, height } = g.getImageData(0, 0, image.width, image.height);
    return new Function(`return (${source});`)()(data, width, height, arg);
  }, { base64: png.toString('base64'), source: measure.toString(), arg });
}

async function lookAt(page, png) {
  return inImage(page, png, (data, width, height) => {
    let snow = 0;
    let badge = 0;
    let badgeArea = 0;
    let badgeTop = -1;
    for (let y = 0; y < height; ++y)
      for (let x = 0; x < width; ++x) {
        const i = (y * width + x) * 4;
        const [r, gr, b] = [data[i], data[i + 1], data[i + 2]];
        if (r > 170 && gr > 190 && b > 210 && b >= r) ++snow;
        if (x < width * 0.25 && y < height * 0.2) {
          ++badgeArea;
          if (r > 220 && gr > 100 && gr < 180 && b < 100) {
            ++badge;
            if (badgeTop < 0) badgeTop = y;
          }
        }
      }
    return { snow: snow / (width * height), badge: badge / badgeArea, badgeTop, width, height, pixels: data };
  });
}

function difference(a, b) {
  const pa = Object.values(a.pixels);
  const pb = Object.values(b.pixels);
  let changed = 0;
  for (let i = 0; i < pa.length; i += 4)
    if (Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2]) > 60) ++changed;
  return changed / (pa.length / 4);
}

async function waitFor(page, predicate, timeoutMs, what) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const s = await status(page);
    if (predicate(s)) return s;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(s)}`);
    await sleep(250);
  }
}

// A browser context whose page loads may take long on a busy machine (started() bounds the wait).
async function newContext(browser, options) {
  const context = await browser.newContext(options);
  context.setDefaultNavigationTimeout(120000);
  return context;
}

async function started(page) {
  await page.waitForFunction(() => window.wintercamp.state !== 'loading', null, { timeout: 120000 });
  return page.evaluate(() => window.wintercamp);
}

// A copy of the site whose packed level.json has a tree with two coordinates instead of three,
// the same length as the original so every other file stays valid.
function siteWithBadLevel() {
  const copy = mkdtempSync(path.join(tmpdir(), 'wintercamp-bad-level-'));
  cpSync(site, copy, { recursive: true });
  for (const ext of ['.br', '.gz']) rmSync(path.join(copy, `wintercamp.data${ext}`), { force: true });
  const js = readFileSync(path.join(copy, 'wintercamp.js'), 'utf8');
  const [, start, end] = js.match(/"filename":"\/Data\/level\.json","start":(\d+),"end":(\d+)/).map(Number);
  const data = readFileSync(path.join(copy, 'wintercamp.data'));
  const level = JSON.parse(data.subarray(start, end).toString('utf8'));
  level.camp.campfire = [0, 0];
  const text = Buffer.from(JSON.stringify(level));
  if (text.length > end - start) throw new Error('the changed level.json is longer than the original');
  Buffer.concat([text, Buffer.alloc(end - start - text.length, ' ')]).copy(data, start);
  writeFileSync(path.join(copy, 'wintercamp.data'), data);
  return copy;
}

const screenState = (page) => page.evaluate(() => JSON.parse(Module.ccall('wintercamp_screens', 'string', [], [])));
const centre = ([x, y, w, h]) => [x + w / 2, y + h / 2];

// Waits until the game has stepped `count` more frames.
async function frames(page, count) {
  const from = (await status(page)).frames;
  await waitFor(page, (s) => s.frames >= from + count, 30000, `${count} frames`);
}

// A tap of one finger at a point of the page (CSS pixels), held for a couple of frames.
async function tap(page, cdp, [x, y]) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 7 }] });
  await frames(page, 2);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await frames(page, 2);
}

// Share of a screenshot's pixels inside a CSS rectangle that are the cards' white panel.
async function whiteShare(page, png, [x, y, w, h], scale) {
  return inImage(page, png, (data, width, height, box) => {
    const [x0, y0, x1, y1] = box.map(Math.round);
    let white = 0;
    let all = 0;
    for (let py = Math.max(0, y0); py < Math.min(height, Math.max(y0 + 1, y1)); ++py)
      for (let px = Math.max(0, x0); px < Math.min(width, Math.max(x0 + 1, x1)); ++px) {
        const i = (py * width + px) * 4;
        ++all;
        if (data[i] > 225 && data[i + 1] > 225 && data[i + 2] > 225) ++white;
      }
    return all > 0 ? white / all : 0;
  }, [x * scale, y * scale, (x + w) * scale, (y + h) * scale]);
}

// Every full screen on a phone or tablet of this size: its card lies inside the viewport (as the game
// reports it and as the screenshot shows it), its close control is at least 48 CSS pixels and in the
// same place as the other screens', and a tap beside the card closes it, as the close control does.
async function screensFit(browser, url, viewport) {
  const name = `${viewport.width}x${viewport.height}`;
  const context = await newContext(browser, { viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true, locale: 'en-US' });
  const page = await context.newPage();
  listen(page);
  const cdp = await context.newCDPSession(page);
  await page.goto(url);
  await started(page);
  await waitFor(page, (s) => s.frames >= 5, 60000, 'five frames');
  const closes = [];
  for (const which of ['upgrade', 'equipment']) {
    const shut = (await screenState(page))[which];
    await tap(page, cdp, centre(shut.button));
    const open = (await screenState(page))[which];
    if (!open.open) {
      check(false, `${name}: the ${which} screen opens from its button`);
      continue;
    }
    const [x, y, w, h] = open.card;
    const inside = x >= 0 && y >= 0 && x + w <= viewport.width + 0.5 && y + h <= viewport.height + 0.5;
    const png = await page.screenshot({ path: path.join(shots, `${which}-${name}.png`) });
    const white = await whiteShare(page, png, open.card, 2);
    // Just beyond the card's top and bottom edges lies the dimmed game, not the card.
    const above = await whiteShare(page, png, [x + w * 0.25, Math.max(0, y - 6), w * 0.5, 3], 2);
    const below = await whiteShare(page, png, [x + w * 0.25, Math.min(viewport.height - 3, y + h + 3), w * 0.5, 3], 2);
    check(inside && white > 0.4 && above < 0.2 && below < 0.2, `${name}: the ${which} card fits inside the screen`,
      `card ${open.card.map(Math.round).join(',')}, ${(white * 100).toFixed(0)} % white inside, ` +
      `${(above * 100).toFixed(0)} / ${(below * 100).toFixed(0)} % just above / below`);
    const [, , cw, ch] = open.close;
    check(cw >= 48 && ch >= 48, `${name}: the ${which} close control is at least 48 CSS px`, `${cw} x ${ch}`);
    closes.push(open.close);
    // Beside the card: the widest free strip of the dimmed panel.
    const besides = [[x / 2, y + h / 2], [x + w / 2, (y + h + viewport.height) / 2]];
    const spot = x > 12 ? besides[0] : besides[1];
    await tap(page, cdp, spot);
    check(!(await screenState(page))[which].open, `${name}: a tap beside the ${which} card closes it`, spot.map(Math.round).join(','));
    await tap(page, cdp, centre(shut.button));
    await tap(page, cdp, centre((await screenState(page))[which].close));
    check(!(await screenState(page))[which].open, `${name}: the ${which} close control closes it`);
  }
  if (closes.length === 2)
    check(closes[0].every((v, i) => Math.abs(v - closes[1][i]) < 2), `${name}: the close controls are in one place`,
      closes.map((c) => c.map(Math.round).join(',')).join(' and '));
  await context.close();
}

// A copy of the site served on its own, then rebuilt with a changed page while a browser keeps the
// first build: the start after the new build was seen plays the new one.
async function newBuildIsPickedUp(browser) {
  const copy = mkdtempSync(path.join(tmpdir(), 'wintercamp-update-'));
  const pageFolder = mkdtempSync(path.join(tmpdir(), 'wintercamp-page-'));
  cpSync(site, copy, { recursive: true });
  cpSync(path.join(root, 'Web'), pageFolder, { recursive: true });
  const server = await startServer(copy);
  const context = await newContext(browser, { ...PHONE, locale: 'en-US' });
  try {
    const page = await context.newPage();
    listen(page);
    const cache = () => page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return (await caches.keys()).filter((k) => k.startsWith('wintercamp-'));
    });
    await page.goto(server.url);
    await started(page);
    const first = await cache();
    const template = path.join(pageFolder, 'index.html');
    writeFileSync(template, readFileSync(template, 'utf8').replace('</body>', '<!-- the second build -->\n</body>'));
    execFileSync(process.execPath, [path.join(root, 'scripts/web-site.mjs'), copy, pageFolder, path.join(root, 'Data')]);
    // This start still plays the build it has, and meets the new one...
    await page.reload();
    await started(page);
    const stillOld = !(await page.content()).includes('the second build');
    // The new build's cache replaces the old one once it takes over.
    const end = Date.now() + 30000;
    let now = await cache();
    while ((now.length !== 1 || now[0] === first[0]) && Date.now() < end) {
      await sleep(250);
      now = await cache();
    }
    // ...which the next start plays.
    await page.reload();
    const outcome = await started(page);
    const isNew = (await page.content()).includes('the second build');
    check(first.length === 1 && stillOld && now.length === 1 && now[0] !== first[0] && isNew &&
          outcome.state === 'playing', 'a new build is taken at the start after it was first seen',
      `caches ${first} -> ${now}, old page on the first start ${stillOld}, new page on the next ${isNew}`);
  } finally {
    await context.close();
    await server.stop();
    rmSync(copy, { recursive: true, force: true });
    rmSync(pageFolder, { recursive: true, force: true });
  }
}

const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
  // Software WebGL 2, as on a machine without a GPU.
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
const problems = [];
const listen = (page) => {
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(m.text());
  });
  page.on('pageerror', (e) => problems.push(String(e)));
};

// The phone's whole visit: first and second visits, play, pauses, insets, offline.
async function phone(browser) {
  let web = await startServer(site);
  const url = web.url;
  try {
    const context = await newContext(browser, { ...PHONE, locale: 'en-US' });
    const page = await context.newPage();
    listen(page);
    const cdp = await context.newCDPSession(page);

    // --- The first visit, throttled: progress, the first frame, offline install -----------------------
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', NETWORK);
    const firstVisitFrom = web.sent();
    await page.goto(url);
    const loadingText = await page.textContent('#progress-text');
    const page1 = await started(page);
    check(page1.state === 'playing', 'the game starts', page1.failure ?? '');
    const spoken = (await status(page)).language;
    check(page1.language === 'en' && spoken === 'en' && loadingText.startsWith('Loading'),
      'an English browser gets the page and the game in English', `page ${page1.language}, game ${spoken}, "${loadingText}"`);
    console.log(`measure: first frame ${page1.firstFrameMs} ms after navigation at 9 Mbps / 60 ms (goal 3000 ms)`);
    const progress = page1.progress;
    const partial = progress.filter(([got, total]) => got > 0 && got < total).length;
    const last = progress.at(-1) ?? [0, 1];
    check(partial >= 3 && last[0] === last[1] && last[1] > 100000, 'the loading screen shows the bytes received of the total',
      `${partial} steps below the total, ${last[0]} of ${last[1]} bytes at the end; "${loadingText}"`);
    const worker = await page.evaluate(() => navigator.serviceWorker.ready.then(async (r) => {
      for (let i = 0; i < 100 && !navigator.serviceWorker.controller; ++i) await new Promise((s) => setTimeout(s, 100));
      return { state: r.active?.state, controlled: !!navigator.serviceWorker.controller };
    }));
    check(worker.state === 'activated' && worker.controlled, 'the service worker is active and controls the page', JSON.stringify(worker));
    await sleep(500);
    const firstVisit = web.sent() - firstVisitFrom;
    console.log(`measure: first visit transfers ${kb(firstVisit)} (goal 1536 KB)`);
    check(firstVisit <= 1.5 * 1024 * 1024, 'the first visit transfers at most 1.5 MB', kb(firstVisit));
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

    const manifest = await cdp.send('Page.getAppManifest');
    const parsed = JSON.parse(manifest.data ?? '{}');
    check(manifest.errors.length === 0 && parsed.name === 'Winter Camp' && parsed.orientation === 'portrait' &&
          parsed.theme_color && parsed.icons?.length > 0, 'the manifest is valid', manifest.errors.map((e) => e.message).join('; '));
    const installability = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors
      .map((e) => e.errorId).filter((id) => id !== 'in-incognito');
    check(installability.length === 0, 'the page is installable', installability.join(', '));

    await waitFor(page, (s) => s.frames >= 10, 60000, 'ten frames');
    const size = await page.evaluate(() => [canvas.width, canvas.height, innerWidth, innerHeight]);
    check(size[0] === 780 && size[1] === 1688, 'the canvas fills the portrait screen at the device scale', size.join(' x '));
    const firstShot = await page.screenshot({ path: path.join(shots, 'first-frame.png') });
    const first = await lookAt(page, firstShot);
    check(first.snow > 0.3, 'the first frame shows snow', `${(first.snow * 100).toFixed(0)} % snow`);
    check(first.badge > 0.02, "the first frame shows the HUD's level badge", `${(first.badge * 100).toFixed(1)} % of the corner`);

    // --- Frame rate, render scale and the game's clock ----------------------------------------------
    await sleep(7000);  // the render scale settles over a few periods
    await status(page);
    const before = await status(page);
    await sleep(5000);
    const after = await status(page);
    const fps = (after.frames - before.frames) / (after.realSeconds - before.realSeconds);
    const clock = (after.gameSeconds - before.gameSeconds) / (after.realSeconds - before.realSeconds);
    console.log(`measure: ${fps.toFixed(1)} frames per second at 780 x 1688, render scale ${after.renderScale} ` +
      `(logic ${after.logicMs} ms, drawing ${after.renderMs} ms per frame); game clock ${clock.toFixed(2)} s per second`);
    check(after.renderScale >= 0.5 && after.renderScale <= 1, 'the render scale stays between half and full', `${after.renderScale}`);
    if (fps >= 15) check(clock > 0.93 && clock < 1.05, 'the game clock keeps real time', `${clock.toFixed(3)} at ${fps.toFixed(1)} fps`);
    // What half the resolution buys, measured back to back in this run.
    const fpsAt = async (scale) => {
      await page.evaluate((s) => Module.ccall('wintercamp_set_render_scale', null, ['number'], [s]), scale);
      await sleep(1500);
      const a = await status(page);
      await sleep(4000);
      const b = await status(page);
      return (b.frames - a.frames) / (b.realSeconds - a.realSeconds);
    };
    const full = await fpsAt(1);
    const half = await fpsAt(0.5);
    await page.evaluate(() => Module.ccall('wintercamp_set_render_scale', null, ['number'], [0]));
    console.log(`measure: ${full.toFixed(1)} frames per second at full resolution, ${half.toFixed(1)} at half ` +
      `(${(half / full).toFixed(2)}x)`);

    // --- A touch drag walks the player and the camera follows ------------------------------------------
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    const start = await status(page);
    await touch('touchStart', [{ x: 195, y: 640, id: 1 }]);
    for (let i = 1; i <= 10; ++i) {
      await touch('touchMove', [{ x: 195 + 6 * i, y: 640 - 8 * i, id: 1 }]);
      await sleep(30);
    }
    await sleep(2500);
    const held = await status(page);
    await touch('touchEnd', []);
    await sleep(500);
    const moved = Math.hypot(held.player[0] - start.player[0], held.player[2] - start.player[2]);
    const cameraMoved = Math.hypot(held.camera[0] - start.camera[0], held.camera[2] - start.camera[2]);
    check(moved > 1, 'a touch drag walks the player', `${moved.toFixed(2)} m`);
    check(cameraMoved > 1, 'the camera follows the player', `${cameraMoved.toFixed(2)} m`);
    const dragShot = await page.screenshot({ path: path.join(shots, 'after-drag.png') });
    const changed = difference(first, await lookAt(page, dragShot));
    check(changed > 0.05, "the camera's view changed", `${(changed * 100).toFixed(0)} % of the pixels`);
    const sound = await page.evaluate(() => document.documentElement.dataset.sound);
    check(sound === 'running', 'sound starts on the first touch', `audio ${sound}`);

    // --- Safe-area insets move the HUD --------------------------------------------------------------
    const inset = { top: 47, topMax: 47, left: 0, leftMax: 0, bottom: 34, bottomMax: 34, right: 0, rightMax: 0 };
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: inset });
    await sleep(600);
    const insetShot = await lookAt(page, await page.screenshot({ path: path.join(shots, 'safe-area.png') }));
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
    await sleep(400);
    const plainShot = await lookAt(page, await page.screenshot());
    const shift = insetShot.badgeTop - plainShot.badgeTop;
    check(plainShot.badgeTop >= 0 && shift >= inset.top * 2 * 0.8, "a top inset moves the HUD's top row down",
      `badge top ${plainShot.badgeTop} px without, ${insetShot.badgeTop} px with a ${inset.top * 2} px inset`);

    // --- A hidden tab, or the phone held sideways, pauses the game -------------------------------------
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    // (A real hidden tab also gets no animation frames from the browser; only the event is faked here.)
    await setHidden(true);
    const hidden = await status(page);
    check(hidden.paused, 'a hidden tab pauses the game');
    check(!hidden.savePending, 'hiding the tab flushes the save');
    await setHidden(false);
    const shown = await waitFor(page, (s) => s.frames > hidden.frames + 3, 10000, 'frames after the tab shows again');
    check(!shown.paused, 'the game resumes when the tab shows again');

    await page.setViewportSize({ width: 844, height: 390 });
    await sleep(500);
    const turned = await status(page);
    await sleep(1500);
    const stillTurned = await status(page);
    const note = await page.isVisible('#turn');
    check(turned.paused && stillTurned.gameSeconds === turned.gameSeconds && note,
      'held sideways, the game pauses under the note to turn the phone upright',
      `paused ${turned.paused}, game time ${turned.gameSeconds} -> ${stillTurned.gameSeconds}, note ${note}`);
    await page.setViewportSize(PHONE.viewport);
    const upright = await waitFor(page, (s) => !s.paused && s.gameSeconds > stillTurned.gameSeconds + 0.5, 10000,
      'the game running again upright');
    check(!upright.paused && !(await page.isVisible('#turn')), 'turned upright, the game runs on');

    // --- The second visit costs only revalidations ---------------------------------------------------
    await sleep(500);
    const secondFrom = web.sent();
    await page.reload();
    const page2 = await started(page);
    check(page2.state === 'playing', 'the second visit starts the game', page2.failure ?? '');
    const savedScale = Number(await page.evaluate(() => localStorage.getItem('wintercamp.render-scale')));
    const startScale = (await status(page)).renderScale;
    check(!savedScale || Math.abs(startScale - savedScale) < 0.01, 'a new start draws at the render scale the last one settled on',
      `${startScale} at the start, ${savedScale || 'none'} kept`);
    await sleep(2000);  // the service worker asks whether a new build is out
    const secondVisit = web.sent() - secondFrom;
    console.log(`measure: second visit transfers ${kb(secondVisit)} (goal 50 KB), first frame ${page2.firstFrameMs} ms`);
    check(secondVisit <= 50 * 1024, 'the second visit transfers at most 50 KB', kb(secondVisit));

    // --- Progress survives a reload, also without network -------------------------------------------
    // The game's own bot plays on a save of its own (its logic per frame is measured meanwhile) until
    // the backpack holds wood, which the game saves at once; the player's save stays as it was.
    await page.goto(`${url}?autoplay`);
    await started(page);
    // The player's page flushed its save as it went away.
    const playerSave = await page.evaluate(() => window.localStorage.getItem('wintercamp.save'));
    await status(page);
    await sleep(8000);
    const sample = await status(page);
    console.log(`measure: logic ${sample.logicMs} ms per frame in wasm while the bot plays ` +
      `(${sample.timedFrames} frames, ${(sample.gameSeconds / sample.frames * 1000).toFixed(1)} ms of game time per frame)`);
    const played = await waitFor(page, (s) => s.carried > 0 && !s.savePending, 180000, 'wood in the backpack');
    const saves = await page.evaluate(() => [localStorage.getItem('wintercamp.demo-save'), localStorage.getItem('wintercamp.save')]);
    check(saves[0] !== null && JSON.parse(saves[0]).strings['HWL_Backpack_V1'] !== undefined,
      "the backpack's record is in the browser's storage");
    check(playerSave !== null && saves[1] === playerSave, "the bot leaves the player's save alone");
    await web.stop();
    await context.setOffline(true);
    await page.reload();
    const offline = await started(page);
    check(offline.state === 'playing', 'without network a reload starts the game', offline.failure ?? '');
    const again = await waitFor(page, (s) => s.frames >= 3, 60000, 'frames after the reload');
    check(again.frames < played.frames, 'the reload started a new session', `${played.frames} frames before, ${again.frames} after`);
    check(again.carried >= played.carried, 'the carried wood is still there after an offline reload',
      `${played.carried} before, ${again.carried} after`);
    await context.setOffline(false);
    web = await startServer(site, web.port);

    // --- The game's logic alone, as a native headless run measures it ---------------------------------
    await page.goto(`${url}?benchmark=900`);
    await started(page);
    const bench = await page.evaluate(() => window.wintercamp.benchmark);
    check(bench !== undefined, 'the headless benchmark runs in the page');
    if (bench) console.log(`measure: game logic ${(bench.milliseconds / bench.frames).toFixed(3)} ms per 1/30 s frame ` +
      `in wasm (${bench.frames} frames of the bot, headless)`);
    await context.close();
  } finally {
    await web.stop();
  }
}

// Every screen fits from the smallest phone to a tablet.
async function screens(browser) {
  const web = await startServer(site);
  try {
    for (const viewport of [{ width: 360, height: 640 }, { width: 820, height: 1180 }]) await screensFit(browser, web.url, viewport);
  } finally {
    await web.stop();
  }
}

// A new build is picked up; a bad level.json is reported on the page.
async function builds(browser) {
  await newBuildIsPickedUp(browser);
  // --- A level.json with a bad entry shows the loader's message -------------------------------------
  const badSite = siteWithBadLevel();
  const bad = await startServer(badSite);
  try {
    // A Korean browser, so the page's own words are the Korean ones of the text table.
    const badContext = await newContext(browser, { ...PHONE, locale: 'ko-KR' });
    const badPage = await badContext.newPage();
    await badPage.goto(bad.url);
    const outcome = await started(badPage);
    const shownText = await badPage.textContent('#failure');
    check(outcome.state === 'failed' && outcome.failure === 'level.json: camp.campfire: expected 3 numbers' &&
          (await badPage.isVisible('#failure')) && shownText.includes(outcome.failure),
      'a bad entry in level.json shows its message on the page', `"${shownText}"`);
    check(outcome.language === 'ko' && shownText.startsWith('게임을 시작할 수 없습니다: '),
      'a Korean browser gets the page in Korean', `${outcome.language}: "${shownText}"`);
    await badContext.close();
  } finally {
    await bad.stop();
    rmSync(badSite, { recursive: true, force: true });
  }
}

const PARTS = { phone, screens, builds };
const wanted = process.argv[3] ?? 'all';
if (wanted !== 'all' && !PARTS[wanted]) {
  console.error(`usage: node Tests/Web/browser_test.mjs [SITE_FOLDER] [${Object.keys(PARTS).join('|')}|all]`);
  process.exit(2);
}
const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args });
mkdirSync(shots, { recursive: true });
try {
  for (const [name, part] of Object.entries(PARTS)) if (wanted === 'all' || wanted === name) await part(browser);
  check(problems.length === 0, 'no console errors', problems.slice(0, 3).join(' | '));
} catch (error) {
  check(false, 'the browser run', error.message);
} finally {
  await browser.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
