// What the page's browser tests share (*.test.mjs here, one file a concern): the static server
// and the engines (engines.mjs), a page opened in one, the console and the log read from it, the
// actions a person does, the program's texts, and copies of the site to publish a release into.
// Every test acts on one kind of page, an engine's (engines.mjs); Chromium's also hands out its
// Playwright page (page.playwright) for what only that driver does (routes, colour schemes, the
// accessibility tree, a second tab).
// Environment: SITE (the site's folder), NODE_MODULES (the drivers' and axe-core's), CHROMIUM
// (the browser), TEXTS (the texts_json program); FIREFOX (firefox-esr) and WEBKIT_DRIVER and
// WEBKIT_BROWSER (WebKitWebDriver and MiniBrowser, with a DISPLAY) where those engines are run.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import {
    cpSync,
    mkdtempSync,
    readdirSync,
    readFileSync,
    rmSync,
    utimesSync,
    writeFileSync,
} from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { start_server } from '../../tools/server_and_chromium.mjs';
import { chromium_engine, firefox_engine, webkit_engine } from './engines.mjs';

const { SITE, NODE_MODULES, CHROMIUM, TEXTS, FIREFOX, WEBKIT_DRIVER, WEBKIT_BROWSER } = process.env;
export { SITE };
export const node_modules = createRequire(`${NODE_MODULES}/`);

// The program's texts, from the tests' own (texts.h, through texts_json), and the page's.
export const texts = JSON.parse(execFileSync(TEXTS, { encoding: 'utf8' }));
export const lines = (text) => text.replace(/\n$/, '').split('\n');
export const run_again = 'Enter: 다시 실행 (run again)';
export const status = (n) => [`[종료 상태 ${n} / exit status ${n}]`, run_again];
export const interrupted = ['[중단됨 130 / interrupted 130]', run_again];
// The log's entry for a turn: the lines that join it together (log.js), as a screen reader says
// them, one after the other.
export const turn = (...turn_lines) => turn_lines.join(' ');
export const ask = lines(texts.ask_numbers);
export const menu = lines(texts.ask_operation_and_menu);
export const quotient = (q, r) => lines(texts.quotient.replace('{q}', q).replace('{r}', r));

// The engines: Chromium always, Firefox and WebKitGTK where they are installed.
export const chromium = chromium_engine(node_modules, CHROMIUM);
export const engines = [chromium];
if (FIREFOX) engines.push(firefox_engine(node_modules, FIREFOX));
if (WEBKIT_DRIVER) {
    engines.push(
        webkit_engine(node_modules, { driver: WEBKIT_DRIVER, browser_binary: WEBKIT_BROWSER }),
    );
}

// The site's server, once a test file's before() has started it.
export let server;

// Starts the site's server and the engines a test file uses before its tests, and stops them
// after.
export function use_browsers(used = engines) {
    before(async () => {
        server = await start_server(SITE);
        for (const engine of used) await engine.start();
    });
    after(async () => {
        for (const engine of used) await engine.stop();
        await server?.stop();
    });
}

// Opens the page in Chromium, in a fresh context of the profile with Playwright's options for a
// context, and those of engines.mjs (held_back, missing, unreachable, commit); unless wait is false, or its script
// cannot run, waits for the program's first run.
export async function open_page({
    profile = 'desktop',
    address = server.url,
    wait = true,
    ...options
} = {}) {
    const page = await chromium.open({ address, profile, options });
    if (wait && options.javaScriptEnabled !== false) await wait_for_run(page);
    return page;
}

// The first question stands in the page before any script runs; the rows act once the program
// runs (the keys typed before it does have tests of their own).
export const wait_for_run = (page) =>
    wait_until(page, () => !document.getElementById('stop').hidden);

// In the page: the console's lines as shown (the first screen, the output, then a line the
// program has not ended), or the log's entries as a screen reader reads them.
export function page_lines(which) {
    if (which === 'screen') {
        const text = ['first-screen', 'output', 'pending']
            .map((id) => document.getElementById(id).innerText.replace(/\n$/, ''))
            .filter((part) => part !== '')
            .join('\n');
        return text.split('\n').map((line) => line.replace(/\s+$/, ''));
    }
    return [...document.querySelectorAll('#output > :not([aria-hidden])')].map((entry) => {
        const heard = entry.cloneNode(true);
        for (const hidden of heard.querySelectorAll('[aria-hidden]')) hidden.remove();
        return [...heard.querySelectorAll('.line')].map((line) => line.textContent).join(' ');
    });
}
export const read_screen = (page) => page.evaluate(page_lines, 'screen');
// The log as a screen reader gets it (engines.mjs): from Chromium's accessibility tree, and where
// a driver gives none, from the page's markup.
export const read_log = async (page) =>
    (await page.heard()) ?? (await page.evaluate(page_lines, 'log'));

// Waits until the console's lines (or the log's entries) show line, the count-th time.
export async function wait_for_line(page, line, count = 1, which = 'screen') {
    const deadline = Date.now() + 10000;
    for (;;) {
        const shown = await page.evaluate(page_lines, which);
        if (shown.filter((text) => text === line).length >= count) return;
        if (Date.now() > deadline) {
            throw new Error(`waited in vain for "${line}" (${count}); shown: ${shown.join(' | ')}`);
        }
        await sleep(50);
    }
}
export const wait_for_log = (page, entry, count = 1) => wait_for_line(page, entry, count, 'log');

// Waits until predicate, run in the page with arg, resolves to a true value.
export async function wait_until(page, predicate, arg) {
    const deadline = Date.now() + 10000;
    while (!(await page.evaluate(predicate, arg))) {
        if (Date.now() > deadline) throw new Error(`waited in vain for: ${predicate}`);
        await sleep(100);
    }
}

// What a person does, each the way it reaches the page: keys pressed, text typed key by key,
// text inserted without a key (a phone keyboard's suggestion, voice, handwriting), an IME's
// composition, a paste through the clipboard and a key, a click. Each is an object whose first
// property names its kind (engines.mjs).
export const key = (name) => ({ key: name });
export const type = (text) => ({ type: text });
export const insert = (text) => ({ insert: text });
export const compose = (...stages) => ({ compose: stages });
export const paste = (text, keys = 'Control+V') => ({ paste: text, keys });
export const click = (selector) => ({ click: selector });
export const pause = (ms) => ({ pause: ms });
// A phone keyboard's Enter as some send it: a paragraph inserted into the field, with no key.
export const paragraph = () => ({ paragraph: true });
export const focus = (selector) => ({ focus: selector });
// Two presses on the spot where selector is, gap milliseconds apart (0: a double click or tap),
// by the mouse or by touch.
export const press_twice = (selector, gap) => ({ press_twice: selector, gap });
export const tap_twice = (selector, gap) => ({ tap_twice: selector, gap });
// A press of the mouse's left, middle or right button, or a tap, at a spot of the console
// (engines.mjs, console_spot): the text of its first line (or the index-th), beside it, or its
// empty lower part; a drag from one spot to another, as a selection is made.
export const press_at = (button, name, index) => ({ press_at: button, spot: [name, index] });
export const tap = (name, index) => ({ tap: [name, index] });
export const drag = (from, to) => ({ drag: [from, to] });
// The browser's back button.
export const back = () => ({ back: true });
// Checks, not actions: what the page holds selected, and what the line below the console says
// of the lines that wait ('' where it is hidden), each read in the page.
export const selection_is = (text) => ({ check: 'selection', is: text });
export const waiting_is = (text) => ({ check: 'waiting', is: text });
export const checked = {
    selection: () => String(getSelection()).trim(),
    waiting: () => {
        const element = document.getElementById('waiting');
        return element.hidden ? '' : element.textContent;
    },
};

// Chromium's permissions for a paste through the clipboard.
export const clipboard = ['clipboard-read', 'clipboard-write'];

// A copy of the site in a folder of its own, its files dated a month back, as an old release's
// are on a host: such a file a browser's cache may take for fresh for days.
export function copy_site(name = 'intcalc-site-') {
    const folder = mkdtempSync(join(tmpdir(), name));
    cpSync(SITE, folder, { recursive: true });
    const month_ago = new Date(Date.now() - 30 * 24 * 3600 * 1000);
    for (const file of readdirSync(folder)) utimesSync(join(folder, file), month_ago, month_ago);
    return folder;
}

// The name a file of plain name (LICENSE.txt, main.js) has in a site folder: its content's
// (name-by-content.mjs).
export function named(folder, plain) {
    const dot = plain.lastIndexOf('.');
    const [stem, extension] = [plain.slice(0, dot), plain.slice(dot + 1)];
    const name = readdirSync(folder).find((file) => {
        const parts = file.split('.');
        return (
            parts.length === 3 &&
            parts[0] === stem &&
            /^[0-9a-f]{12}$/.test(parts[1]) &&
            parts[2] === extension
        );
    });
    if (name === undefined) throw new Error(`${folder} holds no ${plain} named by its content`);
    return name;
}

export const version_of = (folder) =>
    /intcalc ([0-9][^ <]*)/.exec(readFileSync(join(folder, 'index.html'), 'utf8'))[1];

// A second build of the site, published in place as a release is: another version, and a main
// script of other content that says which release it is, under the name the build gives it (its
// content's digest, name-by-content.mjs), with each mention of it following.
export function publish_release(folder, version) {
    const main = named(folder, 'main.js');
    const source = `${readFileSync(join(folder, main), 'utf8')}\nwindow.intcalc_release = '${version}';\n`;
    const digest = createHash('sha256').update(source).digest('hex').slice(0, 12);
    const new_main = `main.${digest}.js`;
    const old_version = version_of(folder);
    rmSync(join(folder, main));
    writeFileSync(join(folder, new_main), source);
    for (const name of ['index.html', 'sw.js']) {
        const file = join(folder, name);
        const text = readFileSync(file, 'utf8');
        writeFileSync(file, text.replaceAll(main, new_main).replaceAll(old_version, version));
    }
}
