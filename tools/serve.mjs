// A static file server for the site's tests: serves the folder given under /try/intcalc/ (so
// that the page is tried from a subfolder of a host, as most hosts give one), on 127.0.0.1 and a
// port of the system's choosing (or the one given), which it prints. With --gzip it compresses what
// the browser accepts compressed, once a file, as a host would (nginx's gzip_static, a CDN).
// As plain hosts do, it sends each file's Last-Modified and no Cache-Control, answers a request
// that names that time with 304, and answers the folder's address without its slash
// (/try/intcalc) with its index.html, not with a redirect. With --log it appends a line for each
// request to FILE: its path and the status of the answer ("/try/intcalc/main.js 200"). With --top
// it serves the folder at the host's top instead, each folder's address by its index.html.
// usage: node serve.mjs FOLDER [--gzip] [--port N] [--log FILE] [--top]
import { appendFileSync } from 'node:fs';
import { readFile, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';

const [folder, ...options] = process.argv.slice(2);
const gzip = options.includes('--gzip');
const option = (name) => (options.includes(name) ? options[options.indexOf(name) + 1] : undefined);
const port = Number(option('--port') ?? 0);
const log = option('--log');
const prefix = options.includes('--top') ? '/' : '/try/intcalc/';
const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.mjs': 'text/javascript',
    '.css': 'text/css',
    '.wasm': 'application/wasm',
    '.txt': 'text/plain; charset=utf-8',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
};

const compressed = new Map(); // file name: { bytes, gzip'd }

const server = createServer(async (request, response) => {
    if (log) {
        response.on('finish', () => appendFileSync(log, `${request.url} ${response.statusCode}\n`));
    }
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    // The folder's address, with its slash or without, and each folder's under it, is its
    // index.html.
    const within = `${path}/` === prefix ? prefix : path;
    const name = within.slice(prefix.length).replace(/(^|\/)$/, '$1index.html');
    if (!within.startsWith(prefix) || normalize(name).startsWith('..')) {
        response.writeHead(404).end();
        return;
    }
    try {
        const file = join(folder, normalize(name));
        const modified = new Date((await stat(file)).mtime).toUTCString();
        if (request.headers['if-modified-since'] === modified) {
            response.writeHead(304, { 'Last-Modified': modified }).end();
            return;
        }
        let body = await readFile(file);
        const headers = {
            'Content-Type': types[extname(name)] ?? 'application/octet-stream',
            'Last-Modified': modified,
        };
        if (gzip && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
            if (!compressed.get(name)?.bytes.equals(body)) {
                compressed.set(name, { bytes: body, gzipped: gzipSync(body, { level: 9 }) });
            }
            body = compressed.get(name).gzipped;
            headers['Content-Encoding'] = 'gzip';
        }
        response.writeHead(200, headers).end(body);
    } catch {
        response.writeHead(404).end();
    }
});
server.listen(port, '127.0.0.1', () => console.log(server.address().port));
