// Writes a C++ source that holds a pack (frontends/web/pack.h) as the bytes
// the page's module carries: the files its program starts with. Left alone
// when already as it should be.
// Usage: node embed.js OUT_CPP PACK
'use strict';
const fs = require('fs');
const path = require('path');

const [out, pack] = process.argv.slice(2);
const bytes = fs.readFileSync(pack);
const lines = [];
for (let i = 0; i < bytes.length; i += 24) {
  lines.push('    ' + Array.from(bytes.subarray(i, i + 24), (b) => b + ',').join(''));
}
const text = '// Made by frontends/web/embed.js from ' + path.basename(pack) + '.\n' +
             '#include "frontends/web/pack.h"\n\n' +
             'namespace frontend {\n\n' +
             // One byte more, so that an empty pack is an array still.
             'const unsigned char kEmbeddedPack[] = {\n' + lines.join('\n') +
             (lines.length ? '\n' : '') + '    0};\n' +
             'const uint32_t kEmbeddedPackSize = ' + bytes.length + ';\n\n' +
             '}  // namespace frontend\n';
let old = null;
try {
  old = fs.readFileSync(out, 'utf8');
} catch (error) {
  // Not there yet.
}
if (old !== text) fs.writeFileSync(out, text);
