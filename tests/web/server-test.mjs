// The local web server answers as the game's page needs: cross-origin isolation on every answer,
// wasm as application/wasm, the big files gzip-compressed to a browser that asks, whole otherwise.
//   node --test tests/web/server-test.mjs
import assert from 'node:assert/strict';
import http from 'node:http';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { gunzipSync } from 'node:zlib';

import { StartServer } from './lib/session.mjs';

let folder;
let server;
// Repetitive, so that gzip has something to take away.
const kWasm = Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]), Buffer.alloc(4096, 7)]);

function Get(file, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(new URL(file, server.address), { headers }, (answer) => {
      const chunks = [];
      answer.on('data', (chunk) => chunks.push(chunk));
      answer.on('end', () => resolve({ status: answer.statusCode, headers: answer.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), 'redoubt-web-server-test-'));
  writeFileSync(path.join(folder, 'index.html'), '<!doctype html><title>t</title>');
  writeFileSync(path.join(folder, 'redoubt.wasm'), kWasm);
  server = await StartServer(folder);
});

after(async () => {
  await server.stop();
  rmSync(folder, { recursive: true, force: true });
});

test('every answer is cross-origin isolated, a missing file too', async () => {
  for (const file of ['index.html', 'redoubt.wasm', 'missing.js']) {
    const answer = await Get(file);
    assert.equal(answer.headers['cross-origin-opener-policy'], 'same-origin', file);
    assert.equal(answer.headers['cross-origin-embedder-policy'], 'require-corp', file);
  }
  assert.equal((await Get('missing.js')).status, 404);
});

test('wasm is application/wasm, compressed only for a browser that takes gzip', async () => {
  const table = [
    { accept: 'gzip, deflate, br', gzip: true },
    { accept: 'br', gzip: false },
    { accept: undefined, gzip: false },
  ];
  for (const { accept, gzip } of table) {
    const answer = await Get('redoubt.wasm', accept ? { 'Accept-Encoding': accept } : {});
    assert.equal(answer.status, 200);
    assert.equal(answer.headers['content-type'], 'application/wasm');
    assert.equal(answer.headers['content-encoding'], gzip ? 'gzip' : undefined, String(accept));
    assert.equal(Number(answer.headers['content-length']), answer.body.length);
    assert.deepEqual(gzip ? gunzipSync(answer.body) : answer.body, kWasm);
    if (gzip) assert.ok(answer.body.length < kWasm.length / 4);
  }
});

test('a file rebuilt while serving is sent anew, not the compressed copy of the old one', async () => {
  const file = path.join(folder, 'redoubt.js');
  writeFileSync(file, 'var first = 1;\n');
  assert.equal(gunzipSync((await Get('redoubt.js', { 'Accept-Encoding': 'gzip' })).body).toString(), 'var first = 1;\n');
  writeFileSync(file, 'var second = 22;\n');
  assert.equal(gunzipSync((await Get('redoubt.js', { 'Accept-Encoding': 'gzip' })).body).toString(), 'var second = 22;\n');
});
