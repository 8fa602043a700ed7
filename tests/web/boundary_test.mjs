// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of what it says to the module (web/module/boundary.h): the
// names the page's scripts import from boundary.js and test_boundary.js are
// every name the module declares and no other, and each site's files declare
// the same names at the same numbers as the module. A field added to the
// declaration that no script reads, or read by a script and not declared,
// fails here; the module's side is checked by boundary_test.cpp.
//
//   node boundary_test.mjs PAGE_SOURCES SITE TEST_SITE NODE [NODE_FLAGS...] BOUNDARY_JS
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [pageSources, site, testSite, node, ...tool] = process.argv.slice(2);
const declared = JSON.parse(execFileSync(node, [...tool, 'names'], { encoding: 'utf-8' }));

// What each declaration file exports, as the page's scripts import it.
const files = {
  'boundary.js': (name) => !name.startsWith('state'),
  'test_boundary.js': (name) => name.startsWith('state'),
};
let failures = 0;
function check(what, test) {
  try {
    test();
    console.log(`ok: ${what}`);
  } catch (error) {
    failures += 1;
    console.log(`FAILED: ${what}\n${error.message}`);
  }
}

// A multi-slot field's size may go unread: the page may know it from the text it writes.
const optional = (name, names) => name.endsWith('Slots') && names.includes(name.slice(0, -'Slots'.length));

for (const [file, ofThisFile] of Object.entries(files)) {
  const expected = Object.fromEntries(Object.entries(declared).filter(([name]) => ofThisFile(name)));
  for (const folder of file === 'boundary.js' ? [site, testSite] : [testSite]) {
    const exported = { ...(await import(pathToFileURL(join(folder, file)).href)) };
    check(`${join(folder, file)} declares what the module does`, () => {
      assert.deepEqual(Object.fromEntries(Object.entries(exported).map(([k, v]) => [k, Array.isArray(v) ? [...v] : v])),
                       expected);
    });
  }

  // Every name the page's scripts import from the file, by script.
  const imported = new Map();
  for (const script of readdirSync(pageSources).filter((f) => f.endsWith('.js'))) {
    const source = readFileSync(join(pageSources, script), 'utf-8');
    const pattern = new RegExp(String.raw`import\s*\{([^}]*)\}\s*from\s*'\./${file.replace('.', '\\.')}'`, 'g');
    for (const [, names] of source.matchAll(pattern)) {
      for (const name of names.split(',').map((n) => n.trim()).filter(Boolean)) {
        imported.set(name, [...(imported.get(name) || []), script]);
      }
    }
    check(`${script} imports from ${file} by name`, () => {
      assert.ok(!new RegExp(String.raw`import\s*\*\s*as\s*\w+\s*from\s*'\./${file.replace('.', '\\.')}'`).test(source),
                `${script} imports the whole of ${file}: import the names it uses`);
    });
  }
  const names = Object.keys(expected);
  check(`the page's scripts import only what ${file} declares`, () => {
    assert.deepEqual([...imported.keys()].filter((name) => !names.includes(name)).map((n) => `${n} (${imported.get(n)})`),
                     []);
  });
  check(`the page's scripts import everything ${file} declares`, () => {
    assert.deepEqual(names.filter((name) => !imported.has(name) && !optional(name, names)), []);
  });
}

if (failures) {
  console.log(`${failures} failed`);
  process.exit(1);
}
