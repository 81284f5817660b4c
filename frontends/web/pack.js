// Splits the data directory for the served page: the lesson scripts go into
// one pack (for each a line "NAME SIZE", then its bytes; frontends/web/pack.h
// reads it), fetched beside the program, and every other file into the
// folder the program's module carries. Files already as they should be are
// left alone, so that an unchanged data directory links nothing again.
// Usage: node pack.js DATA_DIR START_DIR PACK_FILE LESSON_NAME...
'use strict';
const fs = require('fs');
const path = require('path');

const [data, start, packFile, ...lessonNames] = process.argv.slice(2);
const lessons = new Set(lessonNames);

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
  if (lessons.has(name)) {
    parts.push(Buffer.from(name + ' ' + bytes.length + '\n', 'latin1'), bytes);
  } else {
    writeIfChanged(path.join(start, name), bytes);
  }
}
for (const name of fs.readdirSync(start)) {
  if (!names.includes(name) || lessons.has(name)) fs.rmSync(path.join(start, name));
}
for (const name of lessons) {
  if (!names.includes(name)) throw new Error('no lesson file ' + name + ' in ' + data);
}
writeIfChanged(packFile, Buffer.concat(parts));
