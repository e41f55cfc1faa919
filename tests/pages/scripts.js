// Syntax check of every script of the pages named on the command line: inline
// SCRIPT blocks, external .js files and event attributes (each wrapped in a
// function, as the browser compiles it). Compiled as classic scripts, the way
// a browser reads them, without running anything. One line per fault, naming
// page, block and the parser's message; exit status 1 when any. The harness's
// long-lived runner (service.js) calls fautesScripts instead.
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');
const { JSDOM } = require('jsdom');

// The fault lines of the pages, empty when every script compiles.
function fautesScripts(pages) {
  const fautes = [];
  const compile = (code, page, bloc) => {
    try {
      new vm.Script(code, { filename: `${page} ${bloc}` });
    } catch (e) {
      fautes.push(`${page}: ${bloc}: ${e.message}`);
    }
  };
  for (const page of pages) {
    const html = fs.readFileSync(page, 'latin1');
    const document = new JSDOM(html).window.document;
    let n = 0;
    for (const s of document.querySelectorAll('script')) {
      n++;
      const src = s.getAttribute('src');
      if (src) {
        if (/^[a-z]+:/i.test(src))
          continue;
        const fichier = path.resolve(path.dirname(page), src);
        if (!fs.existsSync(fichier)) {
          fautes.push(`${page}: script ${n} (${src}): file not found`);
          continue;
        }
        compile(fs.readFileSync(fichier, 'latin1'), page, `script ${n} (${src})`);
      } else {
        compile(s.textContent, page, `script ${n}`);
      }
    }
    for (const e of document.querySelectorAll('*'))
      for (const a of e.attributes)
        if (/^on/i.test(a.name))
          compile(`function gestionnaire(event) {\n${a.value}\n}`, page,
                  `attribute ${a.name} of <${e.tagName.toLowerCase()}>`);
  }
  return fautes;
}

module.exports = { fautesScripts };

if (require.main === module) {
  const fautes = fautesScripts(process.argv.slice(2));
  for (const f of fautes)
    console.log(f);
  process.exit(fautes.length ? 1 : 0);
}
