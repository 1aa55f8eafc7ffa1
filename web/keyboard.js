// The page's line discipline, as a terminal's driver has it in canonical mode: what arrives is
// echoed, Backspace (DEL or Ctrl-H) erases the last character, Enter hands the line to the
// program, Ctrl-D hands it over without a line end (on an empty line: the end of the input), and
// Ctrl-C interrupts. Keys, IME compositions, inserted text (suggestions, voice, handwriting) and
// pastes all arrive here as text, each once.

// Keys that send escape sequences (arrows, function keys, with or without modifiers).
const escape_sequence = /\x1b(\[[0-9;]*[@-~]|O.)?/g;

// Hangul and the other East Asian wide characters fill two cells: erasing one takes two.
const is_wide = (character) =>
    /[\u1100-\u115F\u2E80-\uA4CF\uAC00-\uD7A3\uF900-\uFAFF\uFE30-\uFE4F\uFF00-\uFF60\uFFE0-\uFFE6]/u.test(
        character,
    );

// The line's last character: one UTF-16 unit, or two for a surrogate pair.
const last_character = (line) => {
    const low = line.charCodeAt(line.length - 1);
    const high = line.charCodeAt(line.length - 2);
    const pair = low >= 0xdc00 && low <= 0xdfff && high >= 0xd800 && high <= 0xdbff;
    return line.slice(pair ? -2 : -1);
};

// read_line() rejects with this once the run is interrupted.
export class Interrupt extends Error {
    constructor() {
        super('interrupted');
    }
}

export class Keyboard {
    // echo(text) shows text on the terminal.
    constructor(echo) {
        this.echo = echo;
        this.line = '';
        this.lines = []; // lines handed over and not yet read, as a terminal keeps them
        this.reader = null;
        this.stopped = false;
    }

    // Takes what arrived at once (a key, a composition, a paste of any size) and echoes it in one
    // write: a megabyte's paste written a character at a time would hold the page for seconds.
    type(data) {
        let echo = '';
        for (const part of data.replace(escape_sequence, '').split(/(\r\n|[\r\n\x7f\b\x04\x03])/)) {
            if (this.stopped) return;
            if (part === '\r' || part === '\n' || part === '\r\n') {
                echo += '\r\n';
                this.send(`${this.line}\n`);
            } else if (part === '\x7f' || part === '\b') {
                echo += this.erase();
            } else if (part === '\x04') {
                this.send(this.line);
            } else if (part === '\x03') {
                this.echo(`${echo}^C\r\n`);
                this.interrupt();
                return;
            } else {
                // A tab is white space to the program, and shown as a blank; other control
                // characters reach nothing.
                const text = part.replace(/[\x00-\x08\x0a-\x1f]/g, '');
                this.line += text;
                echo += text.replace(/\t/g, ' ');
            }
        }
        if (echo !== '') this.echo(echo);
    }

    // The text that takes the last character off the screen.
    erase() {
        if (this.line === '') return '';
        const erased = last_character(this.line);
        this.line = this.line.slice(0, -erased.length);
        return is_wide(erased) ? '\b\b  \b\b' : '\b \b';
    }

    // The program reads only digits, signs and white space; any other character is no number to
    // it whatever its encoding, so the line goes as UTF-8.
    send(text) {
        this.line = '';
        this.lines.push(new TextEncoder().encode(text));
        if (this.reader !== null) {
            const { resolve } = this.reader;
            this.reader = null;
            resolve(this.lines.shift());
        }
    }

    // Ends the run as a terminal's interrupt does: what was typed and not read is dropped.
    interrupt() {
        if (this.stopped) return;
        this.stopped = true;
        this.line = '';
        this.lines = [];
        if (this.reader !== null) this.reader.reject(new Interrupt());
        this.reader = null;
    }

    read_line() {
        if (this.stopped) return Promise.reject(new Interrupt());
        if (this.lines.length > 0) return Promise.resolve(this.lines.shift());
        return new Promise((resolve, reject) => {
            this.reader = { resolve, reject };
        });
    }
}
