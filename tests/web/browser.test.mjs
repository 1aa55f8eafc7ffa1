// The web page as people use it: on a desktop with a keyboard, on a phone (touch, inserted text,
// IME composition), pasting, with only the keyboard, through a screen reader's log, without the
// network. Its table of dialogues runs in three engines (engines.mjs): Chromium, Firefox and
// WebKitGTK, each row in every engine whose driver can express it; the other tests, in
// Chromium. Dialogues are compared with the console's text as it shows (its lines as the browser
// lays them out in text) and with the log as a screen reader gets it (Chromium's accessibility
// tree; in the others, what the markup does not hide from it). The Korean comes from the tests'
// own texts (texts.h, through texts_json).
// Environment: SITE (the site's folder), NODE_MODULES (the drivers' and axe-core's), CHROMIUM
// (the browser), TEXTS (the texts_json program); FIREFOX (firefox-esr) and WEBKIT_DRIVER and
// WEBKIT_BROWSER (WebKitWebDriver and MiniBrowser, with a DISPLAY) where those engines are run.
import assert from 'node:assert/strict';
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
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { gzipSync } from 'node:zlib';
import { start_server } from '../../tools/server_and_chromium.mjs';
import {
    chromium_engine,
    console_spot,
    firefox_engine,
    heard_in_chromium,
    webkit_engine,
} from './engines.mjs';

const { SITE, NODE_MODULES, CHROMIUM, TEXTS, FIREFOX, WEBKIT_DRIVER, WEBKIT_BROWSER } = process.env;
const node_modules = createRequire(`${NODE_MODULES}/`);
const axe_source = readFileSync(node_modules.resolve('axe-core/axe.min.js'), 'utf8');
const texts = JSON.parse(execFileSync(TEXTS, { encoding: 'utf8' }));
const lines = (text) => text.replace(/\n$/, '').split('\n');
const run_again = 'Enter: 다시 실행 (run again)';
const status = (n) => [`[종료 상태 ${n} / exit status ${n}]`, run_again];
const interrupted = ['[중단됨 130 / interrupted 130]', run_again];
// The log's entry for a turn: the lines that join it together (main.js), as a screen reader says
// them, one after the other.
const turn = (...turn_lines) => turn_lines.join(' ');
const ask = lines(texts.ask_numbers);
const menu = lines(texts.ask_operation_and_menu);
const quotient = (q, r) => lines(texts.quotient.replace('{q}', q).replace('{r}', r));

let server;
const chromium = chromium_engine(node_modules, CHROMIUM);
const engines = [chromium];
if (FIREFOX) engines.push(firefox_engine(node_modules, FIREFOX));
if (WEBKIT_DRIVER) {
    engines.push(
        webkit_engine(node_modules, { driver: WEBKIT_DRIVER, browser_binary: WEBKIT_BROWSER }),
    );
}
let browser; // Chromium's, for the tests that only it runs

before(async () => {
    server = await start_server(SITE);
    for (const engine of engines) await engine.start();
    browser = chromium.browser;
});

after(async () => {
    for (const engine of engines) await engine.stop();
    await server?.stop();
});

// Opens the page in Chromium, in a fresh context of the profile, collecting the errors it throws
// and every request to another host; once its script runs, waits for the program's first run.
async function open_page({ profile = 'desktop', address = server.url, ...options } = {}) {
    const page = await chromium.open({ address, profile, options });
    if (options.javaScriptEnabled !== false) await wait_for_run(page);
    return { page: page.playwright, context: page.playwright.context(), problems: page.problems };
}

// The first question stands in the page before any script runs; the rows act once the program
// runs (the keys typed before it does have a test of their own).
const wait_for_run = (page) => wait_until(page, () => !document.getElementById('stop').hidden);

// In the page: the console's lines as shown (the output, then a line the program has not ended),
// or the log's entries as a screen reader reads them.
function page_lines(which) {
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
const read_screen = (page) => page.evaluate(page_lines, 'screen');
// The log as a screen reader gets it (engines.mjs): from Chromium's accessibility tree, and where
// a driver gives none, from the page's markup.
const read_log = async (page) =>
    page.heard === undefined
        ? heard_in_chromium(page)
        : ((await page.heard()) ?? (await page.evaluate(page_lines, 'log')));

// Waits until the console's lines (or the log's entries) show line, the count-th time.
async function wait_for_line(page, line, count = 1, which = 'screen') {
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
const wait_for_log = (page, entry, count = 1) => wait_for_line(page, entry, count, 'log');

// Waits until predicate, run in the page with arg, resolves to a true value: Playwright's
// page.waitForFunction takes the promise an async predicate returns for a true value at once.
async function wait_until(page, predicate, arg) {
    const deadline = Date.now() + 10000;
    while (!(await page.evaluate(predicate, arg))) {
        if (Date.now() > deadline) throw new Error(`waited in vain for: ${predicate}`);
        await sleep(100);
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
// A phone keyboard's Enter as some send it: a paragraph inserted into the field, with no key.
const paragraph = () => ({ paragraph: true });
const focus = (selector) => ({ focus: selector });
// Two presses on the spot where selector is, gap milliseconds apart (0: a double click or tap),
// by the mouse or by touch.
const press_twice = (selector, gap, by = 'mouse') => ({ press_twice: selector, gap, by });

// A press of the mouse's left or middle button, or a tap, at a spot of the console
// (engines.mjs, console_spot): the text of its output's first line (or the index-th), beside it,
// or its empty lower part; a drag from one spot to another, as a selection is made.
const press_at = (how, name, index) => ({ press_at: how, spot: [name, index] });
const drag = (from, to) => ({ drag: [from, to] });
// The browser's back button.
const back = () => ({ back: true });
// What the page holds selected (checked, not done).
const selection_is = (text) => ({ selection_is: text });

const act = (page, action) => chromium.act_on(page, action);

// A step waits until the screen shows a line (the count-th time it does), then acts.
const after_line = (line, actions, count = 1) => ({ line, actions, count });
const clipboard = ['clipboard-read', 'clipboard-write'];

// The rows that start a second run: a first one ended off the menu (1 2, then 9), and a second
// that multiplies 6 by 7.
const first_run_off_the_menu = [
    after_line(ask[0], [type('1 2'), key('Enter')]),
    after_line(menu[1], [type('9'), key('Enter')]),
];
const second_run_screen = [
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
];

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
        name: 'quotient, Backspace and the caret editing the line',
        steps: [
            after_line(ask[0], [
                type('-7x'),
                key('Backspace'),
                key('ArrowLeft'),
                type('0'),
                key('End'),
                type(' 2'),
                key('Enter'),
            ]),
            after_line(menu[1], [type('4'), key('Enter')]),
        ],
        screen: [...ask, '-07 2', ...menu, '4', ...quotient('-3', '-1'), ...status(0)],
        log: [turn(...menu), turn(...quotient('-3', '-1'), ...status(0))],
    },
    {
        name: 'a selection typed over; F1 edits nothing',
        steps: [
            after_line(ask[0], [
                type('12x'),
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
        name: 'Backspace erases a Hangul syllable, and an emoji, as one character each',
        steps: [
            after_line(ask[0], [
                type('12 '),
                insert('가'),
                key('Backspace'),
                insert('😀'),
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
        log: [turn(...lines(texts.not_integer), ...status(1))],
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
        // What was handed over stays handed over: Backspace on the empty line erases nothing.
        name: 'Backspace on an empty line between two Ctrl+D',
        steps: [
            after_line(ask[0], [type('7 2'), key('Control+D'), key('Backspace'), key('Control+D')]),
        ],
        screen: [...ask, `7 2${menu[0]}`, menu[1], ...lines(texts.not_integer), ...status(1)],
    },
    {
        // A tab is white space to the program, and shown as the blank it is.
        name: 'a tab in pasted text',
        options: { permissions: clipboard },
        steps: [after_line(ask[0], [paste('12\t5\n4\n')])],
        screen: [...ask, '12 5', ...menu, '4', ...quotient('2', '2'), ...status(0)],
    },
    {
        name: 'lines pasted ahead are taken in order',
        options: { permissions: clipboard },
        steps: [after_line(ask[0], [paste('12\n5\n4\n')])],
        screen: [...ask, '12', '5', ...menu, '4', ...quotient('2', '2'), ...status(0)],
        log: [turn(...menu), turn(...quotient('2', '2'), ...status(0))],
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
        // The run ends at the choice 9; the line after it waits for the next run, as typed-ahead
        // input does for a terminal's next reader, and shows once that run takes it.
        name: 'lines pasted past the end of a run wait for the next',
        options: { permissions: clipboard },
        steps: [
            after_line(ask[0], [paste('1 2\n9\n7 7\n')]),
            after_line(run_again, [pause(300), key('Enter')]),
            after_line(menu[1], [type('3'), key('Enter')], 2),
        ],
        screen: [
            ...ask,
            '1 2',
            ...menu,
            '9',
            ...status(0),
            ...ask,
            '7 7',
            ...menu,
            '3',
            ...lines(texts.product.replace('{n}', '49')),
            ...status(0),
        ],
    },
    {
        // The text before the caret and the pasted lines make one line.
        name: 'a paste of lines after text typed',
        options: { permissions: clipboard },
        steps: [after_line(ask[0], [type('12 '), paste('5\n4\n')])],
        screen: [...ask, '12 5', ...menu, '4', ...quotient('2', '2'), ...status(0)],
    },
    {
        name: 'a line typed at the end of a run starts the next, which reads it',
        steps: [
            ...first_run_off_the_menu,
            after_line(run_again, [type('6 7'), key('Enter')]),
            after_line(menu[1], [type('3'), key('Enter')], 2),
        ],
        screen: second_run_screen,
    },
    {
        // Between runs there is no input to end: the next run reads as any other.
        name: 'Ctrl+D at the end of a run, then Enter, gives a whole run',
        steps: [
            ...first_run_off_the_menu,
            after_line(run_again, [key('Control+D'), key('Enter')]),
            after_line(ask[0], [type('6 7'), key('Enter')], 2),
            after_line(menu[1], [type('3'), key('Enter')], 2),
        ],
        screen: second_run_screen,
    },
    {
        // Up and Down recall the lines sent; past the newest, the line being typed comes back.
        name: 'Up and Down recall the lines sent',
        steps: [
            after_line(ask[0], [type('3 4'), key('Enter')]),
            after_line(menu[1], [type('9'), key('Enter')]),
            after_line(run_again, [key('Enter')]),
            after_line(ask[0], [key('ArrowUp'), key('ArrowUp'), key('Enter')], 2),
            after_line(
                menu[1],
                [type('1'), key('ArrowUp'), key('ArrowDown'), key('ArrowDown'), key('Enter')],
                2,
            ),
        ],
        screen: [
            ...ask,
            '3 4',
            ...menu,
            '9',
            ...status(0),
            ...ask,
            '3 4',
            ...menu,
            '1',
            ...lines(texts.sum.replace('{n}', '7')),
            ...status(0),
        ],
    },
    {
        // As in a terminal's window: a click on the console's text, beside it or on its empty
        // lower part puts the caret in its line.
        name: 'a click anywhere on the console types into its line',
        steps: [
            after_line(ask[0], [
                press_at('left', 'text'),
                type('12 5'),
                press_at('left', 'below'),
                key('Enter'),
            ]),
            after_line(menu[1], [press_at('left', 'beside'), type('4'), key('Enter')]),
        ],
        screen: [...ask, '12 5', ...menu, '4', ...quotient('2', '2'), ...status(0)],
    },
    {
        name: 'phone: a tap anywhere on the console types into its line',
        profile: 'phone',
        steps: [
            after_line(ask[0], [press_at('tap', 'below'), type('12 5'), key('Enter')]),
            after_line(menu[1], [press_at('tap', 'text', 2), type('4'), key('Enter')]),
        ],
        screen: [...ask, '12 5', ...menu, '4', ...quotient('2', '2'), ...status(0)],
    },
    {
        // A line of the log selected with the mouse stays selected (Ctrl+C copies it); the next
        // key typed, Backspace and Enter included, goes into the line.
        name: 'keys typed after a selection in the log go into the line',
        steps: [
            after_line(ask[0], [
                type('12 59'),
                drag(['start'], ['end']),
                selection_is(ask[0]),
                key('Backspace'),
                key('Enter'),
            ]),
            after_line(menu[1], [drag(['start', 3], ['end', 3]), type('4'), key('Enter')]),
        ],
        screen: [...ask, '12 5', ...menu, '4', ...quotient('2', '2'), ...status(0)],
    },
    {
        // The primary selection, here the echo of "3 4" selected in the log, pasted into the
        // line by a middle-click on the console.
        name: 'a middle-click on the console pastes the primary selection into the line',
        steps: [
            after_line(ask[0], [type('3 4'), key('Enter')]),
            after_line(menu[1], [
                drag(['start', 1], ['end', 1]),
                press_at('middle', 'below'),
                pause(200),
                key('Enter'),
            ]),
        ],
        screen: [
            ...ask,
            '3 4',
            ...menu,
            '3 4',
            ...lines(texts.product.replace('{n}', '12')),
            ...status(0),
        ],
    },
    {
        // Back from the licence, the page comes from the back/forward cache with its run
        // waiting, and the caret in its line.
        name: 'back from the licence during a run, the line takes the typing',
        engines: ['Firefox', 'WebKitGTK'],
        steps: [
            after_line(ask[0], [type('12 5'), key('Enter')]),
            after_line(menu[1], [
                click('footer a'),
                pause(500),
                back(),
                pause(500),
                type('4'),
                key('Enter'),
            ]),
        ],
        screen: [...ask, '12 5', ...menu, '4', ...quotient('2', '2'), ...status(0)],
    },
    {
        name: 'a new run',
        steps: [
            ...first_run_off_the_menu,
            after_line(run_again, [key('Enter')]),
            after_line(ask[0], [type('6 7'), key('Enter')], 2),
            after_line(menu[1], [type('3'), key('Enter')], 2),
        ],
        screen: second_run_screen,
        log: [
            turn(...menu),
            turn(...status(0)),
            turn(...ask),
            turn(...menu),
            turn(...lines(texts.product.replace('{n}', '42')), ...status(0)),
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
            turn(...menu),
            turn(...interrupted),
            turn(...ask),
            turn(...menu),
            turn(...lines(texts.product.replace('{n}', '24')), ...status(0)),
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
        // A phone keyboard's Enter may come as a paragraph inserted, with no key.
        name: "phone: the keyboard's Enter as insertParagraph",
        profile: 'phone',
        steps: [
            after_line(ask[0], [type('8 2'), paragraph()]),
            after_line(menu[1], [type('4'), paragraph()]),
        ],
        screen: [...ask, '8 2', ...menu, '4', ...quotient('4', '0'), ...status(0)],
    },
    {
        // Sixty digits, wider than the field at 390 pixels, erased: the program gets what shows.
        name: 'phone: Backspace across a line wider than the field',
        profile: 'phone',
        steps: [
            after_line(ask[0], [
                type('1'.repeat(60)),
                ...Array.from({ length: 60 }, () => key('Backspace')),
                type('3 4'),
                key('Enter'),
            ]),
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
        // At 320 pixels the menu is wider than the console and wraps; the log holds it whole.
        name: '320 pixels: long lines wrap, and the log holds them whole',
        profile: 'narrow',
        steps: [after_line(ask[0], [insert('-7 2\n'), insert('4\n')])],
        log: [turn(...menu), turn(...quotient('-3', '-1'), ...status(0))],
    },
];

// How many runs have ended: their last line on the screen, or their entry in the log.
const ends = (rows) =>
    rows.filter((row) => row === run_again || row.endsWith(` ${run_again}`)).length;

// Why an engine cannot run a dialogue: the first of its actions that its driver cannot express.
const cannot_run = (engine, dialogue) =>
    dialogue.steps
        .flatMap((step) => step.actions)
        .map((action) => engine.cannot(action))
        .find((why) => why !== '') ?? '';

for (const engine of engines) {
    for (const dialogue of dialogues) {
        const why =
            dialogue.engines && !dialogue.engines.includes(engine.name)
                ? `tried in ${dialogue.engines.join(' and ')}`
                : cannot_run(engine, dialogue);
        test(`${engine.name}: ${dialogue.name}`, { skip: why || false }, () =>
            run_dialogue(engine, dialogue),
        );
    }
}

async function run_dialogue(engine, dialogue) {
    const page = await engine.open({
        address: server.url,
        profile: dialogue.profile,
        options: dialogue.options,
    });
    try {
        await wait_for_run(page);
        for (const step of dialogue.steps) {
            await wait_for_line(page, step.line, step.count);
            for (const action of step.actions) {
                if (action.selection_is === undefined) await page.act(action);
                else {
                    const selected = await page.evaluate(() => String(getSelection()).trim());
                    assert.equal(selected, action.selection_is);
                }
            }
        }
        const count = ends(dialogue.screen ?? dialogue.log);
        await wait_until(
            page,
            ([wanted, times]) =>
                [...document.querySelectorAll('#output .end')].filter((entry) =>
                    entry.textContent.endsWith(wanted),
                ).length >= times,
            [run_again, count],
        );
        if (dialogue.screen) {
            await wait_for_line(page, run_again, count);
            assert.deepEqual(await read_screen(page), dialogue.screen);
        }
        if (dialogue.log) assert.deepEqual(await read_log(page), dialogue.log);
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
    }
}

// A first visit asks the host for each file of the site once: the page for what it shows and runs,
// the service worker's first install for the others (what the page loaded it takes from the
// browser's cache). The folder's address stands for index.html.
for (const engine of engines) {
    test(`${engine.name}: a first visit asks the host for each file once`, async () => {
        const folder = mkdtempSync(join(tmpdir(), 'intcalc-requests-'));
        const log = join(folder, 'requests');
        writeFileSync(log, '');
        const site = await start_server(SITE, '--log', log);
        const path = new URL(site.url).pathname;
        const wanted = readdirSync(SITE)
            .map((name) => `${path}${name === 'index.html' ? '' : name} 200`)
            .sort();
        const asked = () => readFileSync(log, 'utf8').split('\n').filter(Boolean).sort();
        const visit = await engine.visit(site.url);
        try {
            const deadline = Date.now() + 20000;
            while (asked().length < wanted.length && Date.now() < deadline) await sleep(100);
            await sleep(1000); // for a file asked for again
            assert.deepEqual(asked(), wanted);
        } finally {
            await visit.close();
            await site.stop();
            rmSync(folder, { recursive: true });
        }
    });
}

// A copy of the site in a folder of its own, its files dated a month back, as an old release's
// are on a host: such a file a browser's cache may take for fresh for days.
function copy_site(name = 'intcalc-site-') {
    const folder = mkdtempSync(join(tmpdir(), name));
    cpSync(SITE, folder, { recursive: true });
    const month_ago = new Date(Date.now() - 30 * 24 * 3600 * 1000);
    for (const file of readdirSync(folder)) utimesSync(join(folder, file), month_ago, month_ago);
    return folder;
}

const version_of = (folder) =>
    /intcalc ([0-9][^ <]*)/.exec(readFileSync(join(folder, 'index.html'), 'utf8'))[1];

// A second build of the site, published in place as a release is: another version, and a main
// script of other content that says which release it is, under the name the build gives it (its
// content's digest, name-by-content.mjs), with each mention of it following.
function publish_release(folder, version) {
    const main = readdirSync(folder).find((name) => /^main(\.[0-9a-f]+)?\.js$/.test(name));
    const source = `${readFileSync(join(folder, main), 'utf8')}\nwindow.intcalc_release = '${version}';\n`;
    const digest = createHash('sha256').update(source).digest('hex').slice(0, 12);
    const new_main = main === 'main.js' ? main : `main.${digest}.js`;
    const old_version = version_of(folder);
    rmSync(join(folder, main));
    writeFileSync(join(folder, new_main), source);
    for (const name of ['index.html', 'sw.js']) {
        const file = join(folder, name);
        const text = readFileSync(file, 'utf8');
        writeFileSync(file, text.replaceAll(main, new_main).replaceAll(old_version, version));
    }
}

// Reload, after a new release is published in place, from a host that sends Last-Modified alone:
// the page and its scripts come from one release, never the new page with the old scripts that
// the browser's cache still takes for fresh. Here without the service worker, as before it has
// installed (a first visit) or where a browser has none: the reload asks the browser's cache.
test('a reload after a release published in place runs the new release', async () => {
    const folder = copy_site();
    const site = await start_server(folder);
    try {
        const { page, context } = await open_page({ address: site.url, serviceWorkers: 'block' });
        publish_release(folder, '99.0.0');
        await page.reload();
        await wait_for_run(page);
        assert.match(await page.locator('footer').innerText(), /intcalc 99\.0\.0/);
        assert.equal(await page.evaluate(() => window.intcalc_release ?? null), '99.0.0');
        await context.close();
    } finally {
        await site.stop();
        rmSync(folder, { recursive: true });
    }
});

// The release's web zip unpacked, and its index.html opened as a file, as a downloaded zip's
// page is: where the browser refuses the page's modules from a file, the console says before
// any key that it needs a web server, with the command for its folder, and its line takes
// nothing; where it runs them (Firefox), the page runs.
for (const engine of engines) {
    test(`${engine.name}: the web zip unpacked and opened as a file`, async () => {
        const downloads = mkdtempSync(join(tmpdir(), 'my downloads '));
        const folder = join(downloads, `intcalc-${version_of(SITE)}-web`);
        cpSync(SITE, folder, { recursive: true });
        const page = await engine.open({ address: pathToFileURL(join(folder, 'index.html')).href });
        try {
            await wait_until(
                page,
                () =>
                    !document.getElementById('no-server').hidden ||
                    !document.getElementById('stop').hidden,
            );
            const refused = await page.evaluate(() => !document.getElementById('no-server').hidden);
            assert.equal(refused, engine.name !== 'Firefox');
            await page.act(type('12 5'));
            await page.act(key('Enter'));
            if (!refused) {
                await wait_for_line(page, menu[1]);
                return;
            }
            const said = await page.evaluate(() => document.getElementById('no-server').innerText);
            assert.match(said, /웹 서버로 여세요/);
            assert.ok(said.includes(`python3 -m http.server -d "${folder}"`), said);
            await sleep(500);
            assert.deepEqual(await page.evaluate(page_lines, 'screen'), ask);
            assert.equal(await page.evaluate(() => document.getElementById('line').value), '');
        } finally {
            await page.close();
            rmSync(downloads, { recursive: true });
        }
    });
}

// The line's accessible description is what the program asks, the first question from the
// start (it stands in the page, and the log does not say it). While the line has the focus each
// line is said by the log, and a changed description would be said again: it follows the
// program once the focus leaves, so that the line, focused again, tells the question asked.
test('the line tells a screen reader what the program asks, from the first question on', async () => {
    const { page, context } = await open_page();
    const description = async () => {
        const cdp = await context.newCDPSession(page);
        const { nodes } = await cdp.send('Accessibility.getFullAXTree');
        await cdp.detach();
        return nodes.find((node) => node.role?.value === 'textbox')?.description?.value;
    };
    const away_and_back = async () => {
        await page.keyboard.press('Tab');
        await page.keyboard.press('Shift+Tab');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'line');
    };
    assert.equal(await description(), ask.join(' '));
    await page.keyboard.type('12 5');
    await page.keyboard.press('Enter');
    await wait_for_line(page, menu[1]);
    assert.equal(await description(), ask.join(' '));
    await away_and_back();
    assert.equal(await description(), menu.join(' '));
    await page.keyboard.type('4');
    await page.keyboard.press('Enter');
    await wait_for_line(page, run_again);
    await away_and_back();
    assert.equal(await description(), run_again);
    await context.close();
});

// A right press on the console where nothing is selected puts an editable spot under the pointer
// and the focus in it, so that the menu offers Paste; what is pasted there (here by Ctrl+V, as no
// driver reaches a context menu) goes into the line.
test("the console's context menu offers Paste, into the line", async () => {
    const { page, context } = await open_page({ permissions: clipboard });
    await wait_for_line(page, ask[0]);
    const [x, y] = await page.evaluate(console_spot, ['below']);
    await page.mouse.click(x, y, { button: 'right' });
    const under = await page.evaluate(
        ([at_x, at_y]) => {
            const element = document.elementFromPoint(at_x, at_y);
            return [element.tagName, element === document.activeElement];
        },
        [x, y],
    );
    assert.deepEqual(under, ['TEXTAREA', true]);
    await act(page, paste('12 5\n4\n'));
    await wait_for_line(page, run_again);
    assert.deepEqual(await read_screen(page), [
        ...ask,
        '12 5',
        ...menu,
        '4',
        ...quotient('2', '2'),
        ...status(0),
    ]);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'line');
    await context.close();
});

test('a line of the log selected with the mouse is copied by Ctrl+C; then keys go into the line', async () => {
    const { page, context } = await open_page({ permissions: clipboard });
    await wait_for_line(page, ask[0]);
    await act(page, drag(['start'], ['end']));
    await page.keyboard.press('Control+C');
    assert.equal((await page.evaluate(() => navigator.clipboard.readText())).trim(), ask[0]);
    await page.keyboard.type('12 5');
    await page.keyboard.press('Enter');
    await wait_for_line(page, menu[1]);
    await context.close();
});

// Lines pasted past a run's end wait for the next run, and the console says how many; Ctrl+C
// drops them.
test('the lines that wait are counted, and Ctrl+C drops them', async () => {
    const { page, context } = await open_page({ permissions: clipboard });
    await wait_for_line(page, ask[0]);
    await act(page, paste('1 2\n9\n7 7\n8 8\n'));
    await wait_for_line(page, run_again);
    const waiting = () =>
        page.evaluate(() => {
            const element = document.getElementById('waiting');
            return element.hidden ? '' : element.textContent;
        });
    assert.equal(await waiting(), '2줄 대기 중 (2 lines waiting)');
    await page.keyboard.press('Control+C');
    assert.equal(await waiting(), '');
    await page.keyboard.press('Enter');
    await wait_for_line(page, ask[0], 2);
    await page.keyboard.type('2 2');
    await page.keyboard.press('Enter');
    await wait_for_line(page, menu[1], 2);
    await page.keyboard.type('3');
    await page.keyboard.press('Enter');
    await wait_for_line(page, run_again, 2);
    assert.deepEqual(
        (await read_screen(page)).slice(-6),
        ['2 2', ...menu, '3', ...lines(texts.product.replace('{n}', '4')), ...status(0)].slice(-6),
    );
    await context.close();
});

// A page left open through thousands of runs keeps the last 1,000 lines of its log.
test('the log keeps its last 1,000 lines', async () => {
    const { page, context } = await open_page({ permissions: clipboard });
    await wait_for_line(page, ask[0]);
    await act(page, paste(`${'\n'.repeat(1500)}1 2\n9\n`));
    await wait_for_line(page, run_again);
    assert.equal(
        await page.evaluate(() => document.querySelectorAll('#output .line').length),
        1000,
    );
    assert.deepEqual((await read_screen(page)).slice(-6), ['1 2', ...menu, '9', ...status(0)]);
    await context.close();
});

// Windows' high contrast takes the console's background away: its edge, and its line's, stay
// with the focus elsewhere.
test('forced colours: the console and its line keep an edge, focused or not', async () => {
    const { page, context } = await open_page();
    await page.emulateMedia({ forcedColors: 'active' });
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'stop');
    const edges = await page.evaluate(() =>
        ['console', 'line'].map(
            (id) => getComputedStyle(document.getElementById(id)).borderTopStyle,
        ),
    );
    assert.deepEqual(edges, ['solid', 'solid']);
    await context.close();
});

// Published at the top of a host, the worker answers and keeps only the site's own files and
// its page (whatever its query, as one page); the host's other pages pass by, never kept. A
// second copy of the site in another folder of the host keeps its own files beside.
test("at a host's top, the worker keeps to the site's own files", async () => {
    const folder = mkdtempSync(join(tmpdir(), 'intcalc-host-'));
    cpSync(SITE, folder, { recursive: true });
    cpSync(SITE, join(folder, 'copy'), { recursive: true });
    writeFileSync(join(folder, 'other.html'), '<!doctype html><title>other</title><p>another page');
    const site = await start_server(folder, '--top');
    try {
        const { page, context } = await open_page({ address: site.url });
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        await page.reload();
        await wait_for_run(page);
        for (const address of [
            'other.html',
            'other.html?utm_source=x',
            '?fbclid=1',
            'index.html?a=b',
        ]) {
            await page.goto(`${site.url}${address}`);
        }
        await page.goto(`${site.url}copy/`);
        await wait_for_run(page);
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        const kept = await page.evaluate(async () => {
            const all = {};
            for (const name of await caches.keys()) {
                const cache = await caches.open(name);
                all[name.split(' ')[1]] = (await cache.keys()).map((request) => request.url).sort();
            }
            return all;
        });
        const files = (path) =>
            readdirSync(SITE)
                .filter((name) => name !== 'sw.js' && name !== 'index.html')
                .map((name) => `${site.url}${path}${name}`)
                .concat(`${site.url}${path}`)
                .sort();
        assert.deepEqual(kept, { [site.url]: files(''), [`${site.url}copy/`]: files('copy/') });
        await context.close();
    } finally {
        await site.stop();
        rmSync(folder, { recursive: true });
    }
});

// A failed answer online (the host lost a file) is passed on, and the file kept stays.
test('a failed answer is not kept in place of a file', async () => {
    const folder = copy_site();
    const site = await start_server(folder);
    try {
        const { page, context } = await open_page({ address: site.url });
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        await page.reload();
        await wait_for_run(page);
        rmSync(join(folder, 'LICENSE.txt'));
        assert.equal(
            await page.evaluate(() => fetch('LICENSE.txt').then((answer) => answer.status)),
            404,
        );
        await sleep(300);
        const kept = await page.evaluate(async () => {
            const answer = await caches.match('LICENSE.txt');
            return [answer?.status, (await answer?.text())?.startsWith('MIT')];
        });
        assert.deepEqual(kept, [200, true]);
        await context.close();
    } finally {
        await site.stop();
        rmSync(folder, { recursive: true });
    }
});

test('standard error is told apart in red', async () => {
    const { page, context } = await open_page();
    await wait_for_line(page, ask[0]);
    await page.keyboard.type('x');
    await page.keyboard.press('Enter');
    await wait_for_line(page, run_again);
    const red = await page.evaluate(() =>
        [...document.querySelectorAll('#output span')]
            .filter((span) => {
                const [r, g, b] = getComputedStyle(span).color.match(/\d+/g).map(Number);
                return r > 200 && g < 150 && b < 150;
            })
            .map((span) => span.textContent)
            .join(''),
    );
    assert.equal(red, lines(texts.not_integer).join(''));
    await context.close();
});

// The status lines hold only characters of one cell (ASCII) or two (Hangul), never one of those
// whose width fonts disagree on and that overlap the next cell (as "·" did).
test('the status lines hold no character of uncertain width', () => {
    for (const line of [...status(0), ...status(130), ...interrupted]) {
        assert.match(line, /^[\x20-\x7e\uac00-\ud7a3]+$/u, line);
    }
});

// No sideways scrolling at any width from 320 pixels: the console's lines wrap within it.
for (const [width, height] of [
    [320, 640],
    [390, 844],
    [768, 1024],
    [1280, 720],
]) {
    test(`${width} pixels wide: the page and the console fit`, async () => {
        const { page, context } = await open_page({ viewport: { width, height } });
        await wait_for_line(page, ask[0]);
        await page.keyboard.type('1 2');
        await page.keyboard.press('Enter');
        await wait_for_line(page, menu[1]);
        const fits = () =>
            page.evaluate(() => {
                const box = document.getElementById('console').getBoundingClientRect();
                const shown = [...document.querySelectorAll('#console .line, #line')];
                return {
                    page: document.documentElement.scrollWidth <= window.innerWidth,
                    console: shown.every((line) => line.getBoundingClientRect().right <= box.right),
                };
            });
        assert.deepEqual(await fits(), { page: true, console: true });
        // Turned sideways (or zoomed, or the window resized), the lines follow.
        await page.setViewportSize({ width: height, height: width });
        assert.deepEqual(await fits(), { page: true, console: true });
        await context.close();
    });
}

test('Tab and Shift+Tab leave the console, which shows where the focus is', async () => {
    const { page, context } = await open_page();
    await wait_for_line(page, ask[0]);
    const focused = () => page.evaluate(() => document.activeElement.id);
    const ring = () =>
        page.evaluate(() => getComputedStyle(document.getElementById('console')).outlineStyle);
    assert.equal(await focused(), 'line');
    assert.notEqual(await ring(), 'none');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'stop');
    assert.equal(await ring(), 'none');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.tagName), 'A'); // the footer's links
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focused(), 'line');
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
    const { x, y, height } = await page.locator('#line').boundingBox();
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

// One live region, the console's output, a log, so that each line is said once and in order; the
// console, its output and its input have Korean names; axe-core finds nothing, light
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
        assert.deepEqual(regions, ['output']);
        const names = await page.evaluate(() =>
            ['console', 'output', 'line'].map((id) => {
                const element = document.getElementById(id);
                return [element.tagName, element.getAttribute('aria-label')];
            }),
        );
        assert.deepEqual(names, [
            ['SECTION', 'intcalc 콘솔 (console)'],
            ['DIV', 'intcalc 출력 (output)'],
            ['INPUT', 'intcalc 입력 (input)'],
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
    assert.equal(await page.locator('#console').isVisible(), false);
    assert.equal(await page.locator('.controls').isVisible(), false);
    await context.close();
});

// A paste far larger than any answer is read whole: the page answers it as the program does a
// file of the same bytes, and shows the long line by its two ends.
test('a paste of 200,000 characters is answered', async () => {
    const { page, context } = await open_page({ permissions: clipboard });
    await wait_for_line(page, ask[0]);
    const long_line = `${'0'.repeat(200000)}12 ${'0'.repeat(1000)}5`;
    await act(page, paste(`${long_line}\n4\n`));
    await wait_for_log(page, turn(...quotient('2', '2'), ...status(0)));
    assert.deepEqual(await read_log(page), [
        turn(...menu),
        turn(...quotient('2', '2'), ...status(0)),
    ]);
    assert.deepEqual(await read_screen(page), [
        ...ask,
        `${long_line.slice(0, 2048)} … ${long_line.slice(-2048)}`,
        ...menu,
        '4',
        ...quotient('2', '2'),
        ...status(0),
    ]);
    await context.close();
});

// A page in Chromium, not yet loaded, whose files matching pattern come a second and a half late,
// as on a slow phone or network.
async function open_held_back(pattern) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.route(pattern, async (route) => {
        await sleep(1500);
        await route.continue();
    });
    return { page, context };
}

// From the moment the field shows, what is typed reaches the program, Enter included, in order,
// as a terminal keeps typed-ahead input for its reader: here the page's script comes late.
test('keys typed before the page is ready reach the program', async () => {
    const { page, context } = await open_held_back('**/main.*.js');
    await page.goto(server.url, { waitUntil: 'commit' });
    await page.waitForFunction(() => document.activeElement?.id === 'line');
    assert.equal(await page.evaluate(() => typeof window.intcalc_typed_ahead), 'object');
    await page.keyboard.type('12 5');
    await page.keyboard.press('Enter');
    await page.keyboard.type('4');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.getElementById('stop').hidden), true);
    await wait_for_line(page, run_again);
    assert.deepEqual(await read_screen(page), [
        ...ask,
        '12 5',
        ...menu,
        '4',
        ...quotient('2', '2'),
        ...status(0),
    ]);
    await context.close();
});

// While the program itself is on its way (here late), the page's script runs
// and keeps what is typed for it, Ctrl+D included.
test('keys typed while the program is on its way reach it', async () => {
    const { page, context } = await open_held_back('**/intcalc.*.wasm');
    await page.goto(server.url);
    await page.waitForFunction(() => window.intcalc_typed_ahead === null);
    await page.keyboard.type('7 2');
    await page.keyboard.press('Control+D');
    await page.keyboard.press('Control+D');
    assert.equal(await page.evaluate(() => document.getElementById('stop').hidden), true);
    await wait_for_line(page, run_again);
    assert.deepEqual(await read_screen(page), [
        ...ask,
        `7 2${menu[0]}`,
        menu[1],
        ...lines(texts.not_integer),
        ...status(1),
    ]);
    await context.close();
});

// The service worker keeps the site: with the server gone, a reload runs intcalc, and the page's
// address with index.html opens it. A new release
// (here the same files under another version) shows on the next visit online, in a new tab, from
// a host that sends Last-Modified and no Cache-Control, whose old files are a month old (the
// browser's cache may take such a file for fresh for days); the new release's worker keeps its
// own files, the changed ones as the host sends them, and drops the old release's.
test('offline: a reload with no server runs intcalc, and a new release replaces the old', async () => {
    const folder = copy_site();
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
        await wait_for_log(page, turn(...quotient('3', '0'), ...status(0)));
        assert.deepEqual(await read_log(page), [
            turn(...menu),
            turn(...quotient('3', '0'), ...status(0)),
        ]);
        // The page under its own name is the same file, kept once.
        await page.goto(`${site.url}index.html`);
        await wait_for_run(page);
        // And a shared link's address, with a query.
        await page.goto(`${site.url}?utm_source=chat`);
        await wait_for_run(page);

        const version = version_of(folder);
        for (const name of ['index.html', 'sw.js']) {
            const file = join(folder, name);
            writeFileSync(file, readFileSync(file, 'utf8').replaceAll(version, '99.0.0'));
        }
        // A file that the page never loads, which the browser's cache still holds as it was.
        writeFileSync(join(folder, 'LICENSE.txt'), 'intcalc 99.0.0\n', { flag: 'a' });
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
                for (const file of ['./', 'LICENSE.txt']) {
                    const kept_file = await caches.match(file, { cacheName: name });
                    if (!(await kept_file?.text())?.includes('intcalc 99.0.0')) return false;
                }
                return true;
            },
            kept,
        );
        // Online too, the page under its own name is kept under the folder's address alone.
        await tab.goto(`${site.url}index.html`);
        await wait_for_run(tab);
        const kept_files = await tab.evaluate(async (name) => {
            const cache = await caches.open(name);
            return (await cache.keys()).map((request) => request.url);
        }, kept);
        // Each file of the site but the worker's own, index.html as the folder.
        const site_files = readdirSync(folder).filter((name) => name !== 'sw.js');
        assert.equal(kept_files.length, site_files.length, kept_files.join(' '));
        assert.deepEqual(problems, []);
        await context.close();
    } finally {
        await site.stop();
        rmSync(folder, { recursive: true });
    }
});

// The budget: the whole site, gzip'd as a host sends it, within 40 KB. The cold load to the first
// question, served compressed and not, is reported (node --test's diagnostics), not judged.
test('the site transfers within 40 KB, and loads', async (t) => {
    const sizes = readdirSync(SITE).map((name) => {
        const bytes = readFileSync(`${SITE}/${name}`);
        return { name, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
    });
    for (const { name, raw, gzip } of sizes) t.diagnostic(`${name}: ${raw} bytes, ${gzip} gzip'd`);
    const total = sizes.reduce((sum, size) => sum + size.gzip, 0);
    t.diagnostic(`the site: ${total} bytes gzip'd`);
    assert.ok(total <= 40 * 1024, `the site is ${total} bytes gzip'd`);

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
