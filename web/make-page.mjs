// Writes the page from its template: with its first screen in it, what intcalc.wasm writes before
// it first reads, decoded and put where the template says (<!--first-screen-->), a line to an
// element (.line) before the log, so that it shows before any script runs, and again as the
// line's description (<!--first-question-->), what the program first asks; and with its
// stylesheet in a style element, so that the first paint waits for no request. Run by the build
// (web/CMakeLists.txt) with node, through the page's own WASI (wasi.js).
// usage: node make-page.mjs INTCALC_WASM PAGE_TEMPLATE STYLESHEET PAGE
import { readFile, writeFile } from 'node:fs/promises';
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
for (const wanted of ['<!--first-screen-->', '<!--first-question-->', link]) {
    if (!text.includes(wanted)) throw new Error(`${template}: no ${wanted}`);
}
const style = `<style>\n${await readFile(stylesheet, 'utf8')}</style>`;
await writeFile(
    page,
    text
        .replace('<!--first-screen-->', html)
        .replace('<!--first-question-->', escape(lines.join(' ')))
        .replace(link, () => style),
);
