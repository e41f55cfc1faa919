// The page checks of the harness in one long-lived process, so that a test
// program pays for node, jsdom and Chromium once instead of once a check.
// Usage: node service.js, then one JSON request a line on standard input,
// answered in order by one JSON line each on standard output:
//   { kind: "check", script }               -> { error }  ("" when `node --check` would accept it)
//   { kind: "scripts", pages }              -> { faults: [...] }  (as scripts.js)
//   { kind: "dom", html, evaluate, ... }    -> as dom.js
//   { kind: "chromium", folder, pages, after } -> as chromium.js
//   { kind: "parcours", folder, scenarios }   -> { scenarios: [...] } (as parcours.js)
// Chromium starts at the first "chromium" request and stays up; each request
// gets a browser context of its own. The end of standard input closes the
// browser and ends the process.
'use strict';
const readline = require('readline');
const util = require('util');
const vm = require('vm');
const { executeDom } = require('./dom');
const { fautesScripts } = require('./scripts');
const { lanceNavigateur, fermeNavigateur, chargePages } = require('./chromium');
const { parcours } = require('./parcours');

// Standard output carries the answers and nothing else.
for (const nom of ['log', 'info', 'warn', 'debug'])
  console[nom] = (...a) => process.stderr.write(util.format(...a) + '\n');

let navigateur = null;

// What `node --check` does with a file of no module type: the source
// compiled as the body of a CommonJS module's function, not run.
function verifie(script) {
  const source = script.replace(/^\uFEFF/, '').replace(/^#!.*/, '');
  try {
    vm.compileFunction(source, ['exports', 'require', 'module', '__filename', '__dirname'],
                       { filename: 'script.js' });
    return '';
  } catch (e) {
    // node's own report: the place, the line, its caret and the message.
    return String(e.stack || e).split('\n').filter((l) => !/^    at /.test(l)).join('\n').trim();
  }
}

async function navigateurActif() {
  if (!navigateur || !navigateur.actif)
    navigateur = await lanceNavigateur();
  return navigateur;
}

async function traite(req) {
  switch (req.kind) {
  case 'check':
    return { error: verifie(req.script || '') };
  case 'scripts':
    try {
      return { faults: fautesScripts(req.pages || []) };
    } catch (e) {
      return { faults: [String(e.stack || e)] };
    }
  case 'dom':
    return executeDom(req);
  case 'chromium':
    try {
      return await chargePages(await navigateurActif(), req.folder, req.pages || [], req.after || null);
    } catch (e) {
      return { pages: [], posts: [], fatal: e.message };
    }
  case 'parcours':
    try {
      return { scenarios: await parcours(await navigateurActif(), req.folder, req.scenarios || []) };
    } catch (e) {
      return { scenarios: [], fatal: e.message };
    }
  default:
    return { fatal: `unknown request kind ${req.kind}` };
  }
}

let fin = false;
async function termine(code) {
  if (fin)
    return;
  fin = true;
  if (navigateur)
    await fermeNavigateur(navigateur).catch(() => {});
  process.exit(code);
}

// One request at a time, in the order they came.
let file = Promise.resolve();
const lignes = readline.createInterface({ input: process.stdin, crlfDelay: Infinity });
lignes.on('line', (ligne) => {
  if (!ligne.trim())
    return;
  file = file.then(async () => {
    let reponse;
    try {
      reponse = await traite(JSON.parse(ligne));
    } catch (e) {
      reponse = { fatal: String(e.stack || e) };
    }
    process.stdout.write(JSON.stringify(reponse) + '\n');
  });
});
lignes.on('close', () => { file.then(() => termine(0)); });
process.on('SIGTERM', () => termine(0));
// Whatever a page left running that throws outside a request ends the
// process: the test program starts another for its next check.
process.on('uncaughtException', (e) => {
  process.stderr.write(`service: ${e.stack || e}\n`);
  termine(3);
});
