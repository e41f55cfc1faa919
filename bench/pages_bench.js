// The browser half of saisie_bench_pages: in the page tests' Chromium,
//   node pages_bench.js <folder> <page> <page without scripts> <repeats>
// loads the page and its HTML alone in turn (from the navigation to the
// load event), then clicks a box in the middle of the page with real mouse
// events, in turn with and without the listeners the page's script adds to
// the whole document (from the press to the next frame drawn, the click's
// handlers run). Writes { chargement, chargementNu, clic, clicSansEcoute }
// in milliseconds, one sample of each per repeat.
'use strict';
const path = require('path');
const harnais = path.join(__dirname, '..', 'tests', 'pages');
const { lanceNavigateur, fermeNavigateur } = require(path.join(harnais, 'chromium.js'));
const CDP = require(path.join(harnais, 'node_modules', 'chrome-remote-interface'));

const [dossier, page, nue, repetitions] = process.argv.slice(2);
const image = 'new Promise(function(r){requestAnimationFrame(function(){setTimeout(r,0);});})';
// The listeners the page's script adds to the whole document.
const ecoutes = '[["focusin",FmAvantListe,true],["mousedown",FmAvantListe,true],' +
  '["change",FmChangeListe,true],["keydown",FmToucheCaseImage,false]]';

async function main() {
  const navigateur = await lanceNavigateur();
  const mesures = { chargement: [], chargementNu: [], clic: [], clicSansEcoute: [] };
  let client;
  try {
    client = await CDP({ port: navigateur.port });
    const { Input, Page, Runtime } = client;
    await Page.enable();
    await Runtime.enable();
    const evalue = async (expression) => {
      const r = await Runtime.evaluate({ expression, returnByValue: true, awaitPromise: true });
      if (r.exceptionDetails)
        throw new Error(r.exceptionDetails.exception ? r.exceptionDetails.exception.description : r.exceptionDetails.text);
      return r.result.value;
    };
    const charge = async (nom) => {
      const chargee = new Promise((r) => Page.loadEventFired(r));
      const debut = process.hrtime.bigint();
      await Page.navigate({ url: 'file://' + path.resolve(dossier, nom) });
      await chargee;
      return Number(process.hrtime.bigint() - debut) / 1e6;
    };
    for (let i = 0; i < Number(repetitions); ++i) {
      mesures.chargementNu.push(await charge(nue));
      mesures.chargement.push(await charge(page));
    }
    // A box in the middle of the page, the document's listeners on and off.
    const point = await evalue('(function(){var b=document.querySelectorAll("input[type=checkbox]");' +
      'var e=b[Math.floor(b.length/2)];e.scrollIntoView({block:"center"});var r=e.getBoundingClientRect();' +
      'return [r.left+r.width/2,r.top+r.height/2];})()');
    const clic = async () => {
      const debut = process.hrtime.bigint();
      await Input.dispatchMouseEvent({ type: 'mousePressed', x: point[0], y: point[1], button: 'left', clickCount: 1 });
      await Input.dispatchMouseEvent({ type: 'mouseReleased', x: point[0], y: point[1], button: 'left', clickCount: 1 });
      await evalue(image);
      return Number(process.hrtime.bigint() - debut) / 1e6;
    };
    await Input.dispatchMouseEvent({ type: 'mouseMoved', x: point[0], y: point[1] });
    for (let i = 0; i < 2 * Number(repetitions); ++i) {
      await evalue(`${ecoutes}.forEach(function(e){document.removeEventListener(e[0],e[1],e[2]);})`);
      mesures.clicSansEcoute.push(await clic());
      await evalue(`${ecoutes}.forEach(function(e){document.addEventListener(e[0],e[1],e[2]);})`);
      mesures.clic.push(await clic());
    }
  } finally {
    if (client)
      await client.close().catch(() => {});
    await fermeNavigateur(navigateur);
  }
  process.stdout.write(JSON.stringify(mesures));
}

main().catch((e) => {
  process.stderr.write(String(e.stack || e));
  process.exit(1);
});
