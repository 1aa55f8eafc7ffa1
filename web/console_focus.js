// The whole console takes the typing, as a terminal's window does, not only its one line. A click
// or a tap anywhere on it puts the caret in the line, unless it selected text: the selection
// stays, for Ctrl+C, and the next key typed, Enter or a paste goes into the line. A middle-click
// pastes the primary selection into the line, and the console's context menu offers Paste, as the
// line's own does.

// box: the console; field: its line; keyboard: the line discipline (keyboard.js).
export function take_typing(box, field, keyboard) {
    const selected = () => String(getSelection()) !== '';
    const catcher = make_catcher(box, field, keyboard);
    box.addEventListener('click', (event) => {
        if (event.target !== field && !selected()) field.focus({ preventScroll: true });
    });
    box.addEventListener('mousedown', (event) => {
        if (event.target === field || event.target === catcher.element) return;
        if (event.button === 1) {
            // The primary selection goes where the caret is, and the caret is put in the line
            // before the button comes up. The browser's own paste is taken over, as it pastes
            // only into an editable spot under the pointer; where it pastes nothing (an empty
            // primary selection, as in a browser without a display), the page's own selection,
            // the primary one when it was made last, goes in.
            event.preventDefault();
            const selected_text = String(getSelection());
            let pasted = false;
            const take = (paste) => {
                paste.preventDefault();
                paste.stopImmediatePropagation();
                const text = paste.clipboardData?.getData('text/plain') ?? '';
                pasted = text !== '';
                keyboard.insert(text);
            };
            field.addEventListener('paste', take, { capture: true });
            field.focus({ preventScroll: true });
            const release = () =>
                setTimeout(() => {
                    field.removeEventListener('paste', take, { capture: true });
                    if (!pasted) keyboard.insert(selected_text);
                });
            document.addEventListener('mouseup', release, { once: true });
        } else if (event.button === 2 && !selected()) {
            event.preventDefault(); // the press would take the focus from it; the menu still opens
            catcher.show(event.clientX, event.clientY);
        }
    });
    // Keys that land nowhere (on the page itself, as after a selection in the log): what types
    // goes into the line; Enter sends it. Keys meant for a button or a link stay theirs.
    document.addEventListener('keydown', (event) => {
        const at = document.activeElement;
        const elsewhere = at !== document.body && at !== null && !box.contains(at);
        if (event.isComposing || at === field || elsewhere) return;
        const control = event.ctrlKey || event.metaKey;
        const pasting =
            (control && event.key.toLowerCase() === 'v') ||
            (event.shiftKey && event.key === 'Insert');
        const typing =
            !control && !event.altKey && (event.key.length === 1 || event.key === 'Backspace');
        // A paste where the context menu's spot is lands there, as the menu's Paste does.
        if (pasting && at === catcher.element) return;
        if (event.key === 'Enter' && !control && !event.altKey) {
            event.preventDefault();
            field.focus({ preventScroll: true });
            keyboard.enter();
        } else if (typing || pasting) {
            field.focus({ preventScroll: true }); // the key's own action then happens in the line
        }
    });
}

// A context menu opens on what is under the pointer, and offers Paste only on what can be edited:
// on a right press where no text is selected, an editable spot (invisible) is put under the
// pointer and focused, so that the menu offers Paste; what is pasted there moves into the line.
function make_catcher(box, field, keyboard) {
    const element = document.createElement('textarea');
    element.className = 'catcher';
    element.tabIndex = -1;
    element.setAttribute('aria-hidden', 'true');
    element.hidden = true;
    box.append(element);
    const hide = () => {
        element.hidden = true;
        element.value = '';
    };
    // The paste lands in it, as in any field (nothing here prevents a paste), and moves to the line.
    element.addEventListener('input', () => {
        const text = element.value;
        hide();
        field.focus({ preventScroll: true });
        keyboard.insert(text);
    });
    // It goes with the next press anywhere, or the focus going elsewhere in the page (not with the
    // window's, which the menu itself may take); a key typed there goes to the line (take_typing).
    document.addEventListener('mousedown', hide, { capture: true });
    element.addEventListener('blur', (event) => {
        if (event.relatedTarget !== null) hide();
    });
    return {
        element,
        show(x, y) {
            element.style.left = `${x - 8}px`;
            element.style.top = `${y - 8}px`;
            element.hidden = false;
            element.focus({ preventScroll: true });
        },
    };
}
