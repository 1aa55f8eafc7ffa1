// The page: intcalc.wasm in a terminal. The program writes code page 949 bytes, as everywhere;
// the page decodes them (the web's "euc-kr" decoder is the whole of code page 949). keyboard.js
// plays the terminal's line discipline; a log of the page's own reads each line out to screen
// readers; a service worker keeps the site for use offline.
import { Interrupt, Keyboard } from './keyboard.js';
import { run_wasi } from './wasi.js';
import { Terminal } from './xterm.mjs';

// 130: as a shell reports a program ended by Ctrl-C (128 + SIGINT).
const interrupted_status = 130;
// Two short lines, so that they fit a phone's width.
const status_lines = (status) =>
    (status === interrupted_status
        ? `[중단됨 ${status} / interrupted ${status}]`
        : `[종료 상태 ${status} / exit status ${status}]`) + '\nEnter: 다시 실행 (run again)';
const red = '\x1b[31m';
const plain = '\x1b[0m';
const font_family =
    // Monospaced, with Hangul in two cells, from what each system has: Korean coding fonts where
    // they are installed, then Windows', macOS and iOS', Linux's and Android's own; nothing is
    // fetched.
    '"D2Coding", "NanumGothicCoding", Consolas, "Cascadia Mono", Menlo, "DejaVu Sans Mono", "Droid Sans Mono", "GulimChe", "DotumChe", "Apple SD Gothic Neo", "Noto Sans Mono CJK KR", "Noto Sans CJK KR", monospace';
const box = document.getElementById('terminal');
// The terminal's rows and font size, as style.css gives them for the width of the screen.
const box_style = getComputedStyle(box);
const rows = Number(box_style.getPropertyValue('--terminal-rows'));
const font_size = () => parseFloat(box_style.getPropertyValue('--terminal-font-size'));
const status_text = document.getElementById('status');
const log = document.getElementById('log');
const stop = document.getElementById('stop');
const again = document.getElementById('again');

// The log: each line the program writes, once it is whole, and each run's end after it.
let log_line = '';
function add_to_log(text) {
    const lines = (log_line + text).split('\n');
    log_line = lines.pop();
    for (const line of lines) {
        if (line.trim() === '') continue;
        const entry = document.createElement('p');
        entry.textContent = line;
        log.append(entry);
    }
}
const end_log_line = () => add_to_log(log_line === '' ? '' : '\n');

function show_failure(message) {
    status_text.textContent = `intcalc을 실행할 수 없습니다 (cannot run intcalc): ${message}`;
    add_to_log(`${status_text.textContent}\n`);
}

// The columns that fit the box at the font's cell width, measured as the terminal measures it.
function fit(terminal) {
    const size = font_size();
    if (terminal.options.fontSize !== size) terminal.options.fontSize = size;
    const probe = document.createElement('span');
    probe.style.cssText = `position: absolute; visibility: hidden; white-space: pre; font: ${size}px ${font_family}`;
    probe.textContent = 'W'.repeat(64);
    document.body.append(probe);
    const cell = probe.getBoundingClientRect().width / 64;
    probe.remove();
    const width =
        box.clientWidth - parseFloat(box_style.paddingLeft) - parseFloat(box_style.paddingRight);
    const columns = Math.max(20, Math.floor(width / cell));
    if (columns !== terminal.cols) terminal.resize(columns, rows);
}

// The terminal parses each write whole before it yields, and yields between writes: a megabyte's
// paste echoed in one write held the page for 230 ms, in writes of 16 KiB for none (what is left,
// 120 ms, is the program reading the megabyte).
function write_in_chunks(terminal, text) {
    const size = 16384;
    for (let from = 0; from < text.length;) {
        let to = from + size;
        if (/[\ud800-\udbff]/.test(text.charAt(to - 1))) to++; // a surrogate pair stays whole
        terminal.write(text.slice(from, to));
        from = to;
    }
}

// One run of the program on terminal, from its first question to its exit status.
async function run_once(module, terminal) {
    const keyboard = new Keyboard((text) => write_in_chunks(terminal, text));
    const typing = terminal.onData((data) => keyboard.type(data));
    stop.onclick = () => keyboard.type('\x03');
    const decoders = { 1: new TextDecoder('euc-kr'), 2: new TextDecoder('euc-kr') };
    let at_line_start = true;
    const show = (fd, text) => {
        if (text.length === 0) return;
        terminal.write(fd === 2 ? red + text + plain : text);
        add_to_log(text);
        at_line_start = text.endsWith('\n');
    };
    const write = (fd, bytes) => show(fd, decoders[fd].decode(bytes, { stream: true }));
    let status;
    try {
        status = await run_wasi(module, { read_line: () => keyboard.read_line(), write });
        // A character cut off by the end of the output shows as U+FFFD, as each decoder ends.
        for (const fd of [1, 2]) show(fd, decoders[fd].decode());
    } catch (error) {
        if (!(error instanceof Interrupt)) throw error;
        status = interrupted_status;
        at_line_start = true; // the echo of ^C ended its line
    } finally {
        typing.dispose();
    }
    end_log_line();
    const end = status_lines(status);
    terminal.write(`${at_line_start ? '' : '\r\n'}${end}\r\n`);
    add_to_log(`${end.replace('\n', ' ')}\n`);
}

// The run-again button takes the stop button's place, and a second press of a double click or
// tap, or of Enter held on it, lands there: presses within this time after a run's end are
// taken for part of the one that stopped it.
const settle_ms = 1000;

// Resolves when the user presses Enter in the terminal, or the button once the end has settled.
function ask_again(terminal) {
    const ended = performance.now();
    return new Promise((resolve) => {
        const finish = () => {
            key.dispose();
            again.onclick = null;
            resolve();
        };
        const key = terminal.onData((data) => {
            if (/^[\r\n]/.test(data)) finish();
        });
        again.onclick = (event) => {
            if (event.timeStamp - ended >= settle_ms) finish();
        };
    });
}

// Shows one of the two buttons, in the other's place; the focus, if it was on the other, goes
// to it (stop) or to the terminal (run again, once a run has started).
function show_button(button, terminal) {
    const other = button === stop ? again : stop;
    const had_focus = document.activeElement === other;
    other.hidden = true;
    button.hidden = false;
    if (had_focus) {
        if (button === again) button.focus();
        else terminal.focus();
    }
}

// Runs the program, and again each time the user asks, until the page is closed.
async function run_forever(module, terminal) {
    for (;;) {
        status_text.textContent = 'intcalc 실행 중 (running)';
        show_button(stop, terminal);
        try {
            await run_once(module, terminal);
        } catch (error) {
            terminal.write(
                `${red}intcalc이 멈췄습니다 (intcalc stopped): ${error.message}${plain}\r\n`,
            );
            add_to_log(`intcalc이 멈췄습니다 (intcalc stopped): ${error.message}\n`);
        }
        status_text.textContent = '끝났습니다 (ended)';
        show_button(again, terminal);
        await ask_again(terminal);
        terminal.focus();
    }
}

// Keys the page keeps for the browser: Tab and Shift+Tab move the focus on, as everywhere else;
// the paste keys paste (the terminal takes the paste as typed text); Ctrl+C copies a selection.
function is_for_browser(terminal, event) {
    const control = event.ctrlKey || event.metaKey;
    const key = event.key.toLowerCase();
    return (
        (event.key === 'Tab' && !control && !event.altKey) ||
        (control && key === 'v') ||
        (event.shiftKey && event.key === 'Insert') ||
        (control && key === 'c' && terminal.hasSelection())
    );
}

// Text inserted with a line break (voice typing's "new line", a phone keyboard's Enter given as
// text) goes to the terminal whole: left to the browser, the terminal gets the text and loses the
// line break.
function take_line_breaks(terminal, event) {
    if (event.isComposing) return;
    const line_break =
        event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph';
    if (!line_break && !(event.inputType === 'insertText' && /[\r\n]/.test(event.data ?? ''))) {
        return;
    }
    event.preventDefault();
    terminal.input(line_break ? '\r' : event.data);
}

async function start() {
    // Fetched once, and compiled as it arrives, while the terminal starts; each run instantiates
    // it afresh. A host that serves .wasm under another media type than application/wasm gets it
    // compiled from its bytes.
    const url = new URL('intcalc.wasm', import.meta.url);
    const program = WebAssembly.compileStreaming(fetch(url)).catch(async (error) => {
        if (!(error instanceof TypeError)) throw error;
        const response = await fetch(url);
        if (!response.ok) {
            throw new Error(`intcalc.wasm: ${response.status} ${response.statusText}`);
        }
        return WebAssembly.compile(await response.arrayBuffer());
    });
    Terminal.strings.promptLabel = 'intcalc 입력 (input)';
    const terminal = new Terminal({
        convertEol: true, // the program's "\n" is a line break, as a terminal's driver makes it
        fontSize: font_size(),
        fontFamily: font_family,
        // The box's own background, so that the two read as one; standard error's red at 6:1 on
        // it (the default, #cd3131, is 3.2:1, below the 4.5:1 that text needs to be read).
        theme: { background: '#1e1e1e', red: '#ff6b6b' },
        rows,
        cols: 72,
    });
    terminal.attachCustomKeyEventHandler((event) => !is_for_browser(terminal, event));
    terminal.open(box);
    terminal.textarea.addEventListener('beforeinput', (event) => take_line_breaks(terminal, event));
    // The terminal takes a paste as typed text; the browser then also puts it into the terminal's
    // hidden text field, which for a megabyte held the page for 870 ms. A paste that large is kept
    // out of the field; a small one is left alone, as checkers take any paste stopped there for a
    // page that forbids pasting.
    terminal.textarea.addEventListener('paste', (event) => {
        if ((event.clipboardData?.getData('text/plain').length ?? 0) > 16384) {
            event.preventDefault();
        }
    });
    fit(terminal);
    new ResizeObserver(() => fit(terminal)).observe(box);
    terminal.focus();
    await run_forever(await program, terminal);
}

// The service worker keeps the site's files for a visit without the network; the page works
// without it, as it must where a browser has none or refuses it.
if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
        navigator.serviceWorker
            .register(new URL('sw.js', import.meta.url))
            .catch((error) => console.warn(`intcalc: no use offline: ${error.message}`));
    });
}

start().catch((error) => show_failure(error.message));
