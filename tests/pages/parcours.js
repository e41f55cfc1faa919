// Plays what respondents do on many pages in one browser (the harness's
// Chromium, driven over the DevTools protocol): real mouse clicks and key
// presses dispatched as input events, every dialog answered and recorded. A
// step is over once the page has answered a round trip after its events, so
// that a run of a thousand events costs seconds, not the fixed wait of
// scenario.js. A few tabs play the scenarios side by side, each tab in a
// browser context of its own, each scenario on a page loaded afresh.
//
// parcours(navigateur, folder, scenarios) with scenarios an array of
//   { page, steps: [...] } and each step one of
//   { clic: "<css selector>", n, x, y }
//                                     a click in the n-th element the selector
//                                     finds (the first without n), x, y from
//                                     its top left corner (its middle without)
//   { glisse: "<selector>", n, vers: "<selector>", nv }
//                                     the mouse pressed in the middle of one
//                                     element, moved and released in the
//                                     middle of the other
//   { liste: "<selector>", n, texte } a drop-down list answered by keys: its
//                                     first entry, then down to the entry of
//                                     that text (the first entry without)
//   { touche: "<key>" }               one key pressed: Tab, Enter, Space,
//                                     Escape, Home, End, ArrowUp, ArrowDown,
//                                     ArrowLeft, ArrowRight, or one character
//   { tape: "<text>" }                each character pressed
//   { eval: "<expression>" }          its value is kept in the step's result
//   { dialogues: "ok" | "annule" }    how the dialogs that follow are answered
// resolves to [{ steps: [{ dialogs: [{type, message}], result }], errors,
// posts: [body...] }], one per scenario.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const CDP = require('chrome-remote-interface');

const types = { '.htm': 'text/html', '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.gif': 'image/gif', '.png': 'image/png', '.jpg': 'image/jpeg' };

const attente = (ms) => new Promise((r) => setTimeout(r, ms));

// The folder served on a port of its own; each POST body is handed to the
// scenario that owns the page's path (its query string names it).
function serveur(dossier, recoit) {
  return http.createServer((req, res) => {
    if (req.method === 'POST') {
      let corps = '';
      req.on('data', (d) => { corps += d; });
      req.on('end', () => {
        recoit(req.headers.referer || '', corps);
        res.writeHead(200, { 'Content-Type': 'text/html' });
        res.end('<html><body>fin</body></html>');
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
}

// The point of the page, in the window's coordinates, x, y from the top left
// corner of the n-th element the selector finds (its middle without).
function pointDe(selecteur, n, x, y, defile) {
  return `(function(){var e=document.querySelectorAll(${JSON.stringify(selecteur)})[${Number(n) || 0}];` +
    `if(!e) throw new Error('no element ' + ${JSON.stringify(selecteur)} + ' ${Number(n) || 0}');` +
    (defile ? 'e.scrollIntoView({block:"center"});' : '') + 'var r=e.getBoundingClientRect();' +
    `var x=${x === undefined ? 'r.width/2' : Number(x)}, y=${y === undefined ? 'r.height/2' : Number(y)};` +
    'return [r.left+x,r.top+y];})()';
}

// Input events reach the page with its next frame: a step is over once a
// frame has passed and the tasks it queued have run.
const image = 'new Promise(function(r){requestAnimationFrame(function(){setTimeout(r,0);});})';

const touches = {
  Tab: { key: 'Tab', code: 'Tab', windowsVirtualKeyCode: 9 },
  Enter: { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' },
  Space: { key: ' ', code: 'Space', windowsVirtualKeyCode: 32, text: ' ' },
  Escape: { key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 },
  Home: { key: 'Home', code: 'Home', windowsVirtualKeyCode: 36 },
  End: { key: 'End', code: 'End', windowsVirtualKeyCode: 35 },
  ArrowUp: { key: 'ArrowUp', code: 'ArrowUp', windowsVirtualKeyCode: 38 },
  ArrowDown: { key: 'ArrowDown', code: 'ArrowDown', windowsVirtualKeyCode: 40 },
  ArrowLeft: { key: 'ArrowLeft', code: 'ArrowLeft', windowsVirtualKeyCode: 37 },
  ArrowRight: { key: 'ArrowRight', code: 'ArrowRight', windowsVirtualKeyCode: 39 },
};

function toucheCaractere(c) {
  const majuscule = c.toUpperCase();
  const code = /^[0-9]$/.test(c) ? 'Digit' + c : /^[a-z]$/i.test(c) ? 'Key' + majuscule : '';
  return { key: c, code, text: c, windowsVirtualKeyCode: majuscule.charCodeAt(0) };
}

async function appuie(Input, k) {
  await Input.dispatchKeyEvent(Object.assign({ type: k.text ? 'keyDown' : 'rawKeyDown' }, k));
  await Input.dispatchKeyEvent({ type: 'keyUp', key: k.key, code: k.code, windowsVirtualKeyCode: k.windowsVirtualKeyCode });
}

// A tab of its own for each worker, in a context of its own; the scenarios
// a worker plays load their pages one after the other in it.
async function ouvreOnglet(navigateur) {
  const racine = await CDP({ port: navigateur.port, target: navigateur.navigateurWs });
  const { browserContextId: contexte } = await racine.Target.createBrowserContext();
  const { targetId } = await racine.Target.createTarget({ url: 'about:blank', browserContextId: contexte });
  const client = await CDP({ port: navigateur.port, target: `/devtools/page/${targetId}` });
  const onglet = { racine, contexte, client, ecoute: null };
  const { Page, Runtime } = client;
  // The events go to the scenario being played.
  Runtime.exceptionThrown((p) => onglet.ecoute && onglet.ecoute.exception(p));
  Runtime.consoleAPICalled((p) => onglet.ecoute && onglet.ecoute.console(p));
  Page.javascriptDialogOpening((p) => {
    if (onglet.ecoute)
      onglet.ecoute.dialogue(p);
    else
      Page.handleJavaScriptDialog({ accept: true }).catch(() => {});
  });
  // A link to a place of the same page (an image map's zones) leaves
  // nothing; a form posted or another document does.
  Page.frameRequestedNavigation(({ url, reason }) => {
    if (onglet.ecoute && (/^formSubmission/.test(reason) || url.split('#')[0] !== onglet.ecoute.url))
      onglet.ecoute.navigation();
  });
  await Page.enable();
  await Runtime.enable();
  return onglet;
}

async function fermeOnglet(onglet) {
  await onglet.client.close().catch(() => {});
  await onglet.racine.Target.disposeBrowserContext({ browserContextId: onglet.contexte }).catch(() => {});
  await onglet.racine.close().catch(() => {});
}

async function joueScenario(onglet, base, scenario, postsDe) {
  const resultat = { steps: [], errors: [], posts: [] };
  const { Input, Page, Runtime } = onglet.client;
  let dialogues = [];
  let accepte = true;
  let navigations = 0;
  onglet.ecoute = {
    exception: ({ exceptionDetails: d }) => {
      resultat.errors.push('uncaught: ' + (d.exception && d.exception.description ? d.exception.description.split('\n')[0] : d.text));
    },
    console: ({ type, args: a }) => {
      if (type === 'error')
        resultat.errors.push('console.error: ' + a.map((x) => (x.value !== undefined ? x.value : x.description)).join(' '));
    },
    dialogue: ({ type, message }) => {
      dialogues.push({ type, message });
      Page.handleJavaScriptDialog({ accept: accepte }).catch(() => {});
    },
    navigation: () => { navigations++; },
    url: base + scenario.page,
  };
  try {
    const url = base + scenario.page;
    const etat = async () => {
      const r = await Runtime.evaluate({ expression: 'document.readyState + " " + location.href' }).catch(() => null);
      return r && r.result ? String(r.result.value) : '';
    };
    const n = await Page.navigate({ url });
    if (n.errorText)
      throw new Error(`load: ${n.errorText}`);
    let t = Date.now();
    while (Date.now() - t < 20000 && (await etat()) !== 'complete ' + url)
      await attente(10);
    const evalue = async (expression) => {
      const r = await Runtime.evaluate({ expression, returnByValue: true, awaitPromise: true });
      if (r.exceptionDetails)
        throw new Error((r.exceptionDetails.exception && r.exceptionDetails.exception.description) || r.exceptionDetails.text);
      return r.result.value;
    };
    let parti = false;
    for (const etape of scenario.steps || []) {
      dialogues = [];
      let result = null;
      const avant = navigations;
      const postsAvant = postsDe().length;
      try {
        if (parti)
          throw new Error('the page was left');
        if (etape.clic !== undefined) {
          const point = await evalue(pointDe(etape.clic, etape.n, etape.x, etape.y, true));
          for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased'])
            await Input.dispatchMouseEvent({ type, x: point[0], y: point[1], button: type === 'mouseMoved' ? 'none' : 'left', clickCount: 1 });
        } else if (etape.glisse !== undefined) {
          const de = await evalue(pointDe(etape.glisse, etape.n, undefined, undefined, true));
          await Input.dispatchMouseEvent({ type: 'mouseMoved', x: de[0], y: de[1], button: 'none' });
          await Input.dispatchMouseEvent({ type: 'mousePressed', x: de[0], y: de[1], button: 'left', clickCount: 1 });
          // Where the target stands once the drag has begun and the page
          // has moved things for it, and again once the mouse is there.
          await evalue(image);
          let vers = await evalue(pointDe(etape.vers, etape.nv, undefined, undefined, false));
          for (let k = 1; k <= 4; ++k)
            await Input.dispatchMouseEvent({ type: 'mouseMoved', x: de[0] + (vers[0] - de[0]) * k / 4,
                                             y: de[1] + (vers[1] - de[1]) * k / 4, button: 'left', buttons: 1 });
          await evalue(image);
          vers = await evalue(pointDe(etape.vers, etape.nv, undefined, undefined, false));
          await Input.dispatchMouseEvent({ type: 'mouseMoved', x: vers[0], y: vers[1], button: 'left', buttons: 1 });
          await Input.dispatchMouseEvent({ type: 'mouseReleased', x: vers[0], y: vers[1], button: 'left', clickCount: 1 });
        } else if (etape.liste !== undefined) {
          // A drop-down list focused, closed, taken to its first entry and
          // then down, key after key, to the entry of that text (none: the
          // first entry); the entries the list will not stop at are passed.
          const point = await evalue(pointDe(etape.liste, etape.n, undefined, undefined, true));
          for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased'])
            await Input.dispatchMouseEvent({ type, x: point[0], y: point[1], button: type === 'mouseMoved' ? 'none' : 'left', clickCount: 1 });
          await appuie(Input, touches.Escape);
          await appuie(Input, touches.Home);
          const lit = `(function(){var e=document.querySelectorAll(${JSON.stringify(etape.liste)})[${Number(etape.n) || 0}];` +
            'return e.selectedIndex+"|"+(e.selectedIndex>=0?e.options[e.selectedIndex].text.trim():"");})()';
          let avant = '';
          for (let i = 0; i < 100; ++i) {
            const [index, texte] = String(await evalue(lit)).split('|');
            if (!etape.texte || texte === etape.texte || index === avant)
              break;
            avant = index;
            await appuie(Input, touches.ArrowDown);
          }
        } else if (etape.touche !== undefined) {
          await appuie(Input, touches[etape.touche] || toucheCaractere(etape.touche));
        } else if (etape.tape !== undefined) {
          for (const c of etape.tape)
            await appuie(Input, toucheCaractere(c));
        } else if (etape.dialogues !== undefined) {
          accepte = etape.dialogues !== 'annule';
        } else if (etape.eval !== undefined) {
          result = await evalue(etape.eval);
        }
        // The page has handled the events once it answers. A navigation
        // they started (a form posted) ends the scenario's page: the post
        // received, or the next document loaded, ends the wait.
        await evalue(image).catch(() => {});
        if (navigations !== avant) {
          parti = true;
          t = Date.now();
          while (Date.now() - t < 10000 && postsDe().length === postsAvant) {
            const e = await etat();
            if (e.startsWith('complete ') && e !== 'complete ' + url)
              break;
            await attente(10);
          }
        }
      } catch (e) {
        resultat.errors.push(`step ${JSON.stringify(etape).slice(0, 200)}: ${e.message.split('\n')[0]}`);
      }
      resultat.steps.push({ dialogs: dialogues, result });
    }
  } catch (e) {
    resultat.errors.push(e.message);
  } finally {
    onglet.ecoute = null;
  }
  resultat.posts = postsDe();
  return resultat;
}

// Scenarios run a few at a time, each in its own context; the answers keep
// the scenarios' order.
async function parcours(navigateur, dossierDonne, scenarios, enParallele = 4) {
  const dossier = path.resolve(dossierDonne || '.');
  const posts = new Map();
  const http_ = serveur(dossier, (referent, corps) => {
    const m = /[?&]scenario=(\d+)/.exec(referent);
    const n = m ? Number(m[1]) : -1;
    if (!posts.has(n))
      posts.set(n, []);
    posts.get(n).push(corps);
  });
  await new Promise((r) => http_.listen(0, '127.0.0.1', r));
  const base = `http://127.0.0.1:${http_.address().port}/`;
  const resultats = new Array(scenarios.length);
  let suivant = 0;
  const ouvrier = async () => {
    let onglet = null;
    try {
      while (suivant < scenarios.length) {
        const n = suivant++;
        const s = scenarios[n];
        const page = s.page + (s.page.includes('?') ? '&' : '?') + 'scenario=' + n;
        try {
          if (!onglet)
            onglet = await ouvreOnglet(navigateur);
          resultats[n] = await joueScenario(onglet, base, Object.assign({}, s, { page }), () => posts.get(n) || []);
        } catch (e) {
          resultats[n] = { steps: [], errors: ['fatal: ' + e.message], posts: posts.get(n) || [] };
          if (onglet)
            await fermeOnglet(onglet);
          onglet = null;
        }
      }
    } finally {
      if (onglet)
        await fermeOnglet(onglet);
    }
  };
  try {
    await Promise.all(Array.from({ length: Math.max(1, enParallele) }, ouvrier));
  } finally {
    http_.close();
    http_.closeAllConnections();
  }
  return resultats;
}

module.exports = { parcours };
