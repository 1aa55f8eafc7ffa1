// The web page in Debian's Chromium, headless, driven by playwright-core, as people use it: on a
// desktop with a keyboard, on a phone (touch, inserted text, IME composition), pasting, with only
// the keyboard, through a screen reader's log, without the network. Dialogues are compared with
// the screen's rows and with the log that a screen reader reads. The Korean comes from the tests'
// own texts (texts.h, through texts_json).
// Environment: SITE (the site's folder), NODE_MODULES (playwright-core's and axe-core's),
// CHROMIUM (the browser), TEXTS (the texts_json program).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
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
import { after, before, test } from 'node:test';
import { gzipSync } from 'node:zlib';
import { chromium_flags, start_server } from '../../tools/local.mjs';

const { SITE, NODE_MODULES, CHROMIUM, TEXTS } = process.env;
const node_modules = createRequire(`${NODE_MODULES}/`);
const { chromium } = node_modules('playwright-core');
const axe_source = readFileSync(node_modules.resolve('axe-core/axe.min.js'), 'utf8');
const texts = JSON.parse(execFileSync(TEXTS, { encoding: 'utf8' }));
const lines = (text) => text.replace(/\n$/, '').split('\n');
const run_again = 'Enter: 다시 실행 (run again)';
const status = (n) => [`[종료 상태 ${n} / exit status ${n}]`, run_again];
const interrupted = ['[중단됨 130 / interrupted 130]', run_again];
// The log reads each end as one entry.
const logged_status = (end) => end.join(' ');
const ask = lines(texts.ask_numbers);
const menu = lines(texts.ask_operation_and_menu);
const quotient = (q, r) => lines(texts.quotient.replace('{q}', q).replace('{r}', r));

const profiles = {
    desktop: { viewport: { width: 1280, height: 720 } },
    phone: {
        viewport: { width: 390, height: 844 },
        isMobile: true,
        hasTouch: true,
        deviceScaleFactor: 3,
    },
    narrow: {
        viewport: { width: 320, height: 640 },
        isMobile: true,
        hasTouch: true,
        deviceScaleFactor: 2,
    },
};

let server;
let browser;

before(async () => {
    server = await start_server(SITE);
    browser = await chromium.launch({
        executablePath: CHROMIUM,
        args: chromium_flags,
    });
});

after(async () => {
    await browser?.close();
    await server?.stop();
});

// Opens the page in a fresh context of the profile, collecting the errors it throws and every
// request to another host.
async function open_page({ profile = 'desktop', address = server.url, ...options } = {}) {
    const context = await browser.newContext({ ...profiles[profile], ...options });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('request', (request) => {
        if (!request.url().startsWith('http://127.0.0.1:')) {
            problems.push(`request: ${request.url()}`);
        }
    });
    await page.goto(address);
    return { page, context, problems };
}

// The screen's rows as drawn, without the blank rows below the text.
const read_screen = (page) =>
    page
        .evaluate(() =>
            [...document.querySelectorAll('.xterm-rows > div')].map((row) =>
                row.textContent.replace(/\s+$/, ''),
            ),
        )
        .then((rows) => rows.filter((row, i) => rows.slice(i).some((rest) => rest !== '')));
// The screen reader's log, an entry a line.
const read_log = (page) =>
    page.evaluate(() =>
        [...document.querySelectorAll('#log > *')].map((entry) => entry.textContent),
    );

// Waits until the screen's rows (or the log's entries) show line, the count-th time.
async function wait_for_line(page, line, count = 1, selector = '.xterm-rows > div') {
    await page.waitForFunction(
        ([wanted, times, rows]) =>
            [...document.querySelectorAll(rows)].filter(
                (row) => row.textContent.replace(/\s+$/, '') === wanted,
            ).length >= times,
        [line, count, selector],
        { timeout: 10000, polling: 50 },
    );
}
const wait_for_log = (page, entry, count = 1) => wait_for_line(page, entry, count, '#log > *');

// Waits until predicate, run in the page with arg, resolves to a true value: page.waitForFunction
// takes the promise an async predicate returns for a true value at once.
async function wait_until(page, predicate, arg) {
    const deadline = Date.now() + 10000;
    while (!(await page.evaluate(predicate, arg))) {
        if (Date.now() > deadline) throw new Error(`waited in vain for: ${predicate}`);
        await new Promise((resolve) => {
            setTimeout(resolve, 100);
        });
    }
}

// What a person does, each the way it reaches the page: keys pressed, text typed key by key,
// text inserted without a key (a phone keyboard's suggestion, voice, handwriting), an IME's
// composition, a paste through the clipboard and a key, a click.
const key = (name) => ({ key: name });
const type = (text) => ({ type: text });
const insert = (text) => ({ insert: text });
const compose = (...stages) => ({ compose: stages });
const paste = (text, keys = 'Control+V') => ({ paste: text, keys });
const click = (selector) => ({ click: selector });
const pause = (ms) => ({ pause: ms });
const focus = (selector) => ({ focus: selector });
// Two presses on the spot where selector is, gap milliseconds apart (0: a double click or tap),
// by the mouse or by touch.
const press_twice = (selector, gap, by = 'mouse') => ({ press_twice: selector, gap, by });

async function act(page, action) {
    if (action.key) await page.keyboard.press(action.key);
    else if (action.type) await page.keyboard.type(action.type);
    else if (action.insert) await page.keyboard.insertText(action.insert);
    else if (action.click) await page.click(action.click);
    else if (action.pause) await page.waitForTimeout(action.pause);
    else if (action.focus) await page.focus(action.focus);
    else if (action.press_twice) {
        const { x, y, width, height } = await page.locator(action.press_twice).boundingBox();
        const [at_x, at_y] = [x + width / 2, y + height / 2];
        if (action.by === 'touch') {
            await page.touchscreen.tap(at_x, at_y);
            await page.waitForTimeout(action.gap);
            await page.touchscreen.tap(at_x, at_y);
        } else if (action.gap === 0) await page.mouse.dblclick(at_x, at_y);
        else {
            await page.mouse.click(at_x, at_y);
            await page.waitForTimeout(action.gap);
            await page.mouse.click(at_x, at_y);
        }
    } else if (action.compose) {
        // The IME's stages as it shows them, then the text it commits.
        const cdp = await page.context().newCDPSession(page);
        for (const stage of action.compose) {
            await cdp.send('Input.imeSetComposition', {
                text: stage,
                selectionStart: stage.length,
                selectionEnd: stage.length,
            });
        }
        await cdp.send('Input.insertText', { text: action.compose.at(-1) });
        await cdp.detach();
    } else if (action.paste !== undefined) {
        await page.evaluate((text) => navigator.clipboard.writeText(text), action.paste);
        await page.keyboard.press(action.keys);
    }
}

// A step waits until the screen shows a line (the count-th time it does), then acts.
const after_line = (line, actions, count = 1) => ({ line, actions, count });
const clipboard = ['clipboard-read', 'clipboard-write'];

const dialogues = [
    {
        name: 'sum',
        steps: [
            after_line(ask[0], [type('3 4'), key('Enter')]),
            after_line(menu[1], [type('1'), key('Enter')]),
        ],
        screen: [
            ...ask,
            '3 4',
            ...menu,
            '1',
            ...lines(texts.sum.replace('{n}', '7')),
            ...status(0),
        ],
    },
    {
        name: 'difference',
        steps: [
            after_line(ask[0], [type('3 7'), key('Enter')]),
            after_line(menu[1], [type('2'), key('Enter')]),
        ],
        screen: [
            ...ask,
            '3 7',
            ...menu,
            '2',
            ...lines(texts.difference.replace('{n}', '-4')),
            ...status(0),
        ],
    },
    {
        name: 'product that wraps',
        steps: [
            after_line(ask[0], [type('65536 65536'), key('Enter')]),
            after_line(menu[1], [type('3'), key('Enter')]),
        ],
        screen: [
            ...ask,
            '65536 65536',
            ...menu,
            '3',
            ...lines(texts.product.replace('{n}', '0')),
            ...status(0),
        ],
    },
    {
        name: 'quotient, Backspace editing the line, an arrow key ignored',
        steps: [
            after_line(ask[0], [
                type('-7x'),
                key('Backspace'),
                key('ArrowLeft'),
                type(' 2'),
                key('Enter'),
            ]),
            after_line(menu[1], [type('4'), key('Enter')]),
        ],
        screen: [...ask, '-7 2', ...menu, '4', ...quotient('-3', '-1'), ...status(0)],
        log: [...ask, ...menu, ...quotient('-3', '-1'), logged_status(status(0))],
    },
    {
        name: 'Ctrl+H erases as Backspace does; F1 and Shift+Left edit nothing',
        steps: [
            after_line(ask[0], [
                type('12x'),
                key('Control+H'),
                key('F1'),
                key('Shift+ArrowLeft'),
                type(' 5'),
                key('Enter'),
            ]),
            after_line(menu[1], [type('1'), key('Enter')]),
        ],
        screen: [
            ...ask,
            '12 5',
            ...menu,
            '1',
            ...lines(texts.sum.replace('{n}', '17')),
            ...status(0),
        ],
    },
    {
        name: 'Backspace over a Hangul syllable erases both its cells',
        steps: [
            after_line(ask[0], [
                type('12 '),
                insert('가'),
                key('Backspace'),
                type('5'),
                key('Enter'),
            ]),
            after_line(menu[1], [type('2'), key('Enter')]),
        ],
        screen: [
            ...ask,
            '12 5',
            ...menu,
            '2',
            ...lines(texts.difference.replace('{n}', '7')),
            ...status(0),
        ],
    },
    {
        name: 'not an integer',
        steps: [after_line(ask[0], [type('abc'), key('Enter')])],
        screen: [...ask, 'abc', ...lines(texts.not_integer), ...status(1)],
        log: [...ask, ...lines(texts.not_integer), logged_status(status(1))],
    },
    {
        name: 'out of range',
        steps: [after_line(ask[0], [type('2147483648 1'), key('Enter')])],
        screen: [...ask, '2147483648 1', ...lines(texts.out_of_range), ...status(1)],
    },
    {
        name: 'division by zero',
        steps: [
            after_line(ask[0], [type('5 0'), key('Enter')]),
            after_line(menu[1], [type('4'), key('Enter')]),
        ],
        screen: [...ask, '5 0', ...menu, '4', ...lines(texts.divide_by_zero), ...status(1)],
    },
    {
        name: 'typed ahead: one line answers both questions',
        steps: [after_line(ask[0], [type('10 3 2'), key('Enter')])],
        screen: [
            ...ask,
            '10 3 2',
            ...menu,
            ...lines(texts.difference.replace('{n}', '7')),
            ...status(0),
        ],
    },
    {
        name: 'the end of input at the choice',
        steps: [
            after_line(ask[0], [type('12 5'), key('Enter')]),
            after_line(menu[1], [key('Control+D')]),
        ],
        screen: [...ask, '12 5', ...menu, ...lines(texts.not_integer), ...status(1)],
    },
    {
        // The first hands "7 2" over without a line end, so the program waits on for the end of
        // the 2; the second, on the line now empty, ends the input.
        name: 'Ctrl+D on a non-empty line, twice',
        steps: [after_line(ask[0], [type('7 2'), key('Control+D'), key('Control+D')])],
        screen: [...ask, `7 2${menu[0]}`, menu[1], ...lines(texts.not_integer), ...status(1)],
    },
    {
        name: 'lines pasted ahead are taken in order',
        options: { permissions: clipboard },
        steps: [after_line(ask[0], [paste('12\n5\n4\n')])],
        screen: [...ask, '12', '5', '4', ...menu, ...quotient('2', '2'), ...status(0)],
        log: [...ask, ...menu, ...quotient('2', '2'), logged_status(status(0))],
    },
    {
        name: 'paste by Ctrl+Shift+V and Shift+Insert',
        options: { permissions: clipboard },
        steps: [
            after_line(ask[0], [
                paste('20 ', 'Control+Shift+V'),
                paste('6', 'Shift+Insert'),
                key('Enter'),
            ]),
            after_line(menu[1], [type('4'), key('Enter')]),
        ],
        screen: [...ask, '20 6', ...menu, '4', ...quotient('3', '2'), ...status(0)],
    },
    {
        name: 'a new run',
        steps: [
            after_line(ask[0], [type('1 2'), key('Enter')]),
            after_line(menu[1], [type('9'), key('Enter')]),
            after_line(run_again, [key('Enter')]),
            after_line(ask[0], [type('6 7'), key('Enter')], 2),
            after_line(menu[1], [type('3'), key('Enter')], 2),
        ],
        screen: [
            ...ask,
            '1 2',
            ...menu,
            '9',
            ...status(0),
            ...ask,
            '6 7',
            ...menu,
            '3',
            ...lines(texts.product.replace('{n}', '42')),
            ...status(0),
        ],
        log: [
            ...ask,
            ...menu,
            logged_status(status(0)),
            ...ask,
            ...menu,
            ...lines(texts.product.replace('{n}', '42')),
            logged_status(status(0)),
        ],
    },
    {
        name: 'Ctrl+C interrupts a run, and Enter starts the next',
        steps: [
            after_line(ask[0], [type('12 5'), key('Enter')]),
            after_line(menu[1], [type('4'), key('Control+C')]),
            after_line(run_again, [key('Enter')]),
            after_line(ask[0], [type('8 3'), key('Enter')], 2),
            after_line(menu[1], [type('3'), key('Enter')], 2),
        ],
        screen: [
            ...ask,
            '12 5',
            ...menu,
            '4^C',
            ...interrupted,
            ...ask,
            '8 3',
            ...menu,
            '3',
            ...lines(texts.product.replace('{n}', '24')),
            ...status(0),
        ],
        log: [
            ...ask,
            ...menu,
            logged_status(interrupted),
            ...ask,
            ...menu,
            ...lines(texts.product.replace('{n}', '24')),
            logged_status(status(0)),
        ],
    },
    {
        name: 'the stop button interrupts a run, and the other button starts the next',
        steps: [
            after_line(ask[0], [type('1'), click('#stop')]),
            after_line(run_again, [pause(1100), click('#again')]),
            after_line(ask[0], [type('1 1'), key('Enter'), type('1'), key('Enter')], 2),
        ],
        screen: [
            ...ask,
            '1^C',
            ...interrupted,
            ...ask,
            '1 1',
            ...menu,
            '1',
            ...lines(texts.sum.replace('{n}', '2')),
            ...status(0),
        ],
    },
    // The run-again button takes the stop button's place: the second press of a double click or
    // tap, of two clicks 600 ms apart, or of Enter twice on the button starts nothing (a second
    // run would show its question within the second waited).
    ...[
        ['a double click', press_twice('#stop', 0)],
        ['two clicks 600 ms apart', press_twice('#stop', 600)],
        ['a double tap', press_twice('#stop', 0, 'touch'), 'phone'],
    ].map(([how, presses, profile]) => ({
        name: `stop pressed twice starts nothing: ${how}`,
        profile,
        steps: [after_line(ask[0], [type('1'), presses, pause(1000)])],
        screen: [...ask, '1^C', ...interrupted],
    })),
    {
        name: 'stop pressed twice starts nothing: Enter twice on the button',
        steps: [
            after_line(ask[0], [type('1'), focus('#stop'), key('Enter'), pause(600), key('Enter')]),
            after_line(run_again, [pause(1000)]),
        ],
        screen: [...ask, '1^C', ...interrupted],
    },
    {
        // A phone's keyboard inserts its text, or composes it, without key presses.
        name: 'phone: inserted full-width digits are no integer',
        profile: 'phone',
        steps: [after_line(ask[0], [insert('１２ ５'), key('Enter')])],
        screen: [...ask, '１２ ５', ...lines(texts.not_integer), ...status(1)],
    },
    {
        name: 'phone: inserted and composed text, each once',
        profile: 'phone',
        steps: [
            after_line(ask[0], [
                insert('12'),
                insert(' '),
                compose('ㅇ', '이', '일'),
                key('Enter'),
            ]),
        ],
        screen: [...ask, '12 일', ...lines(texts.not_integer), ...status(1)],
    },
    {
        name: 'phone: suggestions inserted with a line break',
        profile: 'phone',
        steps: [after_line(ask[0], [insert('9 4\n'), insert('3\n')])],
        screen: [
            ...ask,
            '9 4',
            ...menu,
            '3',
            ...lines(texts.product.replace('{n}', '36')),
            ...status(0),
        ],
    },
    {
        // At 320 pixels the menu is wider than the terminal and wraps; the log holds it whole.
        name: '320 pixels: long lines wrap, and the log holds them whole',
        profile: 'narrow',
        steps: [after_line(ask[0], [insert('-7 2\n'), insert('4\n')])],
        log: [...ask, ...menu, ...quotient('-3', '-1'), logged_status(status(0))],
    },
];

// How many runs have ended: their last line on the screen, or their entry in the log.
const ends = (rows) =>
    rows.filter((row) => row === run_again || row.endsWith(` ${run_again}`)).length;

for (const dialogue of dialogues) {
    test(dialogue.name, async () => {
        const { page, context, problems } = await open_page({
            profile: dialogue.profile,
            ...dialogue.options,
        });
        for (const step of dialogue.steps) {
            await wait_for_line(page, step.line, step.count);
            for (const action of step.actions) await act(page, action);
        }
        const count = ends(dialogue.screen ?? dialogue.log);
        await page.waitForFunction(
            ([wanted, times]) =>
                [...document.querySelectorAll('#log > *')].filter((entry) =>
                    entry.textContent.endsWith(wanted),
                ).length >= times,
            [run_again, count],
        );
        if (dialogue.screen) {
            await wait_for_line(page, run_again, count);
            assert.deepEqual(await read_screen(page), dialogue.screen);
        }
        if (dialogue.log) assert.deepEqual(await read_log(page), dialogue.log);
        assert.deepEqual(problems, []);
        await context.close();
    });
}

test('standard error is told apart in red', async () => {
    const { page, context } = await open_page();
    await wait_for_line(page, ask[0]);
    await page.keyboard.type('x');
    await page.keyboard.press('Enter');
    await wait_for_line(page, run_again);
    // The DOM renderer gives each run of cells with a foreground colour a class of its own.
    const coloured = await page.evaluate(() =>
        [...document.querySelectorAll('.xterm-rows span')]
            .filter((span) => /xterm-fg-1\b/.test(span.className))
            .map((span) => span.textContent)
            .join(''),
    );
    assert.equal(coloured.replace(/\s/g, ''), lines(texts.not_integer).join('').replace(/\s/g, ''));
    await context.close();
});

// The status lines hold only characters of one cell (ASCII) or two (Hangul), never one of those
// whose width fonts disagree on and that overlap the next cell (as "·" did).
test('the status lines hold no character of uncertain width', () => {
    for (const line of [...status(0), ...status(130), ...interrupted]) {
        assert.match(line, /^[\x20-\x7e\uac00-\ud7a3]+$/u, line);
    }
});

// No sideways scrolling at any width from 320 pixels: the terminal's columns follow its box.
for (const [width, height] of [
    [320, 640],
    [390, 844],
    [768, 1024],
    [1280, 720],
]) {
    test(`${width} pixels wide: the page and the terminal fit`, async () => {
        const { page, context } = await open_page({ viewport: { width, height } });
        await wait_for_line(page, ask[0]);
        const fits = () =>
            page.evaluate(() => {
                const box = document.getElementById('terminal').getBoundingClientRect();
                const screen = document.querySelector('.xterm-screen').getBoundingClientRect();
                return {
                    page: document.documentElement.scrollWidth <= window.innerWidth,
                    terminal: screen.right <= box.right,
                };
            });
        assert.deepEqual(await fits(), { page: true, terminal: true });
        // Turned sideways (or zoomed, or the window resized), the columns follow.
        const columns = () =>
            page.evaluate(
                () =>
                    document
                        .querySelector('.xterm-rows > div')
                        .parentElement.getBoundingClientRect().width,
            );
        const upright = await columns();
        await page.setViewportSize({ width: height, height: width });
        await page.waitForFunction(
            (was) => document.querySelector('.xterm-rows').getBoundingClientRect().width !== was,
            upright,
        );
        assert.deepEqual(await fits(), { page: true, terminal: true });
        await context.close();
    });
}

test('Tab and Shift+Tab leave the terminal, which shows where the focus is', async () => {
    const { page, context } = await open_page();
    await wait_for_line(page, ask[0]);
    const focused = () =>
        page.evaluate(() => document.activeElement.id || document.activeElement.className);
    const ring = () =>
        page.evaluate(() => getComputedStyle(document.getElementById('terminal')).outlineStyle);
    assert.equal(await focused(), 'xterm-helper-textarea');
    assert.notEqual(await ring(), 'none');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'stop');
    assert.equal(await ring(), 'none');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.tagName), 'A'); // the footer's links
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focused(), 'xterm-helper-textarea');
    // The run went on: a Tab reached the program as nothing.
    await page.keyboard.type('2 3');
    await page.keyboard.press('Enter');
    await wait_for_line(page, menu[1]);
    assert.deepEqual(await read_screen(page), [...ask, '2 3', ...menu]);
    await context.close();
});

test('Ctrl+C with a selection copies it, and the run goes on', async () => {
    const { page, context } = await open_page({ permissions: clipboard });
    await wait_for_line(page, ask[0]);
    await page.keyboard.type('42 6');
    // A double click selects the word under it: the first number, as typed.
    const row = page.locator('.xterm-rows > div').nth(1);
    const { x, y, height } = await row.boundingBox();
    await page.mouse.dblclick(x + 4, y + height / 2);
    await page.keyboard.press('Control+C');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '42');
    await page.keyboard.press('Enter');
    await wait_for_line(page, menu[1]);
    await page.keyboard.type('4');
    await page.keyboard.press('Enter');
    await wait_for_line(page, run_again);
    assert.deepEqual(await read_screen(page), [
        ...ask,
        '42 6',
        ...menu,
        '4',
        ...quotient('7', '0'),
        ...status(0),
    ]);
    await context.close();
});

// One live region, the page's log, so that each line is said once and in order; the terminal and
// its input have Korean names on elements whose roles take a name; axe-core finds nothing, light
// and dark, on a desktop and on a phone.
for (const [profile, colorScheme] of [
    ['desktop', 'light'],
    ['phone', 'dark'],
]) {
    test(`screen readers and axe-core: ${profile}, ${colorScheme}`, async () => {
        const { page, context } = await open_page({ profile, colorScheme, bypassCSP: true });
        await wait_for_line(page, ask[0]);
        const regions = await page.evaluate(() =>
            [
                ...document.querySelectorAll(
                    '[aria-live], [role="log"], [role="status"], [role="alert"], [role="marquee"], [role="timer"]',
                ),
            ].map((region) => region.id),
        );
        assert.deepEqual(regions, ['log']);
        const names = await page.evaluate(() =>
            [document.getElementById('terminal'), document.querySelector('textarea')].map(
                (element) => [element.tagName, element.getAttribute('aria-label')],
            ),
        );
        assert.deepEqual(names, [
            ['SECTION', 'intcalc 터미널 (terminal)'],
            ['TEXTAREA', 'intcalc 입력 (input)'],
        ]);
        await page.addScriptTag({ content: axe_source });
        const check = async (when) => {
            const violations = await page.evaluate(async () =>
                (await window.axe.run(document)).violations.map(
                    (violation) =>
                        `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`,
                ),
            );
            assert.deepEqual(violations, [], when);
        };
        // The stop button shown; then standard error's red and the run-again button; then an
        // interrupt's end.
        await check('at the first question');
        await page.keyboard.type('abc');
        await page.keyboard.press('Enter');
        await wait_for_line(page, run_again);
        await check('after an error');
        await page.keyboard.press('Enter');
        await wait_for_line(page, ask[0], 2);
        await page.keyboard.press('Control+C');
        await wait_for_line(page, run_again, 2);
        await check('after an interrupt');
        await context.close();
    });
}

test('a dark page in a dark colour scheme', async () => {
    const brightness = async (colorScheme) => {
        const { page, context } = await open_page({ colorScheme });
        const colour = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
        await context.close();
        return (
            colour
                .match(/\d+/g)
                .slice(0, 3)
                .map(Number)
                .reduce((sum, value) => sum + value, 0) / 3
        );
    };
    assert.ok((await brightness('light')) > 200);
    assert.ok((await brightness('dark')) < 50);
});

// A host that answers the folder's address without its slash with index.html: the page goes to
// the address with it, and runs.
test("the folder's address without its slash", async () => {
    const { page, context, problems } = await open_page({ address: server.url.replace(/\/$/, '') });
    await wait_for_line(page, ask[0]);
    assert.equal(new URL(page.url()).pathname, new URL(server.url).pathname);
    assert.deepEqual(problems, []);
    await context.close();
});

test('without JavaScript only the line that says so shows', async () => {
    const { page, context } = await open_page({ javaScriptEnabled: false });
    const shown = await page.evaluate(() => document.querySelector('main').innerText);
    assert.match(shown, /intcalc은 JavaScript로 실행됩니다/);
    assert.doesNotMatch(shown, /불러오는 중|Loading/);
    assert.equal(await page.locator('#terminal').isVisible(), false);
    assert.equal(await page.locator('.controls').isVisible(), false);
    await context.close();
});

// A paste far larger than any answer is echoed in large writes and read whole: the page answers
// it as the program does a file of the same bytes.
test('a paste of 200,000 characters is answered', async () => {
    const { page, context } = await open_page({ permissions: clipboard });
    await wait_for_line(page, ask[0]);
    await act(page, paste(`${'0'.repeat(200000)}12 ${'0'.repeat(1000)}5\n4\n`));
    await wait_for_log(page, logged_status(status(0)));
    assert.deepEqual(await read_log(page), [
        ...ask,
        ...menu,
        ...quotient('2', '2'),
        logged_status(status(0)),
    ]);
    await context.close();
});

// The service worker keeps the site: with the server gone, a reload runs intcalc. A new release
// (here the same files under another version) shows on the next visit online, in a new tab, from
// a host that sends Last-Modified and no Cache-Control, whose old files are a month old (the
// browser's cache may take such a file for fresh for days); the new release's worker keeps its
// own files, and drops the old release's.
test('offline: a reload with no server runs intcalc, and a new release replaces the old', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'intcalc-site-'));
    cpSync(SITE, folder, { recursive: true });
    const month_ago = new Date(Date.now() - 30 * 24 * 3600 * 1000);
    for (const name of readdirSync(folder)) utimesSync(join(folder, name), month_ago, month_ago);
    let site = await start_server(folder);
    const port = new URL(site.url).port;
    try {
        const { page, context, problems } = await open_page({ address: site.url });
        await wait_for_line(page, ask[0]);
        // Ready once its install has kept every file.
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        await site.stop();
        await page.reload();
        await wait_for_line(page, ask[0]);
        await page.keyboard.type('9 3');
        await page.keyboard.press('Enter');
        await wait_for_line(page, menu[1]);
        await page.keyboard.type('4');
        await page.keyboard.press('Enter');
        await wait_for_log(page, logged_status(status(0)));
        assert.deepEqual(await read_log(page), [
            ...ask,
            ...menu,
            ...quotient('3', '0'),
            logged_status(status(0)),
        ]);

        const version = /intcalc ([0-9][^ <]*)/.exec(
            readFileSync(join(folder, 'index.html'), 'utf8'),
        )[1];
        for (const name of ['index.html', 'sw.js']) {
            const file = join(folder, name);
            writeFileSync(file, readFileSync(file, 'utf8').replaceAll(version, '99.0.0'));
        }
        site = await start_server(folder, '--port', port);
        const tab = await context.newPage();
        await tab.goto(site.url);
        await tab.waitForFunction(() =>
            document.querySelector('footer').textContent.includes('intcalc 99.0.0'),
        );
        const scope = await tab.evaluate(() =>
            navigator.serviceWorker.ready.then((registration) => registration.scope),
        );
        const kept = `intcalc ${scope} 99.0.0`;
        await wait_until(
            tab,
            async (name) => {
                const names = await caches.keys();
                if (names.length !== 1 || names[0] !== name) return false;
                const kept_page = await caches.match('./', { cacheName: name });
                return (
                    kept_page !== undefined && (await kept_page.text()).includes('intcalc 99.0.0')
                );
            },
            kept,
        );
        assert.deepEqual(problems, []);
        await context.close();
    } finally {
        await site.stop();
        rmSync(folder, { recursive: true });
    }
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

    const compressed = await start_server(SITE, '--gzip');
    try {
        for (const [how, address] of [
            ['uncompressed', server.url],
            ['gzip', compressed.url],
        ]) {
            const context = await browser.newContext(); // an empty cache: a cold load
            const page = await context.newPage();
            const start = Date.now();
            await page.goto(address);
            await wait_for_line(page, ask[0]);
            t.diagnostic(`${how}: the first question after ${Date.now() - start} ms`);
            await context.close();
        }
    } finally {
        await compressed.stop();
    }
});
