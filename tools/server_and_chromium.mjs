// What the browser test and the page's benchmark (bench/page.mjs) share: the static server, and
// how Debian's Chromium is started here.
import { spawn } from 'node:child_process';
import { fileURLToPath } from 'node:url';

// As root in a container Chromium's sandbox cannot start; the rest keeps it off the network,
// which this machine does not have.
export const chromium_flags = [
    '--no-sandbox',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
];

// serve.mjs on folder, on 127.0.0.1 and a port of its own choosing (or --port's), with its
// options; resolves to the site's address and a stop() that resolves once the server has ended.
export async function start_server(folder, ...options) {
    const serve = fileURLToPath(new URL('serve.mjs', import.meta.url));
    const child = spawn(process.execPath, [serve, folder, ...options], {
        stdio: ['ignore', 'pipe', 'inherit'],
    });
    const port = await new Promise((resolve, reject) => {
        child.stdout.once('data', (data) => resolve(String(data).trim()));
        child.once('exit', (code) => reject(new Error(`the server ended with ${code}`)));
    });
    // A server already stopped (killed: no exit code, a signal) resolves at once.
    const stop = () =>
        new Promise((resolve) => {
            if (child.exitCode !== null || child.signalCode !== null) resolve();
            child.once('exit', resolve);
            child.kill();
        });
    const top = options.includes('--top');
    return { stop, url: `http://127.0.0.1:${port}${top ? '/' : '/try/intcalc/'}` };
}
