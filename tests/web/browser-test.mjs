// The browser test: a new player's first minutes in headless chromium, with real clicks and keys
// on the canvas. The consent is accepted, the menu's consent and name prompt answered, the page
// reloaded (the answers must still be stored), then the bot plays Level01 for 30 s of game time.
// Every step's picture must show something, and no console error may appear anywhere.
//   node tests/web/browser-test.mjs [--web-dir build/web] [--out build/web-test]
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';

import { ChangedShare, DecodePng, PictureStats } from './lib/png.mjs';
import { StoredPreferences } from './lib/prefs.mjs';
import { WidgetCentre } from './lib/layout.mjs';
import {
  kRepository, CanvasBox, LaunchBrowser, OpenPage, PlayFor, StartServer, StoredFiles, WaitFirstFrame, WaitFrames,
} from './lib/session.mjs';

const { values: options } = parseArgs({
  options: {
    'web-dir': { type: 'string', default: path.join(kRepository, 'build/web') },
    out: { type: 'string', default: path.join(kRepository, 'build/web-test') },
  },
});

// A picture with fewer colours than this, or one colour over more than this share of it, is blank.
// The menu's own consent and name panels are a flat backdrop with text: one colour on 93 %.
const kFewestColours = 64;
const kLargestCommonShare = 0.97;
const kPlayerName = 'Rook';
const kLevelSeconds = 30;
const scene = (name) => path.join(kRepository, 'content/scenes', `${name}.json`);

const results = { passed: 0, failed: 0 };
function Check(name, ok, detail = '') {
  results[ok ? 'passed' : 'failed']++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? `: ${detail}` : ''}`);
  return ok;
}

async function Screenshot(page, name) {
  const file = path.join(options.out, `${name}.png`);
  await page.screenshot({ path: file });
  const picture = DecodePng(readFileSync(file));
  const stats = PictureStats(picture);
  const shown = stats.distinctColours >= kFewestColours && stats.commonestShare <= kLargestCommonShare;
  Check(`${name}.png shows a picture`, shown,
        `${stats.distinctColours} colours, the commonest on ${(stats.commonestShare * 100).toFixed(0)} %`);
  return picture;
}

async function ClickWidget(page, sceneName, widget) {
  const at = WidgetCentre(scene(sceneName), widget, await CanvasBox(page));
  await page.mouse.click(at.x, at.y);
  console.log(`     clicked ${sceneName} ${widget} at ${Math.round(at.x)},${Math.round(at.y)}`);
}

// What the consent scene looked like, to tell whether a later start asks again.
let consentPicture = null;

async function FirstRun(page) {
  await WaitFirstFrame(page);
  await WaitFrames(page, 30);
  consentPicture = await Screenshot(page, '1-consent');
  await ClickWidget(page, 'Consent', 'Canvas/AcceptButton');
  // The splash holds for 1.5 s of game time, then the menu loads in the background.
  await PlayFor(page, 3, 120000);
  await Screenshot(page, '2-menu-consent');
  await ClickWidget(page, 'MainMenu', 'Canvas/PrivacyPanel/AgreeButton');
  await PlayFor(page, 0.6, 60000);
  await Screenshot(page, '3-name-prompt');
  await ClickWidget(page, 'MainMenu', 'Canvas/UserProfilePannel/NameField');
  await WaitFrames(page, 2);
  await page.keyboard.type(kPlayerName, { delay: 50 });
  await WaitFrames(page, 2);
  await ClickWidget(page, 'MainMenu', 'Canvas/UserProfilePannel/ConfirmButton');
  await PlayFor(page, 1, 60000);
  await Screenshot(page, '4-menu');
}

async function AfterReload(page) {
  await page.reload({ waitUntil: 'load' });
  await WaitFirstFrame(page);
  await PlayFor(page, 3, 120000);
  const reloaded = await Screenshot(page, '5-menu-after-reload');
  if (consentPicture) {
    const changed = ChangedShare(consentPicture, reloaded);
    Check('after the reload the consent is not asked again', changed > 0.05,
          `${(changed * 100).toFixed(1)} % of the pixels differ from the consent scene's`);
  }
  const stored = StoredPreferences(await StoredFiles(page));
  if (!Check('the store is kept in IndexedDB', stored !== null, stored ? '' : 'no database under /data')) return;
  const expected = { acceptPrivacy: '1', Privacy: '1', USERNAME: kPlayerName };
  for (const [key, value] of Object.entries(expected)) {
    Check(`after the reload ${key} is ${value}`, String(stored[key]) === value, `stored: ${stored[key]}`);
  }
}

async function Level(page) {
  await WaitFirstFrame(page);
  const run = await PlayFor(page, kLevelSeconds, 20 * 60000);
  const ended = run.exit !== undefined;
  Check(`the bot played Level01 for ${kLevelSeconds} s`, !ended || run.exit === 0,
        `${run.seconds.toFixed(1)} s of game time${ended ? `, then the run ended with ${run.exit}` : ''}`);
  await Screenshot(page, '6-level01');
}

async function Main() {
  rmSync(options.out, { recursive: true, force: true });
  mkdirSync(options.out, { recursive: true });
  const server = await StartServer(options['web-dir']);
  let session = null;
  const log = [];
  const errors = [];
  // The level has a page of its own in the same browser profile, whose IndexedDB it shares, so
  // that a failed first run leaves it a page in a known state.
  const pages = [
    ['', [['the first run', FirstRun], ['the reload', AfterReload]]],
    ['?scene=Level01&autoplay', [['Level01', Level]]],
  ];
  try {
    session = await LaunchBrowser();
    for (const [query, steps] of pages) {
      const opened = await OpenPage(session.browser, `${server.address}${query}`, log);
      try {
        if (query === '') Check('the page is cross-origin isolated', await opened.page.evaluate(() => crossOriginIsolated));
        for (const [name, step] of steps) {
          try {
            await step(opened.page);
          } catch (error) {
            Check(name, false, error.message);
          }
        }
      } finally {
        errors.push(...opened.errors);
        await opened.page.close();
      }
    }
  } finally {
    writeFileSync(path.join(options.out, 'console.log'), log.join('\n') + '\n');
    await session?.close();
    await server.stop();
  }
  Check('no console error', errors.length === 0, errors.slice(0, 5).join(' | '));
  console.log(`pictures and the console in ${options.out}`);
  console.log(`${results.passed} passed, ${results.failed} failed`);
  process.exitCode = results.failed ? 1 : 0;
}

await Main();
