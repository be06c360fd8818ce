// Serves one folder read-only over HTTP: GET and HEAD of the files inside it, nothing else. Files are
// answered with validators (ETag, Last-Modified) and "no-cache", so a browser keeps them and only
// asks whether they changed; a request that accepts brotli or gzip gets the .br or .gz file the
// build wrote beside the original.
//   node scripts/web-server.mjs FOLDER [--port N] [--host ADDRESS]
// Prints the addresses to open (every network address when listening on all of them). Also
// imported by the browser test, which serves the build on a free port of the loopback address.
import { createServer } from 'node:http';
import { promises as fs } from 'node:fs';
import { networkInterfaces } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import sirv from 'sirv';

const TYPES = {
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.js': 'text/javascript; charset=utf-8',
};

function notFound(response) {
  response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
}

// Whether every file the request could be answered with (the path, its index page and their
// compressed copies) that exists lies inside the folder, links resolved.
async function staysInside(root, pathname) {
  let wanted;
  try {
    wanted = path.join(root, decodeURIComponent(pathname));
  } catch {
    return false;
  }
  const candidates = [wanted, path.join(wanted, 'index.html')];
  for (const name of [...candidates]) candidates.push(`${name}.br`, `${name}.gz`, `${name}.html`);
  for (const name of candidates) {
    const real = await fs.realpath(name).catch(() => null);
    if (real !== null && real !== root && !real.startsWith(root + path.sep)) return false;
  }
  return true;
}

// Starts serving `folder`; resolves to the listening server.
export async function serveFolder(folder, { port = 0, host = '127.0.0.1' } = {}) {
  const root = await fs.realpath(folder);
  // dev: each request looks at the folder as it is now, so a rebuild while serving is picked up.
  const files = sirv(root, {
    dev: true,
    etag: true,
    brotli: true,
    gzip: true,
    setHeaders(response, pathname) {
      const type = TYPES[path.extname(pathname)];
      if (type) response.setHeader('Content-Type', type);
    },
  });
  const server = createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const pathname = new URL(request.url, 'http://host').pathname;
    if (!(await staysInside(root, pathname))) {
      notFound(response);
      return;
    }
    files(request, response, () => notFound(response));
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
