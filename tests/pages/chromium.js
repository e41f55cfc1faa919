// Loads pages in the system Chromium (headless, driven over the DevTools
// protocol; no browser is ever downloaded). Usage:
//   node chromium.js <folder> <page>... [--after <expression>]
// The pages are served from <folder> by a loopback server that answers every
// POST with an empty page and records its body. After each load, the
// expression (if any) runs in the page. Writes { pages: [{ page, errors }],
// posts: [...] } to standard output; exit status 1 when a page or one of its
// scripts could not be loaded, threw an uncaught exception or wrote a console
// error. The harness's long-lived runner (service.js) starts one browser and
// calls chargePages for each request.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const CDP = require('chrome-remote-interface');

const types = { '.htm': 'text/html', '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.gif': 'image/gif', '.png': 'image/png', '.jpg': 'image/jpeg' };

// The loopback server of one request: its own port, so that nothing served
// for a request answers another.
function serveurPages(dossier, posts) {
  return http.createServer((req, res) => {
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
    const url = decodeURIComponent(req.url.split('?')[0]);
    const fichier = path.join(dossier, url);
    if (!fichier.startsWith(dossier + path.sep) || !fs.existsSync(fichier) || fs.statSync(fichier).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(fichier).toLowerCase()] || 'application/octet-stream' });
    fs.createReadStream(fichier).pipe(res);
  });
}

const attente = (ms) => new Promise((r) => setTimeout(r, ms));

// A headless browser on a port and in a profile of its own (several test
// programs run at once). `actif` turns false when it stops.
function lanceNavigateur() {
  const profil = fs.mkdtempSync(path.join(os.tmpdir(), 'saisie-chromium-'));
  const exe = ['chromium', 'chromium-browser', 'google-chrome'].find((n) =>
    (process.env.PATH || '').split(':').some((d) => fs.existsSync(path.join(d, n))));
  if (!exe) {
    fs.rmSync(profil, { recursive: true, force: true });
    return Promise.reject(new Error('chromium is not installed (scripts/setup.sh installs it)'));
  }
  const p = spawn(exe, ['--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run',
    '--disable-dev-shm-usage', '--remote-debugging-port=0', `--user-data-dir=${profil}`, 'about:blank'],
    { stdio: ['ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let err = '';
    const navigateur = { p, port: 0, navigateurWs: '', profil, actif: true };
    const delai = setTimeout(() => reject(new Error('chromium did not start: ' + err)), 30000);
    p.stderr.on('data', (d) => {
      if (navigateur.port)
        return;
      err += d;
      const m = /DevTools listening on (ws:\/\/[^:]+:(\d+)(\/devtools\/browser\/[^\s]+))/.exec(err);
      if (m) {
        clearTimeout(delai);
        navigateur.port = Number(m[2]);
        navigateur.navigateurWs = m[3];
        resolve(navigateur);
      }
    });
    p.on('exit', () => {
      navigateur.actif = false;
      reject(new Error('chromium stopped: ' + err));
    });
  });
}

// Closed through the protocol, the browser takes its helper processes down
// with it before the profile is removed.
async function fermeNavigateur(navigateur) {
  const { p, port, navigateurWs, profil } = navigateur;
  const fini = navigateur.actif ? new Promise((r) => p.on('exit', r)) : Promise.resolve();
  if (navigateur.actif) {
    const client = await CDP({ port, target: navigateurWs }).catch(() => null);
    if (client) {
      await client.Browser.close().catch(() => p.kill());
      await client.close().catch(() => {});
    } else {
      p.kill();
    }
  }
  await Promise.race([fini, attente(10000).then(() => p.kill('SIGKILL'))]);
  // The browser's helper processes may still be closing their files.
  try {
    fs.rmSync(profil, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
  } catch (e) {
    process.stderr.write(`could not remove ${profil}: ${e.message}\n`);
  }
}

// Waits until the document at url (any other than `avant` when null) has
// loaded; the load events of the protocol may come from the page left
// behind, the document's own state does not.
async function charge(Runtime, url, delai = 20000, avant = null) {
  const depart = Date.now();
  while (Date.now() - depart < delai) {
    // A document being replaced cannot answer: asked again.
    const r = await Runtime.evaluate({ expression: 'document.readyState + " " + location.href' }).catch(() => null);
    const [etat, ici] = r ? String(r.result.value).split(' ') : [];
    if (etat === 'complete' && (url ? ici === url : ici !== avant))
      return true;
    await attente(50);
  }
  return false;
}

// After the expression run in a page: when it asked for a navigation (a
// submit, a new location, at once or from a timer of its own) within the
// quiet delay, waits for the new document; a page left where it was ends the
// wait at the quiet delay instead of the whole delay.
async function attendNavigation(Runtime, avant, demandee, calme = 1000, delai = 5000) {
  const depart = Date.now();
  while (Date.now() - depart < calme) {
    if (demandee())
      return charge(Runtime, null, delai - (Date.now() - depart), avant);
    await attente(25);
  }
  return false;
}

// The pages of dossierDonne loaded one after the other in a tab of a fresh
// browser context (cookies, storage and cache of no earlier request):
// { pages: [{ page, errors }], posts }, or { pages: [], posts, fatal } when
// the browser could not be driven.
async function chargePages(navigateur, dossierDonne, pages, apres) {
  const dossier = path.resolve(dossierDonne || '.');
  const posts = [];
  const serveur = serveurPages(dossier, posts);
  await new Promise((r) => serveur.listen(0, '127.0.0.1', r));
  const base = `http://127.0.0.1:${serveur.address().port}/`;
  const resultats = [];
  let racine;
  let contexte;
  let client;
  try {
    racine = await CDP({ port: navigateur.port, target: navigateur.navigateurWs });
    ({ browserContextId: contexte } = await racine.Target.createBrowserContext());
    const { targetId } = await racine.Target.createTarget({ url: 'about:blank', browserContextId: contexte });
    client = await CDP({ port: navigateur.port, target: `/devtools/page/${targetId}` });
    const { Network, Page, Runtime } = client;
    let erreurs = [];
    Runtime.exceptionThrown(({ exceptionDetails: d }) => {
      erreurs.push('uncaught: ' + (d.exception && d.exception.description ? d.exception.description.split('\n')[0] : d.text));
    });
    Runtime.consoleAPICalled(({ type, args: a }) => {
      if (type === 'error')
        erreurs.push('console.error: ' + a.map((x) => (x.value !== undefined ? x.value : x.description)).join(' '));
    });
    // A page that is missing or answers an error status still "loads" (the
    // browser shows its own error page), and so does a page whose script is
    // missing: both are failures of the page, not silence.
    Network.responseReceived(({ type, response }) => {
      if ((type === 'Document' || type === 'Script') && response.status >= 400)
        erreurs.push(`load: ${response.url.replace(base, '')} answered ${response.status}`);
    });
    Network.loadingFailed(({ type, errorText, canceled }) => {
      if ((type === 'Document' || type === 'Script') && !canceled)
        erreurs.push(`load: ${type.toLowerCase()} failed: ${errorText}`);
    });
    Page.javascriptDialogOpening(() => Page.handleJavaScriptDialog({ accept: true }));
    // Any frame asking to load a document counts: the wait is then the
    // whole one.
    let navigations = 0;
    Page.frameRequestedNavigation(() => { navigations++; });
    Page.frameStartedLoading(() => { navigations++; });
    await Page.enable();
    await Runtime.enable();
    await Network.enable();
    for (const page of pages) {
      erreurs = [];
      const n = await Page.navigate({ url: base + page });
      if (n.errorText)
        erreurs.push(`load: ${n.errorText}`);
      else if (!(await charge(Runtime, base + page)))
        erreurs.push('load: the page did not finish loading');
      if (apres) {
        // The expression may submit or navigate: the next complete document
        // ends the wait, as does a page that stays where it is.
        const avant = base + page;
        const demandes = navigations;
        const r = await Runtime.evaluate({ expression: apres });
        if (r.exceptionDetails)
          erreurs.push('after: ' + (r.exceptionDetails.exception.description || r.exceptionDetails.text).split('\n')[0]);
        else
          await attendNavigation(Runtime, avant, () => navigations !== demandes);
      }
      await attente(100);
      resultats.push({ page, errors: erreurs });
    }
  } catch (e) {
    return { pages: [], posts, fatal: e.message };
  } finally {
    if (client)
      await client.close().catch(() => {});
    if (racine) {
      // Disposing of the context closes its tab.
      if (contexte)
        await racine.Target.disposeBrowserContext({ browserContextId: contexte }).catch(() => {});
      await racine.close().catch(() => {});
    }
    // The browser may keep its connections open: they are not waited for.
    serveur.close();
    serveur.closeAllConnections();
  }
  return { pages: resultats, posts };
}

module.exports = { lanceNavigateur, fermeNavigateur, chargePages };

if (require.main === module) {
  const args = process.argv.slice(2);
  let apres = null;
  const i = args.indexOf('--after');
  if (i >= 0) {
    apres = args[i + 1];
    args.splice(i, 2);
  }
  const [dossierDonne, ...pages] = args;
  (async () => {
    const navigateur = await lanceNavigateur();
    try {
      return await chargePages(navigateur, dossierDonne, pages, apres);
    } finally {
      await fermeNavigateur(navigateur);
    }
  })().then((r) => {
    process.stdout.write(JSON.stringify(r));
    process.exit(r.fatal ? 2 : r.pages.some((p) => p.errors.length) ? 1 : 0);
  }, (e) => {
    process.stdout.write(JSON.stringify({ pages: [], posts: [], fatal: e.message }));
    process.exit(2);
  });
}
