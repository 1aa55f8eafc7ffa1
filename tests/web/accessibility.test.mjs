// The page for every person, in Chromium: what a screen reader is told (the line's description,
// the one live region, axe-core's checks), the keyboard alone, forced and dark colours, and
// every width from 320 pixels.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import {
    ask,
    chromium,
    interrupted,
    key,
    menu,
    node_modules,
    open_page,
    read_screen,
    run_again,
    status,
    type,
    use_browsers,
    wait_for_line,
} from './fixture.mjs';

const axe_source = readFileSync(node_modules.resolve('axe-core/axe.min.js'), 'utf8');

use_browsers([chromium]);

// The line's accessible description, from Chromium's accessibility tree.
async function line_description(page) {
    const cdp = await page.playwright.context().newCDPSession(page.playwright);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    await cdp.detach();
    return nodes.find((node) => node.role?.value === 'textbox')?.description?.value;
}

// The line's accessible description is what the program asks, the first question from the
// start (it stands in the page, and the log does not say it). While the line has the focus each
// line is said by the log, and a changed description would be said again: it follows the
// program once the focus leaves, so that the line, focused again, tells the question asked.
test('the line tells a screen reader what the program asks, from the first question on', async () => {
    const page = await open_page();
    const description = () => line_description(page);
    const away_and_back = async () => {
        await page.act(key('Tab'));
        await page.act(key('Shift+Tab'));
        assert.equal(await page.evaluate(() => document.activeElement.id), 'line');
    };
    assert.equal(await description(), ask.join(' '));
    await page.act(type('12 5'));
    await page.act(key('Enter'));
    await wait_for_line(page, menu[1]);
    assert.equal(await description(), ask.join(' '));
    await away_and_back();
    assert.equal(await description(), menu.join(' '));
    await page.act(type('4'));
    await page.act(key('Enter'));
    await wait_for_line(page, run_again);
    await away_and_back();
    assert.equal(await description(), run_again);
    await page.close();
});

// Enter on the run-again button brings the focus to the line as the next run starts: the line
// tells that run's question, not how to start it.
test('after the run-again button, the line tells the new question', async () => {
    const page = await open_page();
    const description = () => line_description(page);
    await page.act(type('1 2'));
    await page.act(key('Enter'));
    await wait_for_line(page, menu[1]);
    await page.act(type('9'));
    await page.act(key('Enter'));
    await wait_for_line(page, run_again);
    await page.act(key('Tab'));
    assert.equal(await page.evaluate(() => document.activeElement.id), 'again');
    await sleep(1100); // a press within a second of the end is taken for the one that ended it
    await page.act(key('Enter'));
    await wait_for_line(page, ask[0], 2);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'line');
    assert.equal(await description(), ask.join(' '));
    await page.close();
});

// One live region, the console's output, a log, so that each line is said once and in order; the
// console, its output and its input have Korean names; axe-core finds nothing, light
// and dark, on a desktop and on a phone.
for (const [profile, colorScheme] of [
    ['desktop', 'light'],
    ['phone', 'dark'],
]) {
    test(`screen readers and axe-core: ${profile}, ${colorScheme}`, async () => {
        const page = await open_page({ profile, colorScheme, bypassCSP: true });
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
        await page.playwright.addScriptTag({ content: axe_source });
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
        await page.act(type('abc'));
        await page.act(key('Enter'));
        await wait_for_line(page, run_again);
        await check('after an error');
        await page.act(key('Enter'));
        await wait_for_line(page, ask[0], 2);
        await page.act(key('Control+C'));
        await wait_for_line(page, run_again, 2);
        await check('after an interrupt');
        await page.close();
    });
}

test('Tab and Shift+Tab leave the console, which shows where the focus is', async () => {
    const page = await open_page();
    await wait_for_line(page, ask[0]);
    const focused = () => page.evaluate(() => document.activeElement.id);
    const ring = () =>
        page.evaluate(() => getComputedStyle(document.getElementById('console')).outlineStyle);
    assert.equal(await focused(), 'line');
    assert.notEqual(await ring(), 'none');
    await page.act(key('Tab'));
    assert.equal(await focused(), 'stop');
    assert.equal(await ring(), 'none');
    await page.act(key('Tab'));
    assert.equal(await page.evaluate(() => document.activeElement.tagName), 'A'); // the footer's links
    await page.act(key('Shift+Tab'));
    await page.act(key('Shift+Tab'));
    assert.equal(await focused(), 'line');
    // The run went on: a Tab reached the program as nothing.
    await page.act(type('2 3'));
    await page.act(key('Enter'));
    await wait_for_line(page, menu[1]);
    assert.deepEqual(await read_screen(page), [...ask, '2 3', ...menu]);
    await page.close();
});

// Windows' high contrast takes the console's background away: its edge, and its line's, stay
// with the focus elsewhere.
test('forced colours: the console and its line keep an edge, focused or not', async () => {
    const page = await open_page();
    await page.playwright.emulateMedia({ forcedColors: 'active' });
    await page.act(key('Tab'));
    assert.equal(await page.evaluate(() => document.activeElement.id), 'stop');
    const edges = await page.evaluate(() =>
        ['console', 'line'].map(
            (id) => getComputedStyle(document.getElementById(id)).borderTopStyle,
        ),
    );
    assert.deepEqual(edges, ['solid', 'solid']);
    await page.close();
});

test('a dark page in a dark colour scheme', async () => {
    const brightness = async (colorScheme) => {
        const page = await open_page({ colorScheme });
        const colour = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
        await page.close();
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

// Where the console is shows at 3:1 at least against the page around it (what the edge of a
// control needs, WCAG's non-text contrast), by its edge or its background, in light and dark,
// with the focus in its line or on a button: the focus ring is not all that shows it.
function console_edge_contrast() {
    const luminance = (colour) => {
        const [r, g, b] = colour
            .match(/\d+(\.\d+)?/g)
            .slice(0, 3)
            .map((value) => {
                const c = Number(value) / 255;
                return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
            });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const contrast = (a, b) => {
        const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
        return (light + 0.05) / (dark + 0.05);
    };
    const style = getComputedStyle(document.getElementById('console'));
    const page = getComputedStyle(document.body).backgroundColor;
    const edge = style.borderTopWidth === '0px' ? 1 : contrast(style.borderTopColor, page);
    return Math.max(edge, contrast(style.backgroundColor, page));
}

for (const colorScheme of ['light', 'dark']) {
    test(`the console's edge shows against the page: ${colorScheme}`, async () => {
        const page = await open_page({ colorScheme });
        await wait_for_line(page, ask[0]);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'line');
        const focused = await page.evaluate(console_edge_contrast);
        await page.act(key('Tab'));
        assert.equal(await page.evaluate(() => document.activeElement.id), 'stop');
        const unfocused = await page.evaluate(console_edge_contrast);
        assert.ok(
            focused >= 3 && unfocused >= 3,
            `${focused.toFixed(2)}:1, ${unfocused.toFixed(2)}:1`,
        );
        await page.close();
    });
}

// No sideways scrolling at any width from 320 pixels: the console's lines wrap within it.
for (const [width, height] of [
    [320, 640],
    [390, 844],
    [768, 1024],
    [1280, 720],
]) {
    test(`${width} pixels wide: the page and the console fit`, async () => {
        const page = await open_page({ viewport: { width, height } });
        await wait_for_line(page, ask[0]);
        await page.act(type('1 2'));
        await page.act(key('Enter'));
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
        await page.playwright.setViewportSize({ width: height, height: width });
        assert.deepEqual(await fits(), { page: true, console: true });
        await page.close();
    });
}

// The status lines hold only characters of one cell (ASCII) or two (Hangul), never one of those
// whose width fonts disagree on and that overlap the next cell (as "·" did).
test('the status lines hold no character of uncertain width', () => {
    for (const line of [...status(0), ...status(130), ...interrupted]) {
        assert.match(line, /^[\x20-\x7e\uac00-\ud7a3]+$/u, line);
    }
});
