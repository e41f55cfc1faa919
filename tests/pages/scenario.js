// Plays what a respondent does on one page, in the system Chromium (headless,
// over the DevTools protocol): real mouse clicks and key presses, every dialog
// answered OK and recorded. Usage:
//   node scenario.js <folder> <page>
// with the steps as JSON on standard input: an array of
//   { "clic": "<css selector>" }      a mouse click in the middle of the element
//   { "tape": "<text>" }              each character pressed on the keyboard
//   { "touche": "Tab" | "Enter" }     one key pressed
//   { "eval": "<expression>" }        its value is kept in the step's result
//   { "dialogues": "annule" | "ok" }  how the dialogs that follow are answered
//                                     (OK until told otherwise)
//   { "lecture": <ms> }               how long each dialog that follows stays
//                                     open before it is answered (0 until told
//                                     otherwise): a respondent reading it
//   { "page": "<page>" }              another page of the folder opened, once
//                                     it has loaded (several pages in one run)
//   { "patience": <ms> }              how long each step that follows may take
//                                     to settle (20 s until told otherwise)
// A step is over once the page has settled: no dialog open, no short timer
// of the page pending (its focus given back, its delayed submit...), no
// request to the server unanswered, no document loading, and a frame gone by
// with none of these coming back. A page that does not settle in time (dialogs
// that keep coming) ends the step with an error saying what was still pending.
// Writes { steps: [{ dialogs: [...], result }], errors: [...], posts: [...] }
// to standard output.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const CDP = require('chrome-remote-interface');

const [dossierDonne, page] = process.argv.slice(2);
const dossier = path.resolve(dossierDonne || '.');
const posts = [];

const types = { '.htm': 'text/html', '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.gif': 'image/gif', '.png': 'image/png', '.jpg': 'image/jpeg' };
// Requests received and not yet answered: the step that sent them waits.
let requetesEnCours = 0;
const serveur = http.createServer((req, res) => {
  requetesEnCours++;
  res.on('close', () => { requetesEnCours--; });
  if (req.method === 'POST') {
    let corps = '';
    req.on('data', (d) => { corps += d; });
    req.on('end', () => {
      posts.push({ url: req.url, body: corps });
      res.writeHead(200, { 'Content-Type': 'text/html' });
      res.end('<html><body></body></html>');
    });
    return;
  }
  const fichier = path.join(dossier, decodeURIComponent(req.url.split('?')[0]));
  if (!fichier.startsWith(dossier + path.sep) || !fs.existsSync(fichier) || fs.statSync(fichier).isDirectory()) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(fichier).toLowerCase()] || 'application/octet-stream' });
  fs.createReadStream(fichier).pipe(res);
});

const attente = (ms) => new Promise((r) => setTimeout(r, ms));

// Timers of the page up to this delay are what a step sets off and must be
// waited for; longer ones (a page shown for a set time, a slide show) are
// the page's own life and do not hold the step.
const minuterieCourte = 2000;

// Run in every document before its own scripts: the page's short one-shot
// timers are counted while pending.
const suiviMinuteries = `(function(){
  if (window.__minuteriesEnCours !== undefined) return;
  var enCours = new Set(), pose = window.setTimeout, retire = window.clearTimeout;
  window.setTimeout = function(f, delai) {
    var args = Array.prototype.slice.call(arguments, 2), id;
    id = pose.call(window, function() {
      enCours.delete(id);
      if (typeof f === 'function') return f.apply(window, args);
      return (0, eval)(String(f));
    }, delai);
    if (!(Number(delai) > ${minuterieCourte})) enCours.add(id);
    return id;
  };
  window.clearTimeout = function(id) { enCours.delete(id); return retire.call(window, id); };
  Object.defineProperty(window, '__minuteriesEnCours', { get: function() { return enCours.size; } });
})();`;

// A frame gone by and the tasks it queued run, then the page's state.
const ronde = 'new Promise(function(r){requestAnimationFrame(function(){setTimeout(function(){' +
  'r(document.readyState + " " + (window.__minuteriesEnCours || 0));},0);});})';

function navigateur() {
  const profil = fs.mkdtempSync(path.join(os.tmpdir(), 'saisie-scenario-'));
  const exe = ['chromium', 'chromium-browser', 'google-chrome'].find((n) =>
    (process.env.PATH || '').split(':').some((d) => fs.existsSync(path.join(d, n))));
  if (!exe)
    throw new Error('chromium is not installed (scripts/setup.sh installs it)');
  const p = spawn(exe, ['--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run',
    '--disable-dev-shm-usage', '--remote-debugging-port=0', `--user-data-dir=${profil}`, 'about:blank'],
    { stdio: ['ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let err = '';
    const delai = setTimeout(() => reject(new Error('chromium did not start: ' + err)), 30000);
    p.stderr.on('data', (d) => {
      err += d;
      const m = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(err);
      if (m) {
        clearTimeout(delai);
        resolve({ p, port: Number(m[1]), profil });
      }
    });
    p.on('exit', () => reject(new Error('chromium stopped: ' + err)));
  });
}

const touches = {
  Tab: { key: 'Tab', code: 'Tab', windowsVirtualKeyCode: 9 },
  Enter: { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' },
};

async function main() {
  const etapes = JSON.parse(fs.readFileSync(0, 'utf8') || '[]');
  await new Promise((r) => serveur.listen(0, '127.0.0.1', r));
  const base = `http://127.0.0.1:${serveur.address().port}/`;
  const { p, port, profil } = await navigateur();
  const erreurs = [];
  const resultats = [];
  let client;
  try {
    client = await CDP({ port });
    const { Input, Page, Runtime } = client;
    let dialogues = [];
    let vus = 0;
    let accepte = true;
    let lecture = 0;
    let patience = 20000;
    let ouverts = 0;
    // Frames loading, and the time of a navigation asked for that has not
    // started loading yet (0 when none).
    const chargements = new Set();
    let navigationDemandee = 0;
    Page.frameRequestedNavigation(({ url }) => {
      if (url.split('#')[0] !== '' && !/^javascript:/i.test(url))
        navigationDemandee = Date.now();
    });
    Page.frameStartedLoading(({ frameId }) => {
      chargements.add(frameId);
      navigationDemandee = 0;
    });
    Page.frameStoppedLoading(({ frameId }) => {
      chargements.delete(frameId);
      navigationDemandee = 0;
    });
    Page.navigatedWithinDocument(() => { navigationDemandee = 0; });
    Runtime.exceptionThrown(({ exceptionDetails: d }) => {
      erreurs.push('uncaught: ' + (d.exception && d.exception.description ? d.exception.description.split('\n')[0] : d.text));
    });
    Page.javascriptDialogOpening(({ type, message }) => {
      dialogues.push({ type, message });
      vus++;
      ouverts++;
      const reponse = { accept: accepte };
      setTimeout(() => {
        Page.handleJavaScriptDialog(reponse).catch(() => {}).then(() => { ouverts--; });
      }, lecture);
    });
    await Page.enable();
    await Page.addScriptToEvaluateOnNewDocument({ source: suiviMinuteries });
    await Runtime.enable();
    const ouvre = async (nom) => {
      const url = base + nom;
      await Page.navigate({ url });
      for (let t = Date.now(); Date.now() - t < 20000; await attente(50)) {
        const r = await Runtime.evaluate({ expression: 'document.readyState + " " + location.href' }).catch(() => null);
        if (r && r.result.value === 'complete ' + url)
          return;
      }
      throw new Error(`${nom} did not load`);
    };
    await ouvre(page).catch(() => {});
    const evalue = async (expression) => {
      const r = await Runtime.evaluate({ expression, returnByValue: true });
      if (r.exceptionDetails)
        throw new Error((r.exceptionDetails.exception && r.exceptionDetails.exception.description) || r.exceptionDetails.text);
      return r.result.value;
    };
    // What still keeps the page busy, "" once nothing does.
    const occupations = (etat) => {
      const l = [];
      if (ouverts > 0)
        l.push(`${ouverts} dialog(s) open`);
      if (requetesEnCours > 0)
        l.push(`${requetesEnCours} request(s) unanswered`);
      if (chargements.size > 0 || navigationDemandee)
        l.push('a document loading');
      if (etat !== undefined) {
        const [pret, minuteries] = String(etat).split(' ');
        if (pret !== 'complete')
          l.push(`document ${pret}`);
        if (Number(minuteries) > 0)
          l.push(`${minuteries} timer(s) pending`);
      }
      return l.join(', ');
    };
    // Settled when a frame has gone by with nothing pending before or after
    // it and no dialog opened meanwhile. A navigation asked for that does not
    // start within a second was dropped by the browser.
    const calme = async (delai) => {
      const debut = Date.now();
      let reste = 'no answer from the page';
      while (Date.now() - debut < delai) {
        if (navigationDemandee && Date.now() - navigationDemandee > 1000)
          navigationDemandee = 0;
        if (!occupations()) {
          const avant = vus;
          const r = await Promise.race([
            Runtime.evaluate({ expression: ronde, awaitPromise: true, returnByValue: true }).catch(() => null),
            attente(Math.max(0, delai - (Date.now() - debut)))]);
          const etat = r && !r.exceptionDetails && r.result ? r.result.value : 'unknown';
          reste = occupations(etat) || (vus !== avant ? 'dialogs still coming' : '');
          if (!reste)
            return '';
        } else {
          reste = occupations();
        }
        await attente(10);
      }
      return reste;
    };
    for (const etape of etapes) {
      dialogues = [];
      let result = null;
      try {
        if (etape.clic !== undefined) {
          const centre = await evalue(`(function(){var e=document.querySelector(${JSON.stringify(etape.clic)});` +
            `if(!e) throw new Error('no element ${etape.clic.replace(/'/g, '')}');e.scrollIntoView({block:'center'});` +
            'var r=e.getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2];})()');
          for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased'])
            await Input.dispatchMouseEvent({ type, x: centre[0], y: centre[1], button: 'left', clickCount: 1 });
        } else if (etape.tape !== undefined) {
          for (const c of etape.tape) {
            await Input.dispatchKeyEvent({ type: 'keyDown', key: c, text: c });
            await Input.dispatchKeyEvent({ type: 'keyUp', key: c });
          }
        } else if (etape.touche !== undefined) {
          const k = touches[etape.touche];
          await Input.dispatchKeyEvent(Object.assign({ type: k.text ? 'keyDown' : 'rawKeyDown' }, k));
          await Input.dispatchKeyEvent({ type: 'keyUp', key: k.key, code: k.code, windowsVirtualKeyCode: k.windowsVirtualKeyCode });
        } else if (etape.lecture !== undefined) {
          lecture = Number(etape.lecture) || 0;
        } else if (etape.patience !== undefined) {
          patience = Number(etape.patience) || 20000;
        } else if (etape.dialogues !== undefined) {
          accepte = etape.dialogues !== 'annule';
        } else if (etape.eval !== undefined) {
          result = await evalue(etape.eval);
        } else if (etape.page !== undefined) {
          await ouvre(etape.page);
        }
      } catch (e) {
        erreurs.push(`step ${JSON.stringify(etape)}: ${e.message.split('\n')[0]}`);
      }
      // Generous by default: only a page that never settles reaches it, and
      // a loaded machine must not.
      const delai = patience + 4 * lecture;
      const reste = await calme(delai);
      if (reste)
        erreurs.push(`step ${JSON.stringify(etape)}: the page did not settle within ${delai / 1000} s ` +
                     `(${dialogues.length} dialog(s) opened): ${reste}`);
      resultats.push({ dialogs: dialogues, result });
    }
  } finally {
    const fini = new Promise((r) => p.on('exit', r));
    if (client) {
      await client.Browser.close().catch(() => p.kill());
      await client.close().catch(() => {});
    } else {
      p.kill();
    }
    await Promise.race([fini, attente(10000).then(() => p.kill('SIGKILL'))]);
    serveur.close();
    try {
      fs.rmSync(profil, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
    } catch (e) {
      process.stderr.write(`could not remove ${profil}: ${e.message}\n`);
    }
  }
  process.stdout.write(JSON.stringify({ steps: resultats, errors: erreurs, posts }));
  process.exit(0);
}

main().catch((e) => {
  process.stdout.write(JSON.stringify({ steps: [], errors: ['fatal: ' + e.message], posts }));
  process.exit(2);
});
