// The page: intcalc.wasm in a console of the page's own, and what wires its parts. The program
// writes code page 949 bytes, as everywhere; the page decodes them (the web's "euc-kr" decoder is
// the whole of code page 949) into its output, a log that screen readers follow (log.js). It
// reads from one native text field (keyboard.js, the line discipline), which takes the typing
// wherever on the console it lands (console_focus.js). Here: the runs, one after the other, the
// field's description, the buttons, loading, and the service worker that keeps the site for use
// offline.
import { take_typing } from './console_focus.js';
import { Interrupt, Keyboard } from './keyboard.js';
import { end_turn, show, show_end, skip_first_screen } from './log.js';
import { run_wasi } from './wasi.js';

// 130: as a shell reports a program ended by Ctrl-C (128 + SIGINT).
const interrupted_status = 130;
// Two short lines, so that they fit a phone's width.
const status_lines = (status) => [
    status === interrupted_status
        ? `[중단됨 ${status} / interrupted ${status}]`
        : `[종료 상태 ${status} / exit status ${status}]`,
    'Enter: 다시 실행 (run again)',
];

const console_box = document.getElementById('console');
const field = document.getElementById('line');
const asking = document.getElementById('asking');
const status_text = document.getElementById('status');
const stop = document.getElementById('stop');
const again = document.getElementById('again');

// The field's description is what the program asks: the lines it wrote since it last read
// (the question, then the menu), or, between runs, how to start the next. A screen reader says
// the description when the focus comes to the field, and says a changed one at once: while the
// field has the focus the log says each line, so the description follows once the focus leaves.
let asked_last = '';
// What every run asks first, which the page holds from the start.
const first_question = asking.textContent;
function tell_asked(text) {
    const asked = text.trim().split('\n').join(' ');
    if (asked === '') return;
    asked_last = asked;
    if (document.activeElement !== field) asking.textContent = asked;
}
field.addEventListener('blur', () => {
    if (asked_last !== '') asking.textContent = asked_last;
});

// A run's end: its two lines in the log; the field then tells how to start the next.
function show_status(status) {
    show_end(status_lines(status));
    tell_asked(status_lines(status)[1]);
}

function show_failure(message) {
    status_text.textContent = `intcalc을 실행할 수 없습니다 (cannot run intcalc): ${message}`;
    show(`${status_text.textContent}\n`, 'error');
}

// The run-again button takes the stop button's place, and a second press of a double click or
// tap, or of Enter held on it, lands there: presses within this time after a run's end are
// taken for part of the one that stopped it.
const settle_ms = 1000;

// Shows one of the two buttons, in the other's place; the focus, if it was on the other, goes
// to it (stop) or to the field (run again, once a run has started).
function show_button(button) {
    const other = button === stop ? again : stop;
    const had_focus = document.activeElement === other;
    other.hidden = true;
    button.hidden = false;
    if (had_focus) (button === again ? button : field).focus();
}

// One run of the program, from its first question to its exit status.
async function run_once(module, keyboard, without_first_screen) {
    const decoders = { 1: new TextDecoder('euc-kr'), 2: new TextDecoder('euc-kr') };
    let asked = '';
    const write = (fd, bytes) => {
        let text = decoders[fd].decode(bytes, { stream: true });
        if (fd === 1) asked += text;
        if (fd === 1 && without_first_screen) text = without_first_screen(text);
        show(text, fd === 2 ? 'error' : 'out');
    };
    const read_line = () => {
        end_turn();
        tell_asked(asked);
        asked = '';
        return keyboard.read_line();
    };
    let status;
    keyboard.start();
    try {
        status = await run_wasi(module, { read_line, write });
        // A character cut off by the end of the output shows as U+FFFD, as each decoder ends.
        for (const fd of [1, 2]) show(decoders[fd].decode(), fd === 2 ? 'error' : 'out');
    } catch (error) {
        if (!(error instanceof Interrupt)) throw error;
        status = interrupted_status;
    } finally {
        keyboard.stop();
    }
    show_status(status);
}

// Runs the program, and again each time the user asks, until the page is closed.
async function run_forever(module, keyboard) {
    let without_first_screen = skip_first_screen();
    for (;;) {
        status_text.textContent = 'intcalc 실행 중 (running)';
        show_button(stop);
        try {
            await run_once(module, keyboard, without_first_screen);
        } catch (error) {
            show(`intcalc이 멈췄습니다 (intcalc stopped): ${error.message}\n`, 'error');
        }
        without_first_screen = null;
        status_text.textContent = '끝났습니다 (ended)';
        show_button(again);
        await ask_again(keyboard);
    }
}

// Resolves when the user presses Enter in the field, or the button once the end has settled.
// From the button the focus comes to the line as the next run starts: the line then tells that
// run's first question, not how to start it.
async function ask_again(keyboard) {
    const ended = performance.now();
    const pressed = new Promise((resolve) => {
        again.onclick = (event) => {
            if (event.timeStamp - ended >= settle_ms) resolve(true);
        };
    });
    const by_button = await Promise.race([keyboard.next_enter().then(() => false), pressed]);
    again.onclick = null;
    if (by_button) tell_asked(first_question);
    field.focus();
}

async function start() {
    // Fetched once, and compiled as it arrives; each run instantiates it afresh. A host that
    // serves .wasm under another media type than application/wasm gets it compiled from its bytes.
    const url = new URL('intcalc.wasm', import.meta.url);
    const program = WebAssembly.compileStreaming(fetch(url)).catch(async (error) => {
        if (!(error instanceof TypeError)) throw error;
        const response = await fetch(url);
        if (!response.ok) {
            throw new Error(`intcalc.wasm: ${response.status} ${response.statusText}`);
        }
        return WebAssembly.compile(await response.arrayBuffer());
    });
    const keyboard = new Keyboard(field, {
        echo: (text, end) => show(text + end, 'echo'),
        on_interrupt: (text) => show(`${text}^C\n`, 'echo'),
        on_waiting: window.intcalc_show_waiting, // index.html's, which counted the first lines
    });
    take_typing(console_box, field, keyboard);
    // Lines typed before this script ran, which index.html's own script kept.
    keyboard.take_early(window.intcalc_typed_ahead ?? []);
    window.intcalc_typed_ahead = null;
    stop.onclick = () => keyboard.interrupt();
    keep_for_offline(program);
    await run_forever(await program, keyboard);
}

// The service worker keeps the site's files for a visit without the network; the page works
// without it, as it must where a browser has none or refuses it. It starts once the page has
// loaded and the program has arrived: its first install then takes them from the browser's
// cache, and a first visit asks the host for each file once.
function keep_for_offline(program) {
    if (!('serviceWorker' in navigator)) return;
    const loaded = new Promise((resolve) => {
        if (document.readyState === 'complete') resolve();
        else window.addEventListener('load', resolve, { once: true });
    });
    Promise.all([loaded, program.catch(() => {})])
        .then(() => navigator.serviceWorker.register(new URL('sw.js', import.meta.url)))
        .catch((error) => console.warn(`intcalc: no use offline: ${error.message}`));
}

// A page shown again from the browser's back/forward cache (back from the licence) has the caret
// in its line again, and the line as it was left: WebKit empties a field of autocomplete="off"
// as it shows the page again, where the other engines keep it.
let line_left = '';
window.addEventListener('pagehide', () => {
    line_left = field.value;
});
window.addEventListener('pageshow', (event) => {
    if (!event.persisted) return;
    field.focus({ preventScroll: true });
    // WebKit empties it only after this event: the line comes back in a task of its own.
    setTimeout(() => {
        if (field.value !== '' || line_left === '') return;
        field.value = line_left;
        field.setSelectionRange(line_left.length, line_left.length);
    });
});

start().catch((error) => show_failure(error.message));
