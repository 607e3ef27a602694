// Serves a folder of static files on 127.0.0.1 (the site of Dravik in the browser), as any
// static file server would (an ETag for each file, answered with 304 when it did not change),
// and prints its address. node tools/web-serve.js FOLDER [PORT]
'use strict';
const crypto = require('crypto');
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
  '.ico': 'image/vnd.microsoft.icon', '.wav': 'audio/wav',
};

// Starts serving `folder`; resolves to the server once it listens. Options: `served(name,
// data)` hears of every file sent whole, as it left the file (304 answers send none of it);
// `gzip` sends each file gzipped (gzip -9) to a browser that takes it so, as a site's server
// does with the site's .gz copies.
function serve(folder, port = 0, {served = null, gzip = false} = {}) {
  const compressed = new Map();  // by ETag
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
        return;
      }
      const tag = '"' + crypto.createHash('sha256').update(data).digest('hex').slice(0, 32) + '"';
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, {'ETag': tag, 'Cache-Control': 'no-cache'}).end();
        return;
      }
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'ETag': tag,
      };
      let body = data;
      if (gzip && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        if (!compressed.has(tag)) compressed.set(tag, zlib.gzipSync(data, {level: 9}));
        body = compressed.get(tag);
        headers['Content-Encoding'] = 'gzip';
        headers['Vary'] = 'Accept-Encoding';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(body);
      if (served) served(name, data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = {serve};

if (require.main === module) {
  const folder = process.argv[2];
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error('usage: node tools/web-serve.js SITE_FOLDER [PORT]');
    process.exit(2);
  }
  serve(folder, Number(process.argv[3] || 8080)).then((server) => {
    console.log(`Dravik is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C ends it)`);
  }, (error) => {
    console.error(`cannot serve: ${error.message}`);
    process.exit(1);
  });
}
