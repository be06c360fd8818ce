// The page's server: GET and HEAD of the files inside its folder only, links resolved; validators
// that let a browser revalidate for a few bytes; the build's brotli and gzip copies for browsers that
// take them.
//   node Tests/Web/server_test.mjs
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { brotliCompressSync, brotliDecompressSync, gzipSync } from 'node:zlib';
import { serveFolder } from '../../scripts/web-server.mjs';

let folder;
let outside;
let server;
let port;

// One raw request (no path normalisation on the way), answered with status, headers and body.
function ask(method, target, headers = {}) {
  return new Promise((resolve, reject) => {
    const r = request({ host: '127.0.0.1', port, method, path: target, headers }, (response) => {
      const parts = [];
      response.on('data', (d) => parts.push(d));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(parts) }));
    });
    r.on('error', reject);
    r.end();
  });
}

before(async () => {
  const base = mkdtempSync(path.join(tmpdir(), 'wintercamp-server-'));
  folder = path.join(base, 'site');
  outside = path.join(base, 'secret.txt');
  mkdirSync(path.join(folder, 'sub'), { recursive: true });
  writeFileSync(outside, 'outside the folder');
  const program = Buffer.from('console.log("the game");\n'.repeat(200));
  writeFileSync(path.join(folder, 'index.html'), '<!doctype html><title>page</title>');
  writeFileSync(path.join(folder, 'wintercamp.js'), program);
  writeFileSync(path.join(folder, 'wintercamp.js.br'), brotliCompressSync(program));
  writeFileSync(path.join(folder, 'wintercamp.js.gz'), gzipSync(program));
  writeFileSync(path.join(folder, 'sub', 'index.html'), 'sub page');
  symlinkSync(outside, path.join(folder, 'link.txt'));
  server = await serveFolder(folder);
  port = server.address().port;
});

after(() => {
  server.close();
  rmSync(path.dirname(folder), { recursive: true, force: true });
});

test('files come with validators, and an unchanged one costs a 304 without a body', async () => {
  const first = await ask('GET', '/wintercamp.js');
  assert.equal(first.status, 200);
  assert.match(first.headers['content-type'], /javascript/);
  assert.ok(first.headers.etag);
  assert.ok(first.headers['last-modified']);
  assert.equal(first.headers['cache-control'], 'no-cache');
  const again = await ask('GET', '/wintercamp.js', { 'If-None-Match': first.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  const head = await ask('HEAD', '/');
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0);
});

test("the build's compressed copies go to browsers that take them", async () => {
  const plain = await ask('GET', '/wintercamp.js');
  for (const [accept, encoding, decode] of [['br, gzip', 'br', brotliDecompressSync], ['gzip', 'gzip', null]]) {
    const r = await ask('GET', '/wintercamp.js', { 'Accept-Encoding': accept });
    assert.equal(r.headers['content-encoding'], encoding, accept);
    assert.match(r.headers.vary, /Accept-Encoding/);
    assert.ok(r.body.length < plain.body.length / 4, accept);
    if (decode) assert.deepEqual(decode(r.body), plain.body);
  }
  assert.equal(plain.headers['content-encoding'], undefined);
});

test('only reading, and only what lies inside the folder', async () => {
  const cases = [
    ['POST', '/wintercamp.js', 405],
    ['PUT', '/new.txt', 405],
    ['DELETE', '/index.html', 405],
    ['GET', '/../secret.txt', 404],
    ['GET', '/%2e%2e/secret.txt', 404],
    ['GET', '/sub/../../secret.txt', 404],
    ['GET', '/link.txt', 404],
    ['GET', '/missing.js', 404],
    ['GET', '/sub/', 200],
    ['GET', '/', 200],
  ];
  for (const [method, target, expected] of cases) {
    const r = await ask(method, target);
    assert.equal(r.status, expected, `${method} ${target}`);
    assert.ok(!r.body.toString().includes('outside the folder'), `${method} ${target}`);
  }
});
