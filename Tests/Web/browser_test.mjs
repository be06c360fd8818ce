// The browser build played in a real browser: Debian's chromium, headless, as a phone (390 x 844
// CSS pixels at device scale 2, touch). The page must load without console errors and draw its
// first frame (the HUD's level badge over snow); a touch drag must walk the player and move the
// camera's view; a hidden tab must pause the game and keep its progress; and what the game saved
// must be there again after a reload. Prints the measured figures as "measure:" lines.
//   node Tests/Web/browser_test.mjs [SITE_FOLDER]      (default build/web)
// Exits 77 (skipped) when the folder holds no web build.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveFolder } from '../../scripts/web-server.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(process.argv[2] ?? path.join(root, 'build/web'));
const shots = path.join(root, 'build/web-test');
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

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

// Shares of a screenshot's pixels: snow, and the level badge's orange in the top-left corner.
async function lookAt(page, png) {
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const { data, width, height } = g.getImageData(0, 0, image.width, image.height);
    let snow = 0;
    let badge = 0;
    let badgeArea = 0;
    for (let y = 0; y < height; ++y)
      for (let x = 0; x < width; ++x) {
        const i = (y * width + x) * 4;
        const [r, gr, b] = [data[i], data[i + 1], data[i + 2]];
        if (r > 170 && gr > 190 && b > 210 && b >= r) ++snow;
        if (x < width * 0.25 && y < height * 0.12) {
          ++badgeArea;
          if (r > 220 && gr > 100 && gr < 180 && b < 100) ++badge;
        }
      }
    return { snow: snow / (width * height), badge: badge / badgeArea, width, height, pixels: data };
  }, png.toString('base64'));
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

const server = await serveFolder(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
  // Software WebGL 2, as on a machine without a GPU.
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args });
mkdirSync(shots, { recursive: true });
try {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(m.text());
  });
  page.on('pageerror', (e) => problems.push(String(e)));

  // --- The page loads and draws its first frame ---------------------------------------------------
  await page.goto(url);
  await page.waitForFunction(() => window.wintercamp.state !== 'loading', null, { timeout: 120000 });
  const page1 = await page.evaluate(() => window.wintercamp);
  check(page1.state === 'playing', 'the game starts', page1.failure ?? '');
  console.log(`measure: load to first frame ${page1.firstFrameMs} ms`);
  await waitFor(page, (s) => s.frames >= 10, 60000, 'ten frames');
  const size = await page.evaluate(() => [canvas.width, canvas.height, innerWidth, innerHeight]);
  check(size[0] === 780 && size[1] === 1688, 'the canvas fills the portrait screen at the device scale', size.join(' x '));
  const firstShot = await page.screenshot({ path: path.join(shots, 'first-frame.png') });
  const first = await lookAt(page, firstShot);
  check(first.snow > 0.3, 'the first frame shows snow', `${(first.snow * 100).toFixed(0)} % snow`);
  check(first.badge > 0.05, "the first frame shows the HUD's level badge", `${(first.badge * 100).toFixed(1)} % of the corner`);

  // --- Frames per second at the phone's size -------------------------------------------------------
  await status(page);
  const before = await status(page);
  await sleep(5000);
  const after = await status(page);
  console.log(`measure: ${((after.frames - before.frames) / 5).toFixed(1)} frames per second at 780 x 1688 ` +
    `(logic ${after.logicMs} ms, drawing ${after.renderMs} ms per frame)`);

  // --- A touch drag walks the player and the camera follows ------------------------------------------
  const cdp = await context.newCDPSession(page);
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

  // --- A hidden tab pauses the game and keeps its progress ------------------------------------------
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

  // --- Progress survives a reload -----------------------------------------------------------------
  // The game's own bot plays on a save of its own (its logic per frame is measured meanwhile) until
  // the backpack holds wood, which the game saves at once; the player's save stays as it was.
  const playerSave = await page.evaluate(() => window.localStorage.getItem('wintercamp.save'));
  await page.goto(`${url}?autoplay`);
  await page.waitForFunction(() => window.wintercamp.state !== 'loading', null, { timeout: 120000 });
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
  await page.reload();
  await page.waitForFunction(() => window.wintercamp.state !== 'loading', null, { timeout: 120000 });
  const again = await waitFor(page, (s) => s.frames >= 3, 60000, 'frames after the reload');
  check(again.frames < played.frames, 'the reload started a new session', `${played.frames} frames before, ${again.frames} after`);
  check(again.carried >= played.carried, 'the carried wood is still there after a reload',
    `${played.carried} before, ${again.carried} after`);

  // --- The game's logic alone, as a native headless run measures it ---------------------------------
  await page.goto(`${url}?benchmark=900`);
  await page.waitForFunction(() => window.wintercamp.state !== 'loading', null, { timeout: 120000 });
  const bench = await page.evaluate(() => window.wintercamp.benchmark);
  check(bench !== undefined, 'the headless benchmark runs in the page');
  if (bench) console.log(`measure: game logic ${(bench.milliseconds / bench.frames).toFixed(3)} ms per 1/30 s frame ` +
    `in wasm (${bench.frames} frames of the bot, headless)`);

  check(problems.length === 0, 'no console errors', problems.slice(0, 3).join(' | '));
  await context.close();
} catch (error) {
  check(false, 'the browser run', error.message);
} finally {
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
