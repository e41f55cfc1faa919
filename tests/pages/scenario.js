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
// After each step the page is given time to settle: until no dialog has opened
// for a while (so that dialogs that keep coming are all counted) and at most
// a few seconds. Writes { steps: [{ dialogs: [...], result }], errors: [...],
// posts: [...] } to standard output.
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
const serveur = http.createServer((req, res) => {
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
    let dernierDialogue = 0;
    let accepte = true;
    let lecture = 0;
    let ouverts = 0;
    Runtime.exceptionThrown(({ exceptionDetails: d }) => {
      erreurs.push('uncaught: ' + (d.exception && d.exception.description ? d.exception.description.split('\n')[0] : d.text));
    });
    Page.javascriptDialogOpening(({ type, message }) => {
      dialogues.push({ type, message });
      dernierDialogue = Date.now();
      ouverts++;
      const reponse = { accept: accepte };
      setTimeout(() => {
        dernierDialogue = Date.now();
        Page.handleJavaScriptDialog(reponse).catch(() => {}).then(() => {
          ouverts--;
          dernierDialogue = Date.now();
        });
      }, lecture);
    });
    await Page.enable();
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
    for (const etape of etapes) {
      dialogues = [];
      dernierDialogue = Date.now();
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
      // Settled once no dialog has come for a while; dialogs that keep
      // coming are counted for a few seconds, then the step ends.
      const debut = Date.now();
      while ((ouverts > 0 || Date.now() - dernierDialogue < 400) && Date.now() - debut < 3000 + 4 * lecture)
        await attente(50);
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
