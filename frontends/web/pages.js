// Makes the site's pages from page.html: play.html, which loads
// tallywise.js, tallywise.wasm and page.js beside it, and index.html, which
// holds the single-file build and the page's script inline.
// Usage: node pages.js PAGE_HTML PAGE_JS SINGLE_FILE_JS SITE_DIR
'use strict';
const fs = require('fs');
const path = require('path');

const [page, script, single, site] = process.argv.slice(2);
const html = fs.readFileSync(page, 'utf8');
const marker = '<script src="tallywise.js"></script>\n<script src="page.js"></script>';
if (!html.includes(marker)) throw new Error(page + ' lacks the script tags to replace');
// Inline text must not close its script element early.
const inline = (text) => '<script>\n' + text.replace(/<\/script/gi, '<\\/script') + '\n</script>';
const inlined = inline(fs.readFileSync(single, 'utf8')) + '\n' +
                inline(fs.readFileSync(script, 'utf8'));
fs.writeFileSync(path.join(site, 'play.html'), html);
fs.copyFileSync(script, path.join(site, 'page.js'));
// The single file fetches nothing: no WebAssembly file to load early.
const preload = /<link rel="preload" href="tallywise.wasm"[^>]*>\n/;
if (!preload.test(html)) throw new Error(page + ' lacks the preload of tallywise.wasm');
fs.writeFileSync(path.join(site, 'index.html'),
                 html.replace(preload, '').replace(marker, () => inlined));
