// A static file server for the site, on 127.0.0.1 only: for a look at the
// page (scripts/setup.sh web) and for the page check.
// Usage: node serve.js SITE_DIR [PORT]    (PORT 0: any free port)
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.txt': 'text/plain; charset=utf-8',
};

// Serves the files under site; resolves with the listening server.
function serve(site, port) {
  const root = path.resolve(site);
  const server = http.createServer((request, response) => {
    let name = '';
    try {
      name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch (e) {
      name = '\0';
    }
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    let stat = null;
    try {
      stat = file.startsWith(root + path.sep) && !name.includes('\0') ? fs.statSync(file) : null;
    } catch (e) {
      stat = null;
    }
    if (!stat || !stat.isFile() || (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('Not found\n');
      return;
    }
    // Revalidated on every load, so a rebuilt site is seen at once; an
    // unchanged file answers 304 and the browser keeps what it compiled.
    const tag = '"' + stat.size.toString(16) + '-' + Math.floor(stat.mtimeMs).toString(16) + '"';
    const headers = { 'Cache-Control': 'no-cache', ETag: tag };
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    response.writeHead(200, {
      ...headers,
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Content-Length': stat.size,
    });
    if (request.method === 'HEAD') response.end();
    else fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const site = process.argv[2] || '.';
  const port = Number(process.argv[3] || 8080);
  serve(site, port).then((server) => {
    console.log('Serving ' + path.resolve(site) + ' at http://127.0.0.1:' +
                server.address().port + '/ (Ctrl-C ends)');
  }, (error) => {
    console.error('serve: ' + error.message);
    process.exit(1);
  });
}
