// The few WASI calls that intcalc.wasm makes, for a page: standard input comes from the page
// (a line at a time, when the user presses Enter), standard output and standard error go to it,
// and nothing else exists. The program reads synchronously and the page's keys come
// asynchronously: the module is built with Binaryen's asyncify for fd_read, which unwinds the
// program's stack while the page waits for a line and rewinds it once the line is there. That
// needs nothing of the host: no SharedArrayBuffer, no cross-origin isolation headers.

const module_name = 'wasi_snapshot_preview1';
const errno = { success: 0, badf: 8, spipe: 70 };
const filetype_character_device = 2;
// Read and write, without seek or tell: wasi-libc's isatty() then takes the stream for a
// terminal, and buffers standard output by lines, as on a console.
const rights_read_write = (1n << 1n) | (1n << 6n);
// Where asyncify keeps the unwound stack: a page of memory added for it, which the program's own
// data never reaches (the program allocates nothing).
const asyncify_stack_size = 65536 - 8;

export class Exit extends Error {
    constructor(status) {
        super(`exit status ${status}`);
        this.status = status;
    }
}

// Runs module once. read_line() resolves to the next bytes of standard input, or to an empty
// array at its end; write(fd, bytes) takes what the program writes to 1 or 2. Resolves to the
// exit status; rejects with the cause where the program cannot start or traps, and with
// read_line()'s own rejection where that rejects (how an interrupt ends the run).
export async function run_wasi(module, { read_line, write }) {
    let unread = new Uint8Array(0); // what a line held beyond the last read
    let ended = false;
    let rewinding = false;
    let waiting = null; // the page's line, while the program's stack is unwound
    const memory = () => new DataView(instance.exports.memory.buffer);
    const bytes = (pointer, length) =>
        new Uint8Array(instance.exports.memory.buffer, pointer, length);

    // iovs: an array of (pointer, length) pairs, as fd_read and fd_write take them.
    const each_buffer = (iovs, count, action) => {
        let total = 0;
        for (let i = 0; i < count; i++) {
            const pointer = memory().getUint32(iovs + i * 8, true);
            const length = memory().getUint32(iovs + i * 8 + 4, true);
            const done = action(pointer, length);
            total += done;
            if (done < length) break;
        }
        return total;
    };

    const wasi = {
        fd_read(fd, iovs, count, read_pointer) {
            if (fd !== 0) return errno.badf;
            if (rewinding) {
                instance.exports.asyncify_stop_rewind();
                rewinding = false;
            }
            const wanted = each_buffer(iovs, count, (pointer, length) => length);
            if (wanted > 0 && unread.length === 0 && !ended) {
                // Nothing to give yet: unwind, and come back here with the line.
                waiting = read_line().then((line) => {
                    unread = line;
                    ended = line.length === 0;
                });
                instance.exports.asyncify_start_unwind(asyncify_data);
                return errno.success;
            }
            const read = each_buffer(iovs, count, (pointer, length) => {
                const taken = unread.subarray(0, length);
                bytes(pointer, taken.length).set(taken);
                unread = unread.subarray(taken.length);
                return taken.length;
            });
            memory().setUint32(read_pointer, read, true);
            return errno.success;
        },
        fd_write(fd, iovs, count, written_pointer) {
            if (fd !== 1 && fd !== 2) return errno.badf;
            const written = each_buffer(iovs, count, (pointer, length) => {
                if (length > 0) write(fd, bytes(pointer, length).slice());
                return length;
            });
            memory().setUint32(written_pointer, written, true);
            return errno.success;
        },
        fd_fdstat_get(fd, stat_pointer) {
            if (fd > 2) return errno.badf;
            bytes(stat_pointer, 24).fill(0);
            memory().setUint8(stat_pointer, filetype_character_device);
            memory().setBigUint64(stat_pointer + 8, rights_read_write, true);
            return errno.success;
        },
        // A terminal cannot seek: what the program read ahead stays read, as on a console.
        fd_seek: (fd) => (fd > 2 ? errno.badf : errno.spipe),
        fd_close: (fd) => (fd > 2 ? errno.badf : errno.success),
        proc_exit(status) {
            throw new Exit(status);
        },
    };

    const missing = WebAssembly.Module.imports(module).filter(
        (wanted) => wanted.module !== module_name || !(wanted.name in wasi),
    );
    if (missing.length > 0) {
        const names = missing.map((wanted) => `${wanted.module}.${wanted.name}`).join(', ');
        throw new Error(`intcalc.wasm needs what this page does not provide: ${names}`);
    }
    const instance = await WebAssembly.instantiate(module, { [module_name]: wasi });
    const asyncify_data = instance.exports.memory.grow(1) * 65536;
    memory().setUint32(asyncify_data, asyncify_data + 8, true);
    memory().setUint32(asyncify_data + 4, asyncify_data + 8 + asyncify_stack_size, true);

    try {
        for (;;) {
            instance.exports._start();
            // wasi-libc's _start calls proc_exit only for a status other than 0.
            if (waiting === null) return 0;
            instance.exports.asyncify_stop_unwind();
            await waiting;
            waiting = null;
            rewinding = true;
            instance.exports.asyncify_start_rewind(asyncify_data);
        }
    } catch (error) {
        if (error instanceof Exit) return error.status;
        throw error;
    }
}
