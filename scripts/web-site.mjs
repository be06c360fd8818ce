// Finishes the browser build's folder after the program is linked: copies the page's files from Web/,
// tells the page the sizes of what it downloads (for its progress bar), gives the service worker the
// list of files to keep offline under a version made of their contents, and writes a brotli (.br)
// and a gzip (.gz) copy beside every file worth compressing.
// The page's texts come from the game's text table (the "page." entries of DATA_FOLDER/texts.json).
//   node scripts/web-site.mjs SITE_FOLDER PAGE_FOLDER [DATA_FOLDER]   (default: PAGE_FOLDER/../Data)
// A file is written only when its contents change, so its validators stay the same across builds
// that change nothing.
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [site, page, dataArg] = process.argv.slice(2);
if (!site || !page) {
  console.error('usage: node scripts/web-site.mjs SITE_FOLDER PAGE_FOLDER [DATA_FOLDER]');
  process.exit(2);
}
const data = dataArg ?? path.join(page, '..', 'Data');

// What the page downloads before the game starts, in the order it asks for them.
const PROGRAM = ['wintercamp.js', 'wintercamp.wasm', 'wintercamp.data'];
const COMPRESSED = ['.br', '.gz'];
// Smaller files gain nothing from a compressed copy.
const MIN_COMPRESS = 1024;

function writeIfChanged(file, contents) {
  const data = Buffer.isBuffer(contents) ? contents : Buffer.from(contents);
  if (existsSync(file) && readFileSync(file).equals(data)) return;
  writeFileSync(file, data);
}

for (const name of PROGRAM)
  if (!existsSync(path.join(site, name))) {
    console.error(`web-site: ${name} is missing in ${site}`);
    process.exit(1);
  }

const pageFiles = readdirSync(page).filter((name) => statSync(path.join(page, name)).isFile());
const templates = new Map(pageFiles.map((name) => [name, readFileSync(path.join(page, name), 'utf8')]));
const sizes = Object.fromEntries(PROGRAM.map((name) => [name, statSync(path.join(site, name)).size]));

// The page's texts per language: the table's "page." entries, without the prefix. Both languages must
// have every one.
function pageTexts() {
  const table = JSON.parse(readFileSync(path.join(data, 'texts.json'), 'utf8'));
  const texts = {};
  for (const code of ['ko', 'en'])
    texts[code] = Object.fromEntries(Object.entries(table[code] ?? {})
      .filter(([key]) => key.startsWith('page.')).map(([key, text]) => [key.slice(5), text]));
  for (const [code, other] of [['ko', 'en'], ['en', 'ko']])
    for (const key of Object.keys(texts[code]))
      if (typeof texts[other][key] !== 'string') {
        console.error(`web-site: texts.json: ${other}.page.${key}: missing`);
        process.exit(1);
      }
  return texts;
}

// The page, with the sizes it shows progress against and its texts.
const indexHtml = templates.get('index.html').replace('/*@SITE@*/null', JSON.stringify({ sizes }))
  .replace('/*@TEXTS@*/null', JSON.stringify(pageTexts()));
writeIfChanged(path.join(site, 'index.html'), indexHtml);
for (const [name, text] of templates)
  if (name !== 'index.html' && name !== 'sw.js') writeIfChanged(path.join(site, name), text);

// The service worker keeps every file of the site; its version changes with any of their contents,
// which is what makes the browser install the new build.
const offline = [...pageFiles.filter((name) => name !== 'sw.js'), ...PROGRAM].sort();
const version = createHash('sha256');
for (const name of offline) version.update(name).update(readFileSync(path.join(site, name)));
const worker = templates
  .get('sw.js')
  .replace('/*@VERSION@*/""', JSON.stringify(version.digest('hex').slice(0, 16)))
  .replace('/*@FILES@*/[]', JSON.stringify(offline));
writeIfChanged(path.join(site, 'sw.js'), worker);

// Compressed copies, made again only when their file is newer.
for (const name of readdirSync(site)) {
  const file = path.join(site, name);
  if (COMPRESSED.includes(path.extname(name)) || !statSync(file).isFile()) continue;
  const stat = statSync(file);
  const copies = COMPRESSED.map((ext) => file + ext);
  if (stat.size < MIN_COMPRESS) {
    for (const copy of copies) rmSync(copy, { force: true });
    continue;
  }
  if (copies.every((copy) => existsSync(copy) && statSync(copy).mtimeMs >= stat.mtimeMs)) continue;
  const data = readFileSync(file);
  writeFileSync(copies[0], brotliCompressSync(data, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: data.length },
  }));
  writeFileSync(copies[1], gzipSync(data, { level: 9 }));
}
// Copies whose file is gone.
for (const name of readdirSync(site))
  if (COMPRESSED.includes(path.extname(name)) && !existsSync(path.join(site, name.slice(0, -3))))
    rmSync(path.join(site, name));
