// One browser session against the browser build: our own server on a free port, Debian's chromium
// headless on its software WebGL2, and a page whose console and frames are watched.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, existsSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

export const kRepository = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../..');
export const kViewport = { width: 1280, height: 720 };
const kChromium = process.env.REDOUBT_CHROMIUM || '/usr/bin/chromium';

// puppeteer-core lives in the build tree (tests/web/setup-driver puts it there), not beside us.
function Puppeteer() {
  const driver = process.env.REDOUBT_WEB_DRIVER || path.join(kRepository, 'build/web-driver');
  try {
    return createRequire(path.join(driver, 'package.json'))('puppeteer-core');
  } catch (error) {
    throw new Error(`no puppeteer-core in ${driver} (tests/web/setup-driver installs it): ${error.code}`);
  }
}

async function WaitFor(test, what, timeoutMs, stepMs = 100) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${timeoutMs / 1000} s waiting for ${what}`);
    await sleep(stepMs);
  }
}

export async function StartServer(folder) {
  const scratch = mkdtempSync(path.join(tmpdir(), 'redoubt-web-server-'));
  const addressFile = path.join(scratch, 'address');
  const server = spawn('python3', [path.join(kRepository, 'scripts/web-server.py'), folder, '--quiet',
                                   '--address-file', addressFile, '--exit-with-parent'], { stdio: ['ignore', 'ignore', 'inherit'] });
  let exited = null;
  server.on('exit', (code) => { exited = code; });
  const address = await WaitFor(() => {
    if (exited !== null) throw new Error(`the web server exited with ${exited}`);
    return existsSync(addressFile) && readFileSync(addressFile, 'utf8').trim();
  }, 'the web server', 10000);
  return {
    address,
    async stop() {
      server.kill('SIGTERM');
      rmSync(scratch, { recursive: true, force: true });
    },
  };
}

export async function LaunchBrowser(extraArgs = []) {
  const profile = mkdtempSync(path.join(tmpdir(), 'redoubt-web-profile-'));
  const browser = await Puppeteer().launch({
    executablePath: kChromium,
    headless: true,
    userDataDir: profile,
    defaultViewport: kViewport,
    // A page whose main thread is stuck fails its step in two minutes rather than the default three.
    protocolTimeout: 120000,
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           // Root cannot use chromium's sandbox; the page is our own build on 127.0.0.1.
           '--no-sandbox', '--autoplay-policy=no-user-gesture-required',
           `--window-size=${kViewport.width},${kViewport.height}`, ...extraArgs],
  });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Counts the game's frames as the page sees them: each rAF in which window.redoubtFrames moved is a
// drawn frame, its delta the time since the last one. Game time is the sum of the deltas, each cut
// at the engine's longest frame (a third of a second), as the world steps it.
function InstallFrameClock() {
  const clock = { deltas: [], gameSeconds: 0, last: null, lastFrames: 0 };
  window.redoubtClock = clock;
  const tick = (now) => {
    const frames = window.redoubtFrames || 0;
    if (frames !== clock.lastFrames) {
      if (clock.last !== null) {
        const delta = now - clock.last;
        clock.deltas.push(delta);
        clock.gameSeconds += Math.min(delta / 1000, 1 / 3);
      }
      clock.last = now;
      clock.lastFrames = frames;
    }
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

export async function OpenPage(browser, address, log) {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (message) => {
    // The browser asks for an icon the page never names; its absence is no fault of the game.
    if ((message.location()?.url || '').endsWith('/favicon.ico')) return;
    const line = `${message.type()}: ${message.text()}`;
    log.push(line);
    if (message.type() === 'error') errors.push(line);
  });
  page.on('pageerror', (error) => {
    log.push(`pageerror: ${error.message}`);
    errors.push(`pageerror: ${error.message}`);
  });
  page.on('requestfailed', (request) => errors.push(`request failed: ${request.url()}`));
  await page.evaluateOnNewDocument(InstallFrameClock);
  const started = Date.now();
  await page.goto(address, { waitUntil: 'load', timeout: 120000 });
  return { page, errors, started };
}

export async function Frames(page) {
  return page.evaluate(() => window.redoubtFrames || 0);
}

// Waits until the game has drawn `count` more frames than it had.
export async function WaitFrames(page, count, timeoutMs = 120000) {
  const from = await Frames(page);
  await WaitFor(async () => (await Frames(page)) >= from + count, `${count} frames`, timeoutMs);
}

export async function WaitFirstFrame(page, timeoutMs = 60000) {
  return WaitFor(() => page.evaluate(() => window.redoubtFirstFrameMs), 'the first frame', timeoutMs);
}

export async function GameSeconds(page) {
  return page.evaluate(() => window.redoubtClock.gameSeconds);
}

// Waits for `seconds` more of game time; returns early with the exit code if the game's run ends.
export async function PlayFor(page, seconds, timeoutMs) {
  const from = await GameSeconds(page);
  return WaitFor(async () => {
    const state = await page.evaluate(() => ({ exit: window.redoubtExit, time: window.redoubtClock.gameSeconds }));
    if (state.exit !== undefined) return { exit: state.exit, seconds: state.time - from };
    return state.time - from >= seconds && { exit: undefined, seconds: state.time - from };
  }, `${seconds} s of game time`, timeoutMs, 250);
}

export async function FrameDeltas(page) {
  return page.evaluate(() => window.redoubtClock.deltas.slice());
}

export async function CanvasBox(page) {
  return page.evaluate(() => {
    const box = document.querySelector('canvas').getBoundingClientRect();
    return { x: box.x, y: box.y, width: box.width, height: box.height };
  });
}

// The files IDBFS keeps of the mount `mount`, read straight from IndexedDB: what survives a reload.
export async function StoredFiles(page, mount = '/data') {
  const files = await page.evaluate((name) => new Promise((resolve, reject) => {
    const opening = indexedDB.open(name);
    opening.onerror = () => reject(new Error(`IndexedDB ${name}: ${opening.error}`));
    opening.onsuccess = () => {
      const db = opening.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve({});
      const found = {};
      const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) return resolve(found);
        if (at.value.contents) found[at.key] = Array.from(at.value.contents);
        at.continue();
      };
      cursor.onerror = () => reject(new Error(`IndexedDB ${name}: ${cursor.error}`));
    };
  }), mount);
  return Object.fromEntries(Object.entries(files).map(([key, bytes]) => [key, Buffer.from(bytes)]));
}
