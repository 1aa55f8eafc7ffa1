// The dialogues as people have them with the page, a table run in every engine (engines.mjs)
// whose driver can express a row's actions: typed, inserted, composed and pasted lines, keys,
// clicks, taps and selections, several runs in one page. Each row is compared with the console's
// text as it shows (its lines as the browser lays them out in text) and with the log as a screen
// reader gets it (fixture.mjs, read_log).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
    ask,
    back,
    checked,
    click,
    clipboard,
    compose,
    drag,
    engines,
    focus,
    insert,
    interrupted,
    key,
    lines,
    menu,
    paragraph,
    paste,
    pause,
    press_at,
    press_twice,
    quotient,
    read_log,
    read_screen,
    run_again,
    selection_is,
    server,
    status,
    tap,
    tap_twice,
    texts,
    turn,
    type,
    use_browsers,
    waiting_is,
    wait_for_line,
    wait_for_run,
    wait_until,
} from './fixture.mjs';

use_browsers(engines);

// A step waits until the screen shows a line (the count-th time it does), then acts.
const after_line = (line, actions, count = 1) => ({ line, actions, count });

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
        // The menu's first line shares its line with the echo: the screen reader hears it. The
        // input has ended, so the program reads no more, and its last turn is one.
        log: [turn(...menu, ...lines(texts.not_integer), ...status(1))],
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
            after_line(run_again, [
                pause(300),
                waiting_is('1줄 대기 중 (1 line waiting)'),
                key('Enter'),
            ]),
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
        // A line sent twice in a row is recalled once, as a shell's history keeps it: Up, Up
        // goes past "5" to the line before it.
        name: 'a line sent twice in a row is recalled once',
        steps: [
            ...first_run_off_the_menu,
            after_line(run_again, [key('Enter')]),
            after_line(ask[0], [type('5'), key('Enter'), type('5'), key('Enter')], 2),
            after_line(menu[1], [key('ArrowUp'), key('ArrowUp'), key('Enter')], 2),
        ],
        screen: [
            ...ask,
            '1 2',
            ...menu,
            '9',
            ...status(0),
            ...ask,
            '5',
            '5',
            ...menu,
            '9',
            ...status(0),
        ],
    },
    {
        // With text of the console selected, Enter sends the line, and Ctrl+Shift+V pastes into it.
        name: 'Enter and Ctrl+Shift+V after a selection in the console go into the line',
        options: { permissions: clipboard },
        steps: [
            after_line(ask[0], [type('12 5'), drag(['start'], ['end']), key('Enter')]),
            after_line(menu[1], [
                drag(['start'], ['end']),
                selection_is(ask[0]),
                paste('4\n', 'Control+Shift+V'),
            ]),
        ],
        screen: [...ask, '12 5', ...menu, '4', ...quotient('2', '2'), ...status(0)],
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
            after_line(ask[0], [tap('below'), type('12 5'), key('Enter')]),
            after_line(menu[1], [tap('text', 2), type('4'), key('Enter')]),
        ],
        screen: [...ask, '12 5', ...menu, '4', ...quotient('2', '2'), ...status(0)],
    },
    {
        // A line of the console selected with the mouse (the first screen's, then the log's)
        // stays selected (Ctrl+C copies it); the next key typed, Backspace and Enter included,
        // goes into the line.
        name: 'keys typed after a selection in the console go into the line',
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
        // The line typed and not yet sent is there again after Back, in every engine.
        name: 'back from the licence, the line not yet sent is kept',
        engines: ['Firefox', 'WebKitGTK'],
        steps: [
            after_line(ask[0], [type('12 5'), key('Enter')]),
            after_line(menu[1], [
                type('4'),
                click('footer a'),
                pause(500),
                back(),
                pause(500),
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
        ['a double tap', tap_twice('#stop', 0), 'phone'],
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

// Why an engine cannot run a dialogue: the first of its actions that its driver cannot express
// (a check is read, not done).
const cannot_run = (engine, dialogue) =>
    dialogue.steps
        .flatMap((step) => step.actions)
        .filter((action) => action.check === undefined)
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
                if (action.check === undefined) await page.act(action);
                else {
                    const found = await page.evaluate(checked[action.check]);
                    assert.equal(found, action.is, action.check);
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
