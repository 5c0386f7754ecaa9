// Serves the browser build's folder: node web/serve.mjs FOLDER ADDRESS PORT
// Files are sent gzipped to browsers that take it (the game's code shrinks to about a third), with
// their unpacked size in "x-unpacked-size" for the page's loading bar. Nothing is cached by the
// browser, so a rebuilt game is what the next reload gets.
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, sep} from 'node:path';
import {gzipSync} from 'node:zlib';

const [folder, address = '127.0.0.1', port = '8080'] = process.argv.slice(2);
if (!folder) {
  console.error('usage: node web/serve.mjs FOLDER [ADDRESS] [PORT]');
  process.exit(2);
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
};

// Packed copies, remembered while the file stays the same.
const packed = new Map();

async function send(request, response) {
  const url = new URL(request.url, 'http://localhost');
  let path = decodeURIComponent(url.pathname);
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(folder, path));
  if (!file.startsWith(normalize(folder + sep))) {
    response.writeHead(403).end();
    return;
  }
  let info;
  try {
    info = await stat(file);
  } catch {
    response.writeHead(404, {'content-type': 'text/plain'}).end('not found\n');
    return;
  }
  if (!info.isFile()) {
    response.writeHead(404, {'content-type': 'text/plain'}).end('not found\n');
    return;
  }
  const headers = {
    'content-type': types[extname(file)] || 'application/octet-stream',
    'cache-control': 'no-store',
    'x-unpacked-size': String(info.size),
  };
  let body = await readFile(file);
  if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
    const key = `${file}:${info.mtimeMs}:${info.size}`;
    if (!packed.has(key)) packed.set(key, gzipSync(body, {level: 9}));
    body = packed.get(key);
    headers['content-encoding'] = 'gzip';
  }
  headers['content-length'] = String(body.length);
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
}

const server = createServer((request, response) => {
  send(request, response).catch((error) => {
    console.error(error);
    if (!response.headersSent) response.writeHead(500);
    response.end();
  });
});
server.listen(Number(port), address, () => {
  // Port 0 takes a free port; the line says which.
  const {port: taken} = server.address();
  const shown = address === '0.0.0.0' ? '127.0.0.1' : address;
  const where = address === '0.0.0.0' ? ' and on every other address of this machine' : '';
  console.log(`kickrally is served on http://${shown}:${taken}/${where}; Ctrl+C stops it`);
});
