// The browser benchmarks, read in headless chromium on SwiftShader at 1280x720:
//   load      from the page's navigation to the first frame the game drew (a fresh profile each
//             time, so the store is new and the consent scene is the first), median of --loads runs
//   frame     a level's frame time while the bot plays it: the mean, median and 90th percentile of
//             the page's deltas between drawn frames at the display's 60 Hz, over --frames frames
//             after --warm-up seconds
//   download  index.html + script + wasm + data (+ worker) as the server sends them, gzip-compressed
// The level's picture at the start of the sample is saved as --out/<level>.png.
//   node bench/web/web-bench.mjs [--web-dir build/web] [--level Level41] [--loads 3] [--frames 300]
//                                [--warm-up 5] [--out build/web-bench]
import http from 'node:http';
import { existsSync, mkdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { parseArgs } from 'node:util';

import {
  kRepository, FrameDeltas, LaunchBrowser, OpenPage, PlayFor, StartServer, WaitFirstFrame,
} from '../../tests/web/lib/session.mjs';

const { values: options } = parseArgs({
  options: {
    'web-dir': { type: 'string', default: path.join(kRepository, 'build/web') },
    level: { type: 'string', default: 'Level41' },
    loads: { type: 'string', default: '3' },
    frames: { type: 'string', default: '300' },
    'warm-up': { type: 'string', default: '5' },
    out: { type: 'string', default: path.join(kRepository, 'build/web-bench') },
  },
});
const kShipped = ['index.html', 'redoubt.js', 'redoubt.wasm', 'redoubt.data', 'redoubt.worker.js'];

function Percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))];
}

function SentBytes(address, file) {
  return new Promise((resolve, reject) => {
    http.get(new URL(file, address), { headers: { 'Accept-Encoding': 'gzip' } }, (answer) => {
      let bytes = 0;
      answer.on('data', (chunk) => { bytes += chunk.length; });
      answer.on('end', () => (answer.statusCode === 200 ? resolve(bytes) : reject(new Error(`${file}: ${answer.statusCode}`))));
    }).on('error', reject);
  });
}

async function LoadToFirstFrame(address) {
  const session = await LaunchBrowser();
  try {
    const { page } = await OpenPage(session.browser, address, []);
    // performance.now() counts from the navigation's start.
    return await WaitFirstFrame(page);
  } finally {
    await session.close();
  }
}

async function LevelFrames(address) {
  const session = await LaunchBrowser();
  try {
    const { page } = await OpenPage(session.browser, `${address}?scene=${options.level}&autoplay`, []);
    await WaitFirstFrame(page);
    await PlayFor(page, Number(options['warm-up']), 10 * 60000);
    await page.screenshot({ path: path.join(options.out, `${options.level}.png`) });
    const before = (await FrameDeltas(page)).length;
    // A mission the bot ends early ends the run: the frames it drew until then are the sample.
    const wanted = before + Number(options.frames);
    const end = Date.now() + 20 * 60000;
    while (Date.now() < end) {
      const state = await page.evaluate(() => ({ drawn: window.redoubtClock.deltas.length, exit: window.redoubtExit }));
      if (state.drawn >= wanted || state.exit !== undefined) break;
      await sleep(250);
    }
    return (await FrameDeltas(page)).slice(before, wanted);
  } finally {
    await session.close();
  }
}

async function Main() {
  mkdirSync(options.out, { recursive: true });
  const server = await StartServer(options['web-dir']);
  const rows = [];
  try {
    const loads = [];
    for (let i = 0; i < Number(options.loads); i++) loads.push(await LoadToFirstFrame(server.address));
    rows.push(['load to first frame', `${(Percentile(loads, 0.5) / 1000).toFixed(2)} s`,
               `median of ${loads.length}: ${loads.map((ms) => (ms / 1000).toFixed(2)).join(', ')} s`, '≤ 3 s']);

    const deltas = await LevelFrames(server.address);
    // WebGL runs in chromium's GPU process behind a queue, so one frame's delta can be its queueing
    // alone: the mean (the sample's time over its frames) is the rate the frames keep. Frames are
    // held to the display's 60 Hz, as a player's are; without that the queue grows by a hundred
    // frames and then stalls for seconds while SwiftShader draws them.
    const mean = deltas.reduce((sum, delta) => sum + delta, 0) / deltas.length;
    rows.push([`${options.level} frame time`, `${mean.toFixed(1)} ms`,
               `mean of ${deltas.length} frames (at least 16.7 ms at 60 Hz); median ${Percentile(deltas, 0.5).toFixed(1)} ms, p90 ${Percentile(deltas, 0.9).toFixed(1)} ms, longest ${Math.max(...deltas).toFixed(0)} ms`,
               '']);

    let sent = 0, raw = 0;
    const parts = [];
    for (const file of kShipped) {
      const local = path.join(options['web-dir'], file);
      if (!existsSync(local)) continue;
      const bytes = await SentBytes(server.address, file);
      sent += bytes;
      raw += statSync(local).size;
      parts.push(`${file} ${(bytes / 1e6).toFixed(2)}`);
    }
    rows.push(['download (gzip)', `${(sent / 1e6).toFixed(2)} MB`,
               `${(raw / 1e6).toFixed(2)} MB unpacked; ${parts.join(', ')} MB`, '≤ 20 MB']);
  } finally {
    await server.stop();
  }
  const widths = [0, 1, 2, 3].map((i) => Math.max(...rows.map((row) => row[i].length), ['what', 'figure', 'how', 'goal'][i].length));
  const line = (cells) => `| ${cells.map((cell, i) => cell.padEnd(widths[i])).join(' | ')} |`;
  console.log(line(['what', 'figure', 'how', 'goal']));
  console.log(line(widths.map((width) => '-'.repeat(width))));
  for (const row of rows) console.log(line(row));
}

await Main();
