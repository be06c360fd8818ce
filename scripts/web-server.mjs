// Serves one folder read-only over HTTP: GET and HEAD of the files inside it, nothing else.
//   node scripts/web-server.mjs FOLDER [--port N] [--host ADDRESS]
// Prints the addresses to open (every network address when listening on all of them). Also
// imported by the browser test, which serves the build on a free port of the loopback address.
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import { networkInterfaces } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

// Starts serving `folder`; resolves to the listening server.
export async function serveFolder(folder, { port = 0, host = '127.0.0.1' } = {}) {
  const root = await fs.realpath(folder);
  const server = createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let file;
    try {
      const url = new URL(request.url, 'http://host');
      const wanted = path.join(root, decodeURIComponent(url.pathname));
      file = await fs.realpath(wanted.endsWith(path.sep) ? path.join(wanted, 'index.html') : wanted);
      if ((await fs.stat(file)).isDirectory()) file = await fs.realpath(path.join(file, 'index.html'));
    } catch {
      file = null;
    }
    // Nothing outside the folder, links included.
    if (!file || (file !== root && !file.startsWith(root + path.sep))) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const stat = await fs.stat(file).catch(() => null);
    if (!stat || !stat.isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
      'Content-Length': stat.size,
      // A rebuilt game is picked up at the next reload.
      'Cache-Control': 'no-cache',
    });
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    createReadStream(file).pipe(response);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });
  return server;
}

function addresses(host, port) {
  if (host !== '0.0.0.0' && host !== '::') return [`http://${host}:${port}/`];
  const found = [`http://localhost:${port}/`];
  for (const list of Object.values(networkInterfaces()))
    for (const a of list ?? [])
      if (a.family === 'IPv4' && !a.internal) found.push(`http://${a.address}:${port}/`);
  return found;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const folder = args[0];
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && args[i + 1] ? args[i + 1] : fallback;
  };
  if (!folder) {
    console.error('usage: node scripts/web-server.mjs FOLDER [--port N] [--host ADDRESS]');
    process.exit(2);
  }
  const host = option('--host', '0.0.0.0');
  const port = Number(option('--port', '8080'));
  serveFolder(folder, { port, host })
    .then((server) => {
      const { port: bound } = server.address();
      console.log(`web: serving ${folder} read-only; open one of these (Ctrl+C stops):`);
      for (const a of addresses(host, bound)) console.log(`  ${a}`);
    })
    .catch((error) => {
      console.error(`web: cannot serve on ${host}:${port}: ${error.message}`);
      process.exit(1);
    });
}
