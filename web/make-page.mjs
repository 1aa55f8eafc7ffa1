// Writes the page from its template: with its first screen in it, what intcalc.wasm writes before
// it first reads, decoded and put where the template says (<!--first-screen-->), a line to an
// element (.line) before the log, so that it shows before any script runs, and again as the
// line's description (<!--first-question-->), what the program first asks; with its
// stylesheet in a style element, so that the first paint waits for no request; and with a
// modulepreload link for each module the page's script imports, found in the site's folder
// (<!--module-preloads-->), so that all are asked for at once, not one after the other as each
// import is found. Run by the build (web/CMakeLists.txt) with node, through the page's own WASI
// (wasi.js), once the site's folder holds the modules.
// usage: node make-page.mjs INTCALC_WASM PAGE_TEMPLATE STYLESHEET PAGE
import { readFile, writeFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { run_wasi } from './wasi.js';

const [program, template, stylesheet, page] = process.argv.slice(2);
const decoder = new TextDecoder('euc-kr');
let shown = '';
let reading = false;
await run_wasi(await WebAssembly.compile(await readFile(program)), {
    read_line: () => {
        reading = true;
        return Promise.resolve(new Uint8Array(0)); // the end of input: the run ends
    },
    write: (fd, bytes) => {
        if (fd === 1 && !reading) shown += decoder.decode(bytes, { stream: true });
    },
});
const lines = shown.replace(/\n$/, '').split('\n');
if (shown === '' || !shown.endsWith('\n')) {
    throw new Error(`no first screen of whole lines: "${shown}"`);
}
const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
// Its lines as main.js writes the log's.
const html = lines.map((line) => `<span class="line">${escape(line)}</span>`).join('<br>');
const text = await readFile(template, 'utf8');
const link = '<link rel="stylesheet" href="style.css">';
for (const wanted of [
    '<!--first-screen-->',
    '<!--first-question-->',
    '<!--module-preloads-->',
    link,
]) {
    if (!text.includes(wanted)) throw new Error(`${template}: no ${wanted}`);
}

// The page's module, then every module it imports, and those they import.
const entry = text.match(/<script type="module" src="([^"]+)"><\/script>/)?.[1];
if (entry === undefined) throw new Error(`${template}: no module script`);
const modules = [entry];
for (const module of modules) {
    const source = await readFile(join(dirname(page), module), 'utf8');
    for (const [, imported] of source.matchAll(/^import [^;]* from '\.\/([^']+)';$/gm)) {
        if (!modules.includes(imported)) modules.push(imported);
    }
}
const preloads = modules.map((module) => `<link rel="modulepreload" href="${module}">`).join('\n');
const style = `<style>\n${await readFile(stylesheet, 'utf8')}</style>`;
await writeFile(
    page,
    text
        .replace('<!--first-screen-->', html)
        .replace('<!--first-question-->', escape(lines.join(' ')))
        .replace('<!--module-preloads-->', preloads)
        .replace(link, () => style),
);
