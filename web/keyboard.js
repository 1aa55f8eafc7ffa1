// The page's line discipline, as a terminal's driver has it in canonical mode, over one native
// text field: the field edits the line (Backspace, the caret, an IME, a phone keyboard's
// suggestions, voice, handwriting, paste); Enter hands the line to the program, Ctrl+D hands it
// over without a line end (on an empty line: the end of the input), and Ctrl+C interrupts. Lines
// handed over are kept, in order, until the program reads them, as a terminal keeps typed-ahead
// input for its reader; each is shown (echoed) when the program takes it, so that the screen
// never shows input that no program got. Up and Down recall the lines sent earlier, as the
// Windows console and shells do.

// read_line() rejects with this once the run is interrupted.
export class Interrupt extends Error {
    constructor() {
        super('interrupted');
    }
}

const line_break = /\r\n|[\r\n]/;

export class Keyboard {
    // field: the text field. echo(text): shows a line as the program takes it, with its line end
    // where it had one. on_interrupt(text): Ctrl+C, with the text the field held, which it drops.
    // on_waiting(count): how many lines wait while the program is not reading.
    constructor(field, { echo, on_interrupt, on_waiting }) {
        this.field = field;
        this.echo = echo;
        this.on_interrupt = on_interrupt;
        this.on_waiting = on_waiting;
        this.lines = []; // { text, end }: handed over and not yet read
        this.reader = null;
        this.sent = []; // the lines sent, oldest first, for Up and Down
        this.recalled = null; // { at: index in sent, draft: the line being typed before Up }
        this.entered = null; // resolves next_enter()'s promise
        // starting: before the first run, whose program is still on its way, and which will read
        // what is typed meanwhile; running; ended: between runs, where Enter starts the next.
        this.state = 'starting';
        field.addEventListener('keydown', (event) => this.key(event));
        field.addEventListener('beforeinput', (event) => this.before_input(event));
        field.addEventListener('paste', (event) => this.paste(event));
    }

    // Lines entered before this page's script ran, which index.html's own script kept.
    take_early(lines) {
        for (const text of lines) this.hand_over(text, '\n');
    }

    key(event) {
        if (event.isComposing) return;
        const control = event.ctrlKey && !event.altKey && !event.metaKey;
        const key = event.key.toLowerCase();
        if (event.key === 'Enter') {
            event.preventDefault();
            this.enter();
        } else if (control && key === 'd') {
            event.preventDefault();
            if (this.state !== 'ended') this.hand_over(this.take_field(), '');
        } else if (control && key === 'c' && !this.has_selection()) {
            event.preventDefault();
            this.interrupt();
        } else if ((event.key === 'ArrowUp' || event.key === 'ArrowDown') && no_modifier(event)) {
            event.preventDefault();
            this.recall(event.key === 'ArrowUp' ? -1 : 1);
        }
    }

    // Puts the line sent step lines before (-1) or after (1) the one shown in the field; past the
    // newest, the line that was being typed comes back.
    recall(step) {
        const { field, sent } = this;
        const recalled = this.recalled ?? { at: sent.length, draft: field.value };
        const at = Math.min(Math.max(recalled.at + step, 0), sent.length);
        if (sent.length === 0 || at === recalled.at) return;
        this.recalled = at === sent.length ? null : { ...recalled, at };
        field.value = at === sent.length ? recalled.draft : sent[at];
        field.setSelectionRange(field.value.length, field.value.length);
    }

    // A line break that arrives as text (a phone keyboard's Enter, voice typing's "new line", a
    // suggestion or a handwritten line with one) sends the line, as Enter does.
    before_input(event) {
        if (event.isComposing) return;
        if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
            event.preventDefault();
            this.enter();
        } else if (typeof event.data === 'string' && line_break.test(event.data)) {
            event.preventDefault();
            this.insert(event.data);
        }
    }

    // A paste of lines sends each whole one; its last part stays in the field. The field itself
    // would drop the line breaks.
    paste(event) {
        const text = event.clipboardData?.getData('text/plain') ?? '';
        if (!line_break.test(text)) return;
        event.preventDefault();
        this.insert(text);
    }

    // Puts text where the caret is, as typing would, and hands over each line it completes.
    insert(text) {
        const { field } = this;
        const value = field.value;
        const start = field.selectionStart ?? value.length;
        const end = field.selectionEnd ?? value.length;
        const parts = (value.slice(0, start) + text).split(line_break);
        const rest = parts.pop();
        field.value = rest + value.slice(end);
        field.setSelectionRange(rest.length, rest.length);
        for (const part of parts) this.hand_over(part, '\n');
    }

    // Between runs, Enter starts the next, which reads the line if there is one.
    enter() {
        const text = this.take_field();
        if (this.state !== 'ended' || text !== '') this.hand_over(text, '\n');
        if (this.state === 'ended') this.entered?.();
    }

    // Resolves at the next Enter between runs.
    next_enter() {
        return new Promise((resolve) => {
            this.entered = resolve;
        });
    }

    take_field() {
        const text = this.field.value;
        this.field.value = '';
        return text;
    }

    has_selection() {
        const { field } = this;
        return field.selectionStart !== field.selectionEnd || String(getSelection()) !== '';
    }

    hand_over(text, end) {
        this.lines.push({ text, end });
        if (text !== '' && text !== this.sent.at(-1)) this.sent.push(text);
        this.recalled = null;
        if (this.reader !== null) setTimeout(() => this.serve());
        this.report_waiting();
    }

    report_waiting() {
        this.on_waiting(this.reader === null ? this.lines.length : 0);
    }

    // The program gets each line in a task of its own (a timer's), whether it waited for the line
    // or the line waited for it, so that the page can draw between a paste, what the program makes
    // of one of its lines, and the next. The lines keep their order. A serving that an earlier one
    // overtook finds no reader, or no line: it gives nothing.
    serve() {
        if (this.reader === null || this.lines.length === 0) return;
        const { resolve } = this.reader;
        this.reader = null;
        resolve(this.take_line());
        this.report_waiting();
    }

    // The program reads only digits, signs and white space; any other character is no number to
    // it whatever its encoding, so the line goes as UTF-8. An empty result is the end of input.
    // encodeInto() into a buffer of the most the line can take is the quicker for a long line.
    take_line() {
        const { text, end } = this.lines.shift();
        this.echo(text, end);
        const line = text + end;
        const bytes = new Uint8Array(line.length * 3); // UTF-8's most per UTF-16 unit
        return bytes.subarray(0, new TextEncoder().encodeInto(line, bytes).written);
    }

    // Ends the run as a terminal's interrupt does: what was typed and not read is dropped. Between
    // runs it drops the lines that wait for the next.
    interrupt() {
        if (this.state !== 'running') {
            this.lines = [];
            this.report_waiting();
            return;
        }
        const text = this.take_field();
        this.lines = [];
        this.on_interrupt(text);
        if (this.reader !== null) this.reader.reject(new Interrupt());
        this.reader = null;
        this.state = 'ended';
        this.report_waiting();
    }

    start() {
        this.state = 'running';
    }

    stop() {
        this.state = 'ended';
        this.reader = null;
    }

    read_line() {
        if (this.state !== 'running') return Promise.reject(new Interrupt());
        return new Promise((resolve, reject) => {
            this.reader = { resolve, reject };
            if (this.lines.length > 0) setTimeout(() => this.serve());
            this.report_waiting();
        });
    }
}

const no_modifier = (event) => !event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey;
