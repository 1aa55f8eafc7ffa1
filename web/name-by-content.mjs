// Names the page's scripts and program by their content, in the site folder that the build has
// assembled: keyboard.js becomes keyboard.<digest>.js, and so on, and every mention of each in the
// files that load it follows. No cache can then pair one release's page with another release's
// scripts: a page asks for the very files it was built with. The page (index.html) and the
// service worker (sw.js) keep their names, which are the site's addresses. Run by the build
// (web/CMakeLists.txt) after make-page.mjs.
// usage: node name-by-content.mjs SITE
import { createHash } from 'node:crypto';
import { readFileSync, renameSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [site] = process.argv.slice(2);
// Each file with the files that name it; a file is named after those it names, so that its
// digest covers theirs.
const files = [
    ['wasi.js', ['main.js', 'index.html', 'sw.js']],
    ['keyboard.js', ['main.js', 'index.html', 'sw.js']],
    ['console_focus.js', ['main.js', 'index.html', 'sw.js']],
    ['intcalc.wasm', ['main.js', 'sw.js']],
    ['main.js', ['index.html', 'sw.js']],
];

// A name stands between quotes, blanks or a "./" (the worker's list is one string of names).
const mention = (name) => new RegExp(`(?<=['" /])${name.replace(/\./g, '\\.')}(?=['" ])`, 'g');

for (const [name, named_by] of files) {
    const path = join(site, name);
    const digest = createHash('sha256').update(readFileSync(path)).digest('hex').slice(0, 12);
    const dot = name.lastIndexOf('.');
    const new_name = `${name.slice(0, dot)}.${digest}${name.slice(dot)}`;
    renameSync(path, join(site, new_name));
    for (const referrer of named_by) {
        const referrer_path = join(site, referrer);
        const text = readFileSync(referrer_path, 'utf8');
        const renamed = text.replace(mention(name), new_name);
        if (renamed === text) throw new Error(`${referrer} does not name ${name}`);
        writeFileSync(referrer_path, renamed);
    }
}
