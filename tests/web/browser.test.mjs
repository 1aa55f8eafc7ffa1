// The web page in Debian's Chromium, headless, driven by playwright-core: dialogues typed into
// the terminal, each compared with the whole screen, exit status line included, as a screen
// reader reads it. The Korean comes from the tests' own texts (texts.h, through texts_json).
// Environment: SITE (the site's folder), NODE_MODULES (playwright-core's), CHROMIUM (the
// browser), TEXTS (the texts_json program).
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const { SITE, NODE_MODULES, CHROMIUM, TEXTS } = process.env;
const { chromium } = createRequire(`${NODE_MODULES}/`)('playwright-core');
const texts = JSON.parse(execFileSync(TEXTS, { encoding: 'utf8' }));
const lines = (text) => text.replace(/\n$/, '').split('\n');
const status = (n) => `[종료 상태 ${n} · exit status ${n}] Enter: 다시 실행 (run again)`;
const ask = lines(texts.ask);
const menu = lines(texts.menu);

let server;
let browser;
let url;

// The static server, on 127.0.0.1 and a port of its own choosing; stopped by its PID.
async function start_server(...options) {
    const serve = fileURLToPath(new URL('serve.mjs', import.meta.url));
    const child = spawn(process.execPath, [serve, SITE, ...options], { stdio: ['ignore', 'pipe', 'inherit'] });
    const port = await new Promise((resolve, reject) => {
        child.stdout.once('data', (data) => resolve(String(data).trim()));
        child.once('exit', (code) => reject(new Error(`the server ended with ${code}`)));
    });
    return { pid: child.pid, url: `http://127.0.0.1:${port}/try/intcalc/` };
}

before(async () => {
    server = await start_server();
    url = server.url;
    browser = await chromium.launch({
        executablePath: CHROMIUM,
        // As root in a container Chromium's sandbox cannot start; the rest keeps it off the
        // network, which this machine does not have.
        args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
});

after(async () => {
    await browser?.close();
    if (server) process.kill(server.pid);
});

// The screen as a screen reader reads it: xterm's accessibility tree, a row a line, without the
// blank rows below the text.
const read_screen = (page) =>
    page.evaluate(() =>
        [...document.querySelectorAll('.xterm-accessibility-tree > div')].map((row) =>
            row.textContent.replace(/\s+$/, '')));

// Waits until rows (the screen's rows as drawn, or as the screen reader's tree has them, which
// follows about a second later) show line, the count-th time.
async function wait_for_line(page, line, count = 1, rows = '.xterm-rows > div') {
    await page.waitForFunction(
        ([wanted, times, selector]) => [...document.querySelectorAll(selector)]
            .filter((row) => row.textContent.replace(/\s+$/, '') === wanted).length >= times,
        [line, count, rows], { timeout: 10000, polling: 50 });
}

// Opens the page, collecting the errors it throws and every request to another host.
async function open_page(address = url) {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('request', (request) => {
        if (!request.url().startsWith('http://127.0.0.1:')) problems.push(`request: ${request.url()}`);
    });
    await page.goto(address);
    return { page, problems };
}

// A step waits until the screen shows a line (the count-th time it does), then types.
const after_line = (line, keys, count = 1) => ({ line, keys, count });
const enter = '\n';
const ctrl_d = '\x04';
const backspace = '\b';
const arrow_left = '\x1b';
// Keys as a person presses them: the four above by their names, the rest typed as text.
const named_keys = {
    [enter]: 'Enter',
    [ctrl_d]: 'Control+D',
    [backspace]: 'Backspace',
    [arrow_left]: 'ArrowLeft',
};

async function press_keys(page, keys) {
    for (const key of keys) {
        if (key in named_keys) await page.keyboard.press(named_keys[key]);
        else await page.keyboard.type(key);
    }
}

const dialogues = [
    {
        name: 'sum',
        steps: [after_line(ask[0], `3 4${enter}`), after_line(menu[1], `1${enter}`)],
        screen: [...ask, '3 4', ...menu, '1', ...lines(texts.sum.replace('{n}', '7')), status(0)],
    },
    {
        name: 'difference',
        steps: [after_line(ask[0], `3 7${enter}`), after_line(menu[1], `2${enter}`)],
        screen: [...ask, '3 7', ...menu, '2', ...lines(texts.difference.replace('{n}', '-4')), status(0)],
    },
    {
        name: 'product that wraps',
        steps: [after_line(ask[0], `65536 65536${enter}`), after_line(menu[1], `3${enter}`)],
        screen: [...ask, '65536 65536', ...menu, '3', ...lines(texts.product.replace('{n}', '0')), status(0)],
    },
    {
        name: 'quotient, Backspace editing the line, an arrow key ignored',
        steps: [after_line(ask[0], `-7x${backspace}${arrow_left} 2${enter}`),
            after_line(menu[1], `4${enter}`)],
        screen: [...ask, '-7 2', ...menu, '4',
            ...lines(texts.quotient.replace('{q}', '-3').replace('{r}', '-1')), status(0)],
    },
    {
        name: 'not an integer',
        steps: [after_line(ask[0], `abc${enter}`)],
        screen: [...ask, 'abc', ...lines(texts.not_integer), status(1)],
    },
    {
        name: 'out of range',
        steps: [after_line(ask[0], `2147483648 1${enter}`)],
        screen: [...ask, '2147483648 1', ...lines(texts.out_of_range), status(1)],
    },
    {
        name: 'division by zero',
        steps: [after_line(ask[0], `5 0${enter}`), after_line(menu[1], `4${enter}`)],
        screen: [...ask, '5 0', ...menu, '4', ...lines(texts.divide_by_zero), status(1)],
    },
    {
        name: 'typed ahead: one line answers both questions',
        steps: [after_line(ask[0], `10 3 2${enter}`)],
        screen: [...ask, '10 3 2', ...menu, ...lines(texts.difference.replace('{n}', '7')), status(0)],
    },
    {
        name: 'the end of input at the choice',
        steps: [after_line(ask[0], `12 5${enter}`), after_line(menu[1], ctrl_d)],
        screen: [...ask, '12 5', ...menu, ...lines(texts.not_integer), status(1)],
    },
    {
        name: 'a new run',
        steps: [after_line(ask[0], `1 2${enter}`), after_line(menu[1], `9${enter}`),
            after_line(status(0), enter), after_line(ask[0], `6 7${enter}`, 2),
            after_line(menu[1], `3${enter}`, 2)],
        screen: [...ask, '1 2', ...menu, '9', status(0), ...ask, '6 7', ...menu, '3',
            ...lines(texts.product.replace('{n}', '42')), status(0)],
    },
];

for (const dialogue of dialogues) {
    test(dialogue.name, async () => {
        const { page, problems } = await open_page();
        for (const step of dialogue.steps) {
            await wait_for_line(page, step.line, step.count);
            await press_keys(page, step.keys);
        }
        const last = dialogue.screen.at(-1);
        await wait_for_line(page, last, dialogue.screen.filter((line) => line === last).length,
            '.xterm-accessibility-tree > div');
        assert.deepEqual((await read_screen(page)).filter((line, i, all) =>
            all.slice(i).some((rest) => rest !== '')), dialogue.screen);
        assert.deepEqual(problems, []);
        await page.close();
    });
}

test('standard error is told apart in red', async () => {
    const { page } = await open_page();
    await wait_for_line(page, ask[0]);
    await press_keys(page, `x${enter}`);
    await wait_for_line(page, status(1));
    // The DOM renderer gives each run of cells with a foreground colour a class of its own.
    const coloured = await page.evaluate(() => [...document.querySelectorAll('.xterm-rows span')]
        .filter((span) => /xterm-fg-1\b/.test(span.className)).map((span) => span.textContent).join(''));
    assert.equal(coloured.replace(/\s/g, ''), lines(texts.not_integer).join('').replace(/\s/g, ''));
    await page.close();
});

// The budget: the whole site, gzip'd as a host sends it, within 150 KB. The cold load to the first
// question, served compressed and not, is reported (node --test's diagnostics), not judged.
test('the site transfers within 150 KB, and loads', async (t) => {
    const sizes = readdirSync(SITE).map((name) => {
        const bytes = readFileSync(`${SITE}/${name}`);
        return { name, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
    });
    for (const { name, raw, gzip } of sizes) t.diagnostic(`${name}: ${raw} bytes, ${gzip} gzip'd`);
    const total = sizes.reduce((sum, size) => sum + size.gzip, 0);
    t.diagnostic(`the site: ${total} bytes gzip'd`);
    assert.ok(total <= 150 * 1024, `the site is ${total} bytes gzip'd`);

    const compressed = await start_server('--gzip');
    try {
        for (const [how, address] of [['uncompressed', url], ['gzip', compressed.url]]) {
            const context = await browser.newContext(); // an empty cache: a cold load
            const page = await context.newPage();
            const start = Date.now();
            await page.goto(address);
            await wait_for_line(page, ask[0]);
            t.diagnostic(`${how}: the first question after ${Date.now() - start} ms`);
            await context.close();
        }
    } finally {
        process.kill(compressed.pid);
    }
});
