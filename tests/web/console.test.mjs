// The console by hand, in Chromium: its context menu's Paste, a selection copied, the lines that
// wait for the next run, the log's cap of 1,000 lines, a paste far larger than any answer, and
// standard error told apart.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
    ask,
    checked,
    chromium,
    clipboard,
    drag,
    key,
    lines,
    menu,
    open_page,
    paste,
    press_at,
    quotient,
    read_log,
    read_screen,
    run_again,
    status,
    texts,
    turn,
    type,
    use_browsers,
    wait_for_line,
    wait_for_log,
    wait_until,
} from './fixture.mjs';
import { console_spot } from './engines.mjs';

use_browsers([chromium]);

// A right press on the console where nothing is selected puts an editable spot under the pointer
// and the focus in it, so that the menu offers Paste; what is pasted there (here by Ctrl+V, as no
// driver reaches a context menu) goes into the line.
test("the console's context menu offers Paste, into the line", async () => {
    const page = await open_page({ permissions: clipboard });
    await wait_for_line(page, ask[0]);
    const [x, y] = await page.evaluate(console_spot, ['below']);
    await page.playwright.mouse.click(x, y, { button: 'right' });
    const under = await page.evaluate(
        ([at_x, at_y]) => {
            const element = document.elementFromPoint(at_x, at_y);
            return [element.tagName, element === document.activeElement];
        },
        [x, y],
    );
    assert.deepEqual(under, ['TEXTAREA', true]);
    await page.act(paste('12 5\n4\n'));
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
    await page.close();
});

test("the first screen's line selected with the mouse is copied by Ctrl+C; then keys go into the line", async () => {
    const page = await open_page({ permissions: clipboard });
    await wait_for_line(page, ask[0]);
    await page.act(drag(['start'], ['end']));
    await page.act(key('Control+C'));
    assert.equal((await page.evaluate(() => navigator.clipboard.readText())).trim(), ask[0]);
    await page.act(type('12 5'));
    await page.act(key('Enter'));
    await wait_for_line(page, menu[1]);
    await page.close();
});

test('Ctrl+C with a selection copies it, and the run goes on', async () => {
    const page = await open_page({ permissions: clipboard });
    await wait_for_line(page, ask[0]);
    await page.act(type('42 6'));
    // A double click selects the word under it: the first number, as typed.
    const { x, y, height } = await page.playwright.locator('#line').boundingBox();
    await page.playwright.mouse.dblclick(x + 4, y + height / 2);
    await page.act(key('Control+C'));
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '42');
    await page.act(key('Enter'));
    await wait_for_line(page, menu[1]);
    await page.act(type('4'));
    await page.act(key('Enter'));
    await wait_for_line(page, run_again);
    assert.deepEqual(await read_screen(page), [
        ...ask,
        '42 6',
        ...menu,
        '4',
        ...quotient('7', '0'),
        ...status(0),
    ]);
    await page.close();
});

// Lines pasted past a run's end wait for the next run, and the console says how many; Ctrl+C
// drops them.
test('the lines that wait are counted, and Ctrl+C drops them', async () => {
    const page = await open_page({ permissions: clipboard });
    await wait_for_line(page, ask[0]);
    await page.act(paste('1 2\n9\n7 7\n8 8\n'));
    await wait_for_line(page, run_again);
    const waiting = () => page.evaluate(checked.waiting);
    assert.equal(await waiting(), '2줄 대기 중 (2 lines waiting)');
    await page.act(key('Control+C'));
    assert.equal(await waiting(), '');
    await page.act(key('Enter'));
    await wait_for_line(page, ask[0], 2);
    await page.act(type('2 2'));
    await page.act(key('Enter'));
    await wait_for_line(page, menu[1], 2);
    await page.act(type('3'));
    await page.act(key('Enter'));
    await wait_for_line(page, run_again, 2);
    assert.deepEqual(
        (await read_screen(page)).slice(-6),
        ['2 2', ...menu, '3', ...lines(texts.product.replace('{n}', '4')), ...status(0)].slice(-6),
    );
    await page.close();
});

// A page left open through thousands of runs keeps the last 1,000 lines of its log.
test('the log keeps its last 1,000 lines', async () => {
    const page = await open_page({ permissions: clipboard });
    await wait_for_line(page, ask[0]);
    await page.act(paste(`${'\n'.repeat(1500)}1 2\n9\n`));
    await wait_for_line(page, run_again);
    assert.equal(
        await page.evaluate(() => document.querySelectorAll('#output .line').length),
        1000,
    );
    assert.deepEqual((await read_screen(page)).slice(-6), ['1 2', ...menu, '9', ...status(0)]);
    await page.close();
});

// Past the cap, the first screen goes with the oldest lines, and a turn of several lines loses
// its first line with the break after it: every line counts once, and no turn begins with a
// break. Here a first run of several turns stands before the long one.
test('past the cap, the first screen goes and every line counts once', async () => {
    const page = await open_page({ permissions: clipboard });
    await wait_for_line(page, ask[0]);
    await page.act(paste('1 2\n9\n'));
    await wait_for_line(page, run_again);
    await page.act(key('Enter'));
    await wait_for_line(page, ask[0], 2);
    await page.act(paste(`${'\n'.repeat(1500)}1 2\n9\n`));
    // The first run's end has gone with the oldest lines: the second's shows the button.
    await wait_until(page, () => !document.getElementById('again').hidden);
    const log = await page.evaluate(() => ({
        lines: document.querySelectorAll('#output .line').length,
        first_screen: document.getElementById('first-screen').childElementCount,
        turns_begun_by_a_break: [...document.getElementById('output').children].filter(
            (entry) => entry.firstElementChild?.tagName === 'BR',
        ).length,
    }));
    assert.deepEqual(log, { lines: 1000, first_screen: 0, turns_begun_by_a_break: 0 });
    assert.deepEqual((await read_screen(page)).slice(-6), ['1 2', ...menu, '9', ...status(0)]);
    await page.close();
});

// A right press on a selection leaves it selected, so that the context menu offers Copy: the
// spot that offers Paste is for a press where nothing is selected.
test('a right press on a selection keeps it', async () => {
    const page = await open_page();
    await wait_for_line(page, ask[0]);
    await page.act(drag(['start'], ['end']));
    await page.act(press_at('right', 'text'));
    assert.equal(await page.evaluate(checked.selection), ask[0]);
    assert.notEqual(await page.evaluate(() => document.activeElement.tagName), 'TEXTAREA');
    await page.close();
});

// A paste far larger than any answer is read whole: the page answers it as the program does a
// file of the same bytes, and shows the long line by its two ends.
test('a paste of 200,000 characters is answered', async () => {
    const page = await open_page({ permissions: clipboard });
    await wait_for_line(page, ask[0]);
    const long_line = `${'0'.repeat(200000)}12 ${'0'.repeat(1000)}5`;
    await page.act(paste(`${long_line}\n4\n`));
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
    await page.close();
});

test('standard error is told apart in red', async () => {
    const page = await open_page();
    await wait_for_line(page, ask[0]);
    await page.act(type('x'));
    await page.act(key('Enter'));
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
    await page.close();
});
