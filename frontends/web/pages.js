// Makes the site's pages from page.html: play.html, which holds the
// program's script (tallywise.js) and the page's inline and fetches
// tallywise.wasm (copied here) and lessons.pack beside it, and index.html,
// which holds the same and the module and the lessons too, as base64 that
// the page reads as data: addresses in place of the fetches. Inline scripts
// cost a visitor no request before the program can start.
// Usage: node pages.js PAGE_HTML PAGE_JS SERVED_JS LESSON_PACK SITE_DIR
'use strict';
const fs = require('fs');
const path = require('path');

const [page, script, served, lessons, site] = process.argv.slice(2);
const html = fs.readFileSync(page, 'utf8');
// The served page's own fetches, made at its start, and its script tags.
const early = /  \/\/ The program's module is fetched[^]*?arrayBuffer\(\);\n  \}\);\n/;
const scripts = '<script src="tallywise.js" defer></script>\n<script src="page.js" defer></script>\n';
if (!early.test(html) || !html.includes(scripts) || !html.includes('</body>')) {
  throw new Error(page + ' lacks the early fetches, the script tags or the body to replace');
}
// Inline text must not close its script element early. Most functions of
// the scripts run at the start, so the engine is told to compile them all
// at once rather than one by one as each is first called.
const inline = (text) => '<script>\n//# allFunctionsCalledOnLoad\n' +
                         text.replace(/<\/script/gi, '<\\/script') + '\n</script>';
// The scripts go at the end of the body, where the elements they use exist.
const body = inline(fs.readFileSync(served, 'utf8')) + '\n' +
             inline(fs.readFileSync(script, 'utf8')) + '\n</body>';
const wasm = served.replace(/\.js$/, '.wasm');
fs.writeFileSync(path.join(site, 'play.html'),
                 html.replace(scripts, '').replace('</body>', () => body));
fs.copyFileSync(wasm, path.join(site, 'tallywise.wasm'));
// The single file fetches nothing: the module and the lessons are inside,
// read as data: addresses, which the browser decodes itself (compiling the
// module as it decodes). The lessons wait before the scripts as plain text,
// which costs no script parsing, until the program asks for them.
const base64 = (file) => fs.readFileSync(file).toString('base64');
const inside =
  "  // The program's module and the lessons are inside this file.\n" +
  "  const inside = (type, text) => fetch('data:' + type + ';base64,' + text);\n" +
  "  window.zotModule = WebAssembly.compileStreaming(\n" +
  "    inside('application/wasm', '" + base64(wasm) + "'));\n" +
  "  window.zotLessons = () =>\n" +
  "    inside('application/octet-stream', document.getElementById('lessons').textContent)\n" +
  "      .then((response) => response.arrayBuffer());\n";
const lessonText = '<script id="lessons" type="text/plain">' + base64(lessons) + '</script>\n';
fs.writeFileSync(path.join(site, 'index.html'),
                 html.replace(early, () => inside).replace(scripts, '')
                     .replace('</body>', () => lessonText + body));
// Pieces of earlier builds that the pages no longer load.
for (const old of ['page.js', 'tallywise.js']) fs.rmSync(path.join(site, old), { force: true });
