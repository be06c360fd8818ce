// Writes every character the game can draw, once each, for cutting the interface font down to them:
// the characters of the given source and data files (escapes in C++ and JSON texts decoded too),
// the printable ASCII range and the punctuation the interface may put between them.
//   node scripts/web-glyphs.mjs OUTPUT FILE_OR_FOLDER...
import { existsSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const [output, ...inputs] = process.argv.slice(2);
if (!output || inputs.length === 0) {
  console.error('usage: node scripts/web-glyphs.mjs OUTPUT FILE_OR_FOLDER...');
  process.exit(2);
}

const TEXT_FILES = /\.(cpp|h|json|csv|txt|tsv)$/;
const chars = new Set();
const add = (text) => {
  for (const c of text) chars.add(c);
};

for (let code = 0x20; code < 0x7f; ++code) chars.add(String.fromCodePoint(code));
add('…·×÷–—‘’“”•←→↑↓★☆♥✓✕°±№％：！？、。「」『』（）［］〈〉《》～￦');

function readTree(entry) {
  if (statSync(entry).isDirectory()) {
    for (const name of readdirSync(entry).sort()) readTree(path.join(entry, name));
    return;
  }
  if (!TEXT_FILES.test(entry)) return;
  const text = readFileSync(entry, 'utf8');
  add(text);
  // \uXXXX (C++ and JSON) and \UXXXXXXXX (C++) name characters the raw text does not hold.
  for (const m of text.matchAll(/\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})/g))
    chars.add(String.fromCodePoint(parseInt(m[1] ?? m[2], 16)));
}
for (const input of inputs) readTree(input);

const printable = [...chars].filter((c) => c.codePointAt(0) >= 0x20 && !(c.codePointAt(0) >= 0xd800 && c.codePointAt(0) < 0xe000));
const text = printable.sort().join('');
// Left alone when unchanged, so the font is not cut again (nor the program linked again) for nothing.
if (!existsSync(output) || readFileSync(output, 'utf8') !== text) writeFileSync(output, text);
