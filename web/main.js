// The page: intcalc.wasm in a terminal. The program writes code page 949 bytes, as everywhere;
// the page decodes them (the web's "euc-kr" decoder is the whole of code page 949). The page
// plays the part of a terminal's line discipline: it echoes what is typed, Backspace edits the
// line, Enter hands it to the program, and Ctrl-D on an empty line ends the input.
import { run_wasi } from './wasi.js';

const status_line = (status) => `[종료 상태 ${status} · exit status ${status}] Enter: 다시 실행 (run again)`;
const red = '\x1b[31m';
const plain = '\x1b[0m';

const status_text = document.getElementById('status');
const again = document.getElementById('again');

function show_failure(message) {
    status_text.textContent = `intcalc을 실행할 수 없습니다 (cannot run intcalc): ${message}`;
}

// Hangul and the other East Asian wide characters fill two cells: erasing one takes two.
const is_wide = (character) => /[\u1100-\u115F\u2E80-\uA4CF\uAC00-\uD7A3\uF900-\uFAFF\uFE30-\uFE4F\uFF00-\uFF60\uFFE0-\uFFE6]/u.test(character);

// The lines typed so far, and the line being typed. A line typed before the program asks for it
// waits here, as it would in a terminal.
class Keyboard {
    constructor(terminal) {
        this.terminal = terminal;
        this.line = [];
        this.lines = [];
        this.reader = null;
    }

    type(data) {
        // Arrow, function and other keys that send escape sequences edit nothing here.
        for (const character of data.replace(/\x1b(\[[0-9;]*[@-~]|O.)?/g, '')) {
            if (character === '\r') {
                this.terminal.write('\r\n');
                this.send(this.line.join('') + '\n');
            } else if (character === '\x7f' || character === '\b') {
                const erased = this.line.pop();
                if (erased !== undefined) {
                    this.terminal.write(is_wide(erased) ? '\b\b  \b\b' : '\b \b');
                }
            } else if (character === '\x04') {
                // Ctrl-D: the line as it stands, or on an empty line the end of the input.
                this.send(this.line.join(''));
            } else if (character >= ' ') {
                this.line.push(character);
                this.terminal.write(character);
            }
        }
    }

    // The program reads only digits, signs and white space; any other character is no number
    // to it whatever its encoding, so the line goes as UTF-8.
    send(text) {
        this.line = [];
        this.lines.push(new TextEncoder().encode(text));
        if (this.reader !== null) {
            const reader = this.reader;
            this.reader = null;
            reader(this.lines.shift());
        }
    }

    read_line() {
        if (this.lines.length > 0) return Promise.resolve(this.lines.shift());
        return new Promise((resolve) => {
            this.reader = resolve;
        });
    }
}

// One run of the program on terminal, from its first question to its exit status.
async function run_once(module, terminal) {
    const keyboard = new Keyboard(terminal);
    const typing = terminal.onData((data) => keyboard.type(data));
    const decoders = { 1: new TextDecoder('euc-kr'), 2: new TextDecoder('euc-kr') };
    let at_line_start = true;
    const show = (fd, text) => {
        if (text.length === 0) return;
        terminal.write(fd === 2 ? red + text + plain : text);
        at_line_start = text.endsWith('\n');
    };
    const write = (fd, bytes) => show(fd, decoders[fd].decode(bytes, { stream: true }));
    try {
        const status = await run_wasi(module, { read_line: () => keyboard.read_line(), write });
        // A character cut off by the end of the output shows as U+FFFD, as each decoder ends.
        for (const fd of [1, 2]) show(fd, decoders[fd].decode());
        terminal.write((at_line_start ? '' : '\r\n') + status_line(status) + '\r\n');
        return status;
    } finally {
        typing.dispose();
    }
}

// Resolves when the user presses Enter in the terminal, or the button.
function ask_again(terminal) {
    return new Promise((resolve) => {
        const finish = () => {
            key.dispose();
            again.onclick = null;
            resolve();
        };
        const key = terminal.onData((data) => {
            if (data === '\r') finish();
        });
        again.onclick = finish;
    });
}

// Runs the program, and again each time the user asks, until the page is closed.
async function run_forever(module, terminal) {
    for (;;) {
        status_text.textContent = 'intcalc 실행 중 (running)';
        again.hidden = true;
        try {
            await run_once(module, terminal);
        } catch (error) {
            terminal.write(`${red}intcalc이 멈췄습니다 (intcalc stopped): ${error.message}${plain}\r\n`);
        }
        status_text.textContent = '끝났습니다. Enter 키나 단추로 다시 실행합니다 (ended: Enter or the button runs it again)';
        again.hidden = false;
        await ask_again(terminal);
        terminal.focus();
    }
}

async function start() {
    const { Terminal } = await import('./xterm.mjs');
    const terminal = new Terminal({
        convertEol: true, // the program's "\n" is a line break, as a terminal's driver makes it
        screenReaderMode: true,
        fontSize: 16,
        // Monospaced, with Hangul in two cells, from what each system has: Korean coding fonts
        // where they are installed, then Windows', macOS and iOS', Linux's and Android's own;
        // nothing is fetched.
        fontFamily:
            '"D2Coding", "NanumGothicCoding", Consolas, "Cascadia Mono", Menlo, "DejaVu Sans Mono", "Droid Sans Mono", "GulimChe", "DotumChe", "Apple SD Gothic Neo", "Noto Sans Mono CJK KR", "Noto Sans CJK KR", monospace',
        rows: 16,
        cols: 72,
    });
    terminal.open(document.getElementById('terminal'));
    terminal.focus();
    // Fetched once; each run instantiates it afresh. Compiled from its bytes, so that a host that
    // serves .wasm under another media type serves it as well.
    const response = await fetch(new URL('intcalc.wasm', import.meta.url));
    if (!response.ok) throw new Error(`intcalc.wasm: ${response.status} ${response.statusText}`);
    const module = await WebAssembly.compile(await response.arrayBuffer());
    await run_forever(module, terminal);
}

start().catch((error) => show_failure(error.message));
