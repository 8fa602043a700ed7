// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every error the page meets, for the tests to read in any browser (not every driver keeps a console log);
// the test build's hooks import it first, so it listens before the page runs.
export const errors = [];

addEventListener('error', (e) => {
  errors.push(e.message || `failed to load ${e.target.src || e.target.href || e.target.nodeName}`);
}, true);
addEventListener('unhandledrejection', (e) => errors.push(`unhandled rejection: ${e.reason}`));
// Whatever the page's policy (index.html) refused, in every engine: a style, a script or a load of the
// page's own that the policy blocks is an error of the page, even where it does no visible harm.
addEventListener('securitypolicyviolation', (e) => {
  errors.push(`Content-Security-Policy refused ${e.blockedURI || 'a load'} (${e.violatedDirective}) ` +
              `at ${e.sourceFile || 'the page'}:${e.lineNumber}`);
});
const consoleError = console.error;
console.error = (...args) => {
  errors.push(args.join(' '));
  consoleError.apply(console, args);
};
