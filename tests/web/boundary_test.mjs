// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of what it says to the module (web/module/boundary.h): the
// names the page's scripts import from boundary.js and test_boundary.js are
// every name the module declares and no other, and each site's files declare
// the same names at the same numbers as the module. A field added to the
// declaration that no script reads, or read by a script and not declared,
// fails here; the module's side is checked by boundary_test.cpp. And the
// functions each side calls of the other: the methods of the object page.js
// hands the module are every method boundary.h declares and no other, as are
// those the module calls (read in each site's bramlo.js); each site's module
// exports the functions declared for it and no other, and its scripts call
// only those.
//
//   node boundary_test.mjs PAGE_SOURCES SITE TEST_SITE ACORN NODE [NODE_FLAGS...] BOUNDARY_JS
// (ACORN: the JavaScript parser's ES module, acorn.mjs, which reads page.js)
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [pageSources, site, testSite, acorn, node, ...tool] = process.argv.slice(2);
const declared = JSON.parse(execFileSync(node, [...tool, 'names'], { encoding: 'utf-8' }));
const functions = JSON.parse(execFileSync(node, [...tool, 'functions'], { encoding: 'utf-8' }));
const { parse } = await import(pathToFileURL(acorn).href);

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

// Each file of declarations, as the build writes it, names its own source in its first lines.
for (const [part, source] of [['page', 'boundary.h'], ['test', 'test_boundary.h']]) {
  check(`boundary_js ${part} says it is written from ${source}`, () => {
    const heading = execFileSync(node, [...tool, part], { encoding: 'utf-8' }).split('\n').slice(0, 2).join('\n');
    assert.match(heading, new RegExp(String.raw`Written by the build from web/module/${source.replace('.', '\\.')}:`));
  });
}

// The tool asked for nothing, or for what it does not write, says how to ask and fails.
for (const asked of [[], ['exports'], ['exports', 'site'], ['exports', 'tests'], ['export', 'page'], ['everything']]) {
  check(`boundary_js ${asked.join(' ') || '(nothing)'} gives its usage`, () => {
    const run = spawnSync(node, [...tool, ...asked], { encoding: 'utf-8' });
    assert.equal(run.status, 2, run.stderr);
    assert.match(run.stderr, /^usage: boundary_js /);
    assert.equal(run.stdout, '');
  });
}

// A field's size is declared only where it takes more than one slot.
check('each size declared is that of a field of several slots', () => {
  assert.deepEqual(Object.entries(declared).filter(([name, value]) => name.endsWith('Slots') && !(value > 1)), []);
});

// What the linker is told to export of each build's module: the declared functions, and the allocator.
for (const [part, exported] of [['page', functions.exports], ['test', [...functions.exports, ...functions.testExports]]]) {
  check(`boundary_js exports ${part} lists the functions declared for that module`, () => {
    const listed = execFileSync(node, [...tool, 'exports', part], { encoding: 'utf-8' }).split('\n').filter(Boolean);
    assert.deepEqual(listed.sort(), ['_malloc', '_free', ...exported.map((name) => `_${name}`)].sort());
  });
}

// The methods of the object that page.js hands the module as `page` (createBramlo({ page })),
// each key of that object literal: a method, a property or a name standing for itself.
function pageMethods(source) {
  const tree = parse(source, { ecmaVersion: 'latest', sourceType: 'module' });
  const objects = new Map();      // each top-level `const name = { ... }`
  let handed = null;              // what createBramlo is given as `page`
  const visit = (node) => {
    if (!node || typeof node.type !== 'string') return;
    if (node.type === 'VariableDeclarator' && node.id.type === 'Identifier' && node.init?.type === 'ObjectExpression') {
      objects.set(node.id.name, node.init);
    }
    if (node.type === 'CallExpression' && node.callee.type === 'Identifier' && node.callee.name === 'createBramlo') {
      const given = node.arguments[0]?.properties?.find((p) => p.key?.name === 'page');
      if (given) handed = given.value;
    }
    for (const value of Object.values(node)) {
      if (Array.isArray(value)) value.forEach(visit);
      else if (value && typeof value === 'object') visit(value);
    }
  };
  visit(tree);
  assert.ok(handed, 'page.js hands the module no `page`: createBramlo({ page })');
  const object = handed.type === 'Identifier' ? objects.get(handed.name) : handed;
  assert.equal(object?.type, 'ObjectExpression', 'the `page` handed to the module is no object literal of page.js');
  return object.properties.map((p) => {
    assert.equal(p.type, 'Property', 'the `page` handed to the module spreads another object: name each method');
    return p.key.type === 'Identifier' ? p.key.name : p.key.value;
  });
}

const sorted = (names) => [...new Set(names)].sort();
check('page.js offers the module every method that boundary.h declares, and no other', () => {
  assert.deepEqual(sorted(pageMethods(readFileSync(join(pageSources, 'page.js'), 'utf-8'))), sorted(functions.page));
});
for (const [folder, exported] of [[site, functions.exports], [testSite, [...functions.exports, ...functions.testExports]]]) {
  const loader = readFileSync(join(folder, 'bramlo.js'), 'utf-8');
  check(`${join(folder, 'bramlo.js')} calls every method of the page that boundary.h declares, and no other`, () => {
    assert.deepEqual(sorted([...loader.matchAll(/Module\.page\.(\w+)/g)].map((m) => m[1])), sorted(functions.page));
    assert.doesNotMatch(loader, /Module\.page\[/, 'a method of the page called by a computed name');
  });
  check(`${join(folder, 'bramlo.js')} exports the module's declared functions, and no other`, () => {
    assert.deepEqual(sorted([...loader.matchAll(/Module\["_(bramlo_\w+)"\]\s*=/g)].map((m) => m[1])),
                     sorted(exported));
  });
}
// Every function of the module that a script calls, by script: the page's
// scripts call the page's exports, the test hooks the test build's too.
const called = new Map();
for (const script of readdirSync(pageSources).filter((f) => f.endsWith('.js'))) {
  for (const [, name] of readFileSync(join(pageSources, script), 'utf-8').matchAll(/\._(bramlo_\w+)\s*\(/g)) {
    called.set(name, [...(called.get(name) || []), script]);
  }
}
check("the page's scripts call only the functions the module exports", () => {
  const all = [...functions.exports, ...functions.testExports];
  assert.deepEqual([...called.keys()].filter((name) => !all.includes(name)).map((n) => `${n} (${called.get(n)})`), []);
});
check("the page's scripts call every function the module exports", () => {
  assert.deepEqual([...functions.exports, ...functions.testExports].filter((name) => !called.has(name)), []);
});
check('the players\' scripts call none of the test build\'s own', () => {
  assert.deepEqual(functions.testExports.filter((name) => (called.get(name) || []).some((s) => !s.startsWith('test_'))),
                   []);
});

if (failures) {
  console.log(`${failures} failed`);
  process.exit(1);
}
