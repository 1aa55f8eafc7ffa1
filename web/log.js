// The console's output: a log of whole lines that screen readers follow, and the line the program
// has not ended yet. Its entry points:
//   show(text, kind)    text the program wrote ('out', 'error') or a typed line's echo ('echo')
//   end_turn()          the program reads: the lines it ended since it last read join the log
//   show_end(lines)     a run's end: its lines join the log with the run's last output
//   skip_first_screen() a filter for the first run's output, which the page already shows
//
// A line the program has not ended yet stands in #pending (hidden from screen readers) and joins
// the log once it ends, so that each is heard once, whole. What it shows of typed input (the
// echo) is hidden from them too: they heard it in the field. The log's entries are turns: what
// the program writes between two reads (after the line it read), and a run's end with the last
// output before it, join the log together, when the program reads or ends, so that a screen
// reader says each turn at once, its lines in order. Lines added one by one in a moment are each
// said over the one before, or some not at all, or out of order.

// An echo of a typed line longer than this is shown by its two ends; the program still gets every
// byte, and its own output is shown whole.
const longest_echo = 4096;
// The log keeps this many lines, the last, so that a page left open through thousands of runs
// stays as quick as at its first.
const lines_kept = 1000;

const first_screen = document.getElementById('first-screen');
const output = document.getElementById('output');
const unended_line = document.getElementById('pending');
const field = document.getElementById('line');

let turn = null; // the lines ended since the program last read, not yet in the log
let lines_shown = 0; // in the log, which starts empty

export function show(text, kind) {
    const parts = text.split('\n');
    parts.forEach((part, i) => {
        if (part !== '') {
            const span = document.createElement('span');
            span.textContent = kind === 'echo' ? shorten(part).replace(/\t/g, ' ') : part;
            if (kind !== 'out') span.className = kind;
            if (kind === 'echo') span.setAttribute('aria-hidden', 'true');
            unended_line.append(span);
        }
        if (i < parts.length - 1) end_line();
    });
    field.scrollIntoView({ block: 'nearest' });
}

const shorten = (text) =>
    text.length <= longest_echo
        ? text
        : `${text.slice(0, longest_echo / 2)} … ${text.slice(-longest_echo / 2)}`;

// A line of the log: its spans in an element of their own (.line) that stays inline, the lines of
// a turn apart by line breaks, so that a turn is one block of text to a screen reader, not a
// block for each line.
function end_line() {
    const spans = [...unended_line.childNodes];
    const line = make_line(...spans);
    if (spans.length > 0 && spans.every((span) => span.hasAttribute('aria-hidden'))) {
        line.setAttribute('aria-hidden', 'true');
    }
    add_line(line);
}

function make_line(...content) {
    const line = document.createElement('span');
    line.className = 'line';
    line.append(...content);
    return line;
}

// A line that ends outside a run (a failure to run at all) joins the log when its task is over.
function add_line(line) {
    if (turn === null) {
        turn = document.createElement('div');
        setTimeout(end_turn);
    } else turn.append(document.createElement('br'));
    turn.append(line);
}

export function end_turn() {
    if (turn === null) return;
    if (turn.querySelector('.line:not([aria-hidden])') === null) {
        turn.setAttribute('aria-hidden', 'true');
    }
    output.append(turn);
    lines_shown += turn.querySelectorAll('.line').length;
    turn = null;
    // The first screen goes with the oldest lines.
    if (lines_shown > lines_kept) first_screen.replaceChildren();
    while (lines_shown > lines_kept) {
        const oldest = output.firstElementChild;
        oldest.firstElementChild.remove(); // its first line, then the break after it
        oldest.firstElementChild?.remove();
        lines_shown -= 1;
        if (oldest.childElementCount === 0) oldest.remove();
    }
    field.scrollIntoView({ block: 'nearest' });
}

// A run's end: its lines, which join the log with the run's last output.
export function show_end(end_lines) {
    if (unended_line.childNodes.length > 0) end_line();
    for (const text of end_lines) {
        const line = make_line(text);
        line.classList.add('end');
        add_line(line);
    }
    end_turn();
}

// The first screen stands in index.html, written there from the program's own output when the
// site is built, so that it shows before any script runs: the first run's copy of it is not
// shown again. It stands before the log, not in it: a screen reader would say it as the page
// loads, besides the line's description, which says it when the focus comes to the line.
// Returns a filter of the first run's standard output, which drops that copy.
export function skip_first_screen() {
    let unshown = [...first_screen.querySelectorAll('.line')]
        .map((line) => `${line.textContent}\n`)
        .join('');
    return (text) => {
        const same = Math.min(unshown.length, text.length);
        if (text.slice(0, same) !== unshown.slice(0, same)) unshown = '';
        else {
            unshown = unshown.slice(same);
            text = text.slice(same);
        }
        return text;
    };
}
