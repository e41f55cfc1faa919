// Runs a page in jsdom with its scripts on. Reads a JSON request on standard
// input: { html, url, now (ms since the epoch, the fixed clock), confirm (the
// answers of successive confirm() calls, true once they run out), evaluate
// (an expression run after load; its value is returned as a string) }.
// Writes { records: [...alert, confirm, submit, navigation], errors: [...],
// result } to standard output. The harness's long-lived runner (service.js)
// calls executeDom for each request instead.
'use strict';
const { JSDOM, VirtualConsole } = require('jsdom');

// Each request gets a window of its own: nothing a page does outlives it.
function executeDom(req) {
  return new Promise((resolve) => {
    const records = [];
    const errors = [];
    const reponses = (req.confirm || []).slice();
    const console_ = new VirtualConsole();
    console_.on('jsdomError', (e) => {
      const message = e.detail && e.detail.message ? e.detail.message : e.message;
      if (/^Not implemented: navigation/.test(e.message))
        records.push({ type: 'navigation' });
      else if (/^Not implemented: HTMLFormElement\.prototype\.(submit|requestSubmit)/.test(e.message))
        return;
      else
        errors.push(message);
    });
    console_.on('error', (...a) => errors.push('console.error: ' + a.join(' ')));
    const now = req.now === undefined ? Date.UTC(2024, 0, 15, 10, 30, 0) : req.now;
    const dom = new JSDOM(req.html, {
      url: req.url || 'http://127.0.0.1/page.htm',
      runScripts: 'dangerously',
      virtualConsole: console_,
      beforeParse(window) {
        // Named access the pages rely on and jsdom leaves out: forms, images
        // and frames by name on the document (document.MRLFLD), fields by name
        // on their form (LaForm.Q5). A proxy placed behind the prototypes is
        // asked only for names nothing else defines.
        const nomme = (proto, trouve) => {
          const suivant = Object.getPrototypeOf(proto);
          Object.setPrototypeOf(proto, new Proxy(suivant, {
            get(cible, nom, recepteur) {
              if (typeof nom === 'string' && !(nom in cible) && recepteur !== proto) {
                const e = trouve(recepteur, nom);
                if (e)
                  return e;
              }
              return Reflect.get(cible, nom, recepteur);
            },
          }));
        };
        nomme(window.Document.prototype, (d, nom) => {
          const l = Array.from(d.getElementsByName(nom)).filter((e) => /^(FORM|IMG|EMBED|OBJECT|IFRAME)$/.test(e.tagName));
          return l.length ? l[0] : undefined;
        });
        nomme(window.HTMLFormElement.prototype, (f, nom) => f.elements.namedItem(nom) || undefined);
        const DateReel = window.Date;
        class DateFixe extends DateReel {
          constructor(...a) { if (a.length) super(...a); else super(now); }
          static now() { return now; }
        }
        window.Date = DateFixe;
        window.alert = (m) => records.push({ type: 'alert', message: String(m) });
        window.confirm = (m) => {
          const r = reponses.length ? !!reponses.shift() : true;
          records.push({ type: 'confirm', message: String(m), answer: r });
          return r;
        };
        const champs = (form) => Array.from(form.elements).filter((e) => e.name)
          .map((e) => [e.name, e.value]);
        window.HTMLFormElement.prototype.submit = function () {
          records.push({ type: 'submit', form: this.getAttribute('name') || '', fields: champs(this) });
        };
        window.addEventListener('submit', (e) => {
          if (!e.defaultPrevented) {
            records.push({ type: 'submit', form: e.target.getAttribute('name') || '', fields: champs(e.target) });
            e.preventDefault();
          }
        });
      },
    });
    // Scripts of the body's onload run once the document has loaded.
    const fin = () => {
      let result = null;
      if (req.evaluate) {
        try {
          result = String(dom.window.eval(req.evaluate));
        } catch (e) {
          errors.push('evaluate: ' + e.message);
        }
      }
      // Copied before the window closes: closing may still report errors.
      resolve({ records: records.slice(), errors: errors.slice(), result });
      dom.window.close();
    };
    if (dom.window.document.readyState === 'complete')
      setTimeout(fin, 0);
    else
      dom.window.addEventListener('load', () => setTimeout(fin, 0));
  });
}

module.exports = { executeDom };

if (require.main === module) {
  let entree = '';
  process.stdin.setEncoding('utf8');
  process.stdin.on('data', (d) => { entree += d; });
  process.stdin.on('end', () => {
    executeDom(JSON.parse(entree)).then((r) => process.stdout.write(JSON.stringify(r)));
  });
}
