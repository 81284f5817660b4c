// Makes the site's pages from page.html: play.html, which loads
// tallywise.js, tallywise.wasm, lessons.pack and page.js beside it, and
// index.html, which holds the single-file build (lessons inside) and the
// page's script inline.
// Usage: node pages.js PAGE_HTML PAGE_JS SINGLE_FILE_JS SITE_DIR
'use strict';
const fs = require('fs');
const path = require('path');

const [page, script, single, site] = process.argv.slice(2);
const html = fs.readFileSync(page, 'utf8');
// The served page's own fetches, made at its start, and its script tags.
const early = /  \/\/ The program's module is fetched[^]*?arrayBuffer\(\);\n  \}\);\n/;
const scripts = '<script src="tallywise.js" defer></script>\n<script src="page.js" defer></script>\n';
if (!early.test(html) || !html.includes(scripts) || !html.includes('</body>')) {
  throw new Error(page + ' lacks the early fetches, the script tags or the body to replace');
}
// Inline text must not close its script element early.
const inline = (text) => '<script>\n' + text.replace(/<\/script/gi, '<\\/script') + '\n</script>';
const inlined = inline(fs.readFileSync(single, 'utf8')) + '\n' +
                inline(fs.readFileSync(script, 'utf8')) + '\n';
fs.writeFileSync(path.join(site, 'play.html'), html);
fs.copyFileSync(script, path.join(site, 'page.js'));
// The single file fetches nothing: the program and its lessons are inside.
fs.writeFileSync(path.join(site, 'index.html'),
                 html.replace(early, '').replace(scripts, '')
                     .replace('</body>', () => inlined + '</body>'));
