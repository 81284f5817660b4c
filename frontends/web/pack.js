// Splits the data directory for the served page: the files the program reads
// before its title waits for a key stay in the folder the program's module
// carries; every other file (the lesson scripts, the other pictures and
// tunes) goes into one pack (for each a line "NAME SIZE", then its bytes;
// frontends/web/pack.h reads it), fetched beside the program and added while
// the title shows. Files already as they should be are left alone, so that
// an unchanged data directory links nothing again.
// Usage: node pack.js DATA_DIR START_DIR PACK_FILE START_NAME...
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

fs.mkdirSync(start, { recursive: true });
const names = fs.readdirSync(data).filter((name) => fs.statSync(path.join(data, name)).isFile()).sort();
const parts = [];
for (const name of names) {
  const bytes = fs.readFileSync(path.join(data, name));
  if (atStart.has(name)) {
    writeIfChanged(path.join(start, name), bytes);
  } else {
    parts.push(Buffer.from(name + ' ' + bytes.length + '\n', 'latin1'), bytes);
  }
}
for (const name of fs.readdirSync(start)) {
  if (!atStart.has(name)) fs.rmSync(path.join(start, name));
}
for (const name of atStart) {
  if (!names.includes(name)) throw new Error('no file ' + name + ' in ' + data + ' for the start');
}
writeIfChanged(packFile, Buffer.concat(parts));
