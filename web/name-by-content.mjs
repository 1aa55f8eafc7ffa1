// Names every file of the site by its content, in the site folder that the build has assembled:
// keyboard.js becomes keyboard.<digest>.js, LICENSE.txt LICENSE.<digest>.txt, and so on, and
// every mention of each in the site's other files follows. No cache can then pair one release's
// page with another release's files: a page asks for the very files it was built with. The page
// (index.html) and the service worker (sw.js) keep their names, which are the site's addresses;
// the worker's list of the files to keep (SITE_FILES in sw.js) is written here, as the folder
// holds them. Run by the build (web/CMakeLists.txt) after make-page.mjs.
// usage: node name-by-content.mjs SITE
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, renameSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [site] = process.argv.slice(2);
const addresses = ['index.html', 'sw.js'];
const list_marker = "'%SITE_FILES%'";

// A file with no NUL byte is text, as git takes it; only text can name another file.
const is_text = (bytes) => !bytes.includes(0);
const read = (name) => readFileSync(join(site, name));
// A name stands between quotes, blanks or a "./" (the worker's list is one string of names).
const mention = (name) => new RegExp(`(?<=['" /])${name.replace(/\./g, '\\.')}(?=['" ])`, 'g');

const names = readdirSync(site)
    .filter((name) => !addresses.includes(name))
    .sort();
const worker = join(site, 'sw.js');
const worker_text = readFileSync(worker, 'utf8');
if (!worker_text.includes(list_marker)) throw new Error(`sw.js: no ${list_marker}`);
writeFileSync(worker, worker_text.replace(list_marker, `'${['./', ...names].join(' ')}'`));

// Each file with the files that name it, found by reading them (the worker's list names every
// one).
const texts = [...names, ...addresses].filter((name) => is_text(read(name)));
const named_by = new Map(
    names.map((name) => [
        name,
        texts.filter((text) => text !== name && mention(name).test(read(text))),
    ]),
);

// A file is named once those it names have their new names in it, so that its digest covers
// theirs: each round names the files that name no file still to be named.
const unnamed = new Set(names);
const names_unnamed = (text) => [...unnamed].some((name) => named_by.get(name).includes(text));
while (unnamed.size > 0) {
    const ready = [...unnamed].filter((name) => !names_unnamed(name));
    if (ready.length === 0) {
        throw new Error(`these files name each other: ${[...unnamed].join(' ')}`);
    }
    for (const name of ready) {
        rename(name);
        unnamed.delete(name);
    }
}

// A file's referrers are still to be named (they wait for it), so they have their plain names.
function rename(name) {
    const digest = createHash('sha256').update(read(name)).digest('hex').slice(0, 12);
    const dot = name.lastIndexOf('.');
    const new_name = `${name.slice(0, dot)}.${digest}${name.slice(dot)}`;
    renameSync(join(site, name), join(site, new_name));
    for (const referrer of named_by.get(name)) {
        const path = join(site, referrer);
        writeFileSync(path, readFileSync(path, 'utf8').replace(mention(name), new_name));
    }
}
