// Makes the site's pages from page.html: play.html, which holds the
// program's script (tallywise.js) and the page's inline and fetches
// tallywise.wasm and lessons.pack beside it (copied here), and index.html,
// which holds the single-file build (lessons inside) and the page's script
// inline. Inline scripts cost a visitor no request before the program can
// start: only the module and the pack are fetched, from the document's start.
// Usage: node pages.js PAGE_HTML PAGE_JS SERVED_JS SINGLE_FILE_JS SITE_DIR
'use strict';
const fs = require('fs');
const path = require('path');

const [page, script, served, single, site] = process.argv.slice(2);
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
const withScripts = (program) =>
  inline(fs.readFileSync(program, 'utf8')) + '\n' + inline(fs.readFileSync(script, 'utf8')) + '\n';
// The scripts go at the end of the body, where the elements they use exist.
fs.writeFileSync(path.join(site, 'play.html'),
                 html.replace(scripts, '').replace('</body>', () => withScripts(served) + '</body>'));
fs.copyFileSync(served.replace(/\.js$/, '.wasm'), path.join(site, 'tallywise.wasm'));
// The single file fetches nothing: the program and its lessons are inside.
fs.writeFileSync(path.join(site, 'index.html'),
                 html.replace(early, '').replace(scripts, '')
                     .replace('</body>', () => withScripts(single) + '</body>'));
// Pieces of earlier builds that the pages no longer load.
for (const old of ['page.js', 'tallywise.js']) fs.rmSync(path.join(site, old), { force: true });
