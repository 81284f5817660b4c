// Splits the data directory for the served page into two packs (for each
// file a line "NAME SIZE", then its bytes; frontends/web/pack.h reads them):
// the files the program reads before its title waits for a key, which the
// program's module carries, and every other file (the lesson scripts, the
// other pictures and tunes), fetched beside the program and added while the
// title shows. Packs already as they should be are left alone, so that an
// unchanged data directory links nothing again.
// Usage: node pack.js DATA_DIR START_PACK LESSON_PACK START_NAME...
'use strict';
const fs = require('fs');
const path = require('path');

const [data, start, packFile, ...startNames] = process.argv.slice(2);
const atStart = new Set(startNames);

function writeIfChanged(file, bytes) {
  try {
    if (fs.readFileSync(file).equals(bytes)) return;
  } catch (error) {
    // Not there yet.
  }
  fs.writeFileSync(file, bytes);
}

const names = fs.readdirSync(data).filter((name) => fs.statSync(path.join(data, name)).isFile()).sort();
const startParts = [];
const parts = [];
for (const name of names) {
  const bytes = fs.readFileSync(path.join(data, name));
  (atStart.has(name) ? startParts : parts)
    .push(Buffer.from(name + ' ' + bytes.length + '\n', 'latin1'), bytes);
}
for (const name of atStart) {
  if (!names.includes(name)) throw new Error('no file ' + name + ' in ' + data + ' for the start');
}
writeIfChanged(start, Buffer.concat(startParts));
writeIfChanged(packFile, Buffer.concat(parts));
