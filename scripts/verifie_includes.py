#!/usr/bin/env python3
"""Checks that every library source compiles on its own.

The ci build compiles each library in unity batches: a source that uses a
header it does not include compiles there because a neighbour of its batch
included it, and fails in every build without batches (dev, asan, fuzz).
Compiling each source alone finds that, but costs about five times the
batches. So the check keeps a list of the sources it has already seen
compile alone, each under a key made of its text, the text of every
project header it can reach through its includes, and its flags; only a
source whose key is not in the list is compiled again. An unchanged source
with unchanged headers cannot start failing on its own, so the list never
hides a fault: at worst a stale list makes the check slower.

    python3 scripts/verifie_includes.py BUILD_DIR [--mise-a-jour] [-j N]

BUILD_DIR is a configured and built ci tree (its unity batches and the
generated moc files must exist). Without --mise-a-jour the list is only
read; with it, the sources that passed are written into the list (commit
it with the change). Exits 1 when a source does not compile alone.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

RACINE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LISTE = os.path.join(RACINE, "scripts", "includes-verifies.txt")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
UNITE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def lit(chemin):
    with open(chemin, "rb") as f:
        return f.read()


def resout(nom, dossier, recherche):
    """The file an include names, as the compiler would find it, or None
    for a header outside the project (Qt, the standard library)."""
    for base in [dossier] + recherche:
        candidat = os.path.normpath(os.path.join(base, nom))
        if os.path.isfile(candidat):
            return candidat
    return None


def fermeture(source, recherche, cache):
    """Every project file the source reaches through its includes. Every
    include line counts, even under a condition: a larger set only makes
    the key change more often."""
    vus = set()
    pile = [source]
    while pile:
        f = pile.pop()
        if f in vus:
            continue
        vus.add(f)
        if f not in cache:
            texte = lit(f).decode("latin-1")
            cache[f] = [resout(n, os.path.dirname(f), recherche) for n in INCLUDE.findall(texte)]
        pile.extend(x for x in cache[f] if x and x not in vus)
    return vus


def relatif(chemin, build):
    """A path as the same in every clone: the build tree and the clone named
    by their roles, anything outside them (Qt, the system) as it stands."""
    if chemin.startswith(build + os.sep):
        return "<build>/" + os.path.relpath(chemin, build)
    if chemin == RACINE or chemin.startswith(RACINE + os.sep):
        return os.path.relpath(chemin, RACINE)
    return chemin


def normalise(drapeau, build):
    """A flag as the same in every clone."""
    if drapeau.startswith("-I") and len(drapeau) > 2:
        return "-I" + relatif(drapeau[2:], build)
    if os.path.isabs(drapeau):
        return relatif(drapeau, build)
    return drapeau.replace(build + "/", "<build>/").replace(RACINE + "/", "")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("build")
    p.add_argument("--mise-a-jour", action="store_true")
    p.add_argument("-j", type=int, default=os.cpu_count() or 2)
    args = p.parse_args()
    build = os.path.abspath(args.build)

    commandes = json.load(open(os.path.join(build, "compile_commands.json")))
    # One unity batch per entry: its sources are the ones to check, each with
    # the batch's flags.
    a_verifier = []
    for c in commandes:
        if "/Unity/unity_" not in c["file"]:
            continue
        argv = shlex.split(c["command"])
        # The compiler and its flags, without the output and the batch.
        drapeaux = []
        i = 1
        while i < len(argv):
            a = argv[i]
            if a in ("-o", "-MF", "-MT"):
                i += 2
                continue
            if a in ("-c", "-MD") or a == c["file"]:
                i += 1
                continue
            drapeaux.append(a)
            i += 1
        recherche = [a[2:] for a in drapeaux if a.startswith("-I") and len(a) > 2]
        for nom in UNITE.findall(lit(c["file"]).decode("latin-1")):
            a_verifier.append((os.path.normpath(nom), argv[0], drapeaux, recherche))

    verifies = {}
    if os.path.isfile(LISTE):
        for ligne in open(LISTE, encoding="utf-8"):
            morceaux = ligne.split()
            if len(morceaux) == 2:
                verifies[morceaux[1]] = morceaux[0]

    cache = {}
    taches = []
    cles = {}
    for source, compilateur, drapeaux, recherche in a_verifier:
        h = hashlib.sha256()
        # Flags name the clone's folders: hash them relative to it.
        h.update(" ".join(normalise(d, build) for d in drapeaux).encode())
        for f in sorted(fermeture(source, recherche, cache)):
            h.update(relatif(f, build).encode() + b"\0" + lit(f) + b"\0")
        cle = h.hexdigest()[:32]
        nom = relatif(source, build)
        cles[nom] = cle
        if verifies.get(nom) != cle:
            taches.append((nom, [compilateur] + drapeaux + ["-fsyntax-only", source]))

    def compile_seul(tache):
        nom, argv = tache
        r = subprocess.run(argv, cwd=build, capture_output=True, text=True)
        return nom, r.returncode, r.stderr

    echecs = []
    passes = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.j)) as ex:
        for nom, code, erreurs in ex.map(compile_seul, taches):
            if code == 0:
                passes.append(nom)
            else:
                echecs.append(nom)
                sys.stderr.write("%s ne compile pas seul :\n%s\n" % (nom, erreurs))

    if args.mise_a_jour:
        garder = {n: cles[n] for n in cles if verifies.get(n) == cles[n] or n in passes}
        with open(LISTE, "w", encoding="utf-8") as f:
            f.write("# Library sources seen compiling alone: key, path "
                    "(scripts/verifie_includes.py --mise-a-jour writes it).\n")
            for n in sorted(garder):
                f.write("%s %s\n" % (garder[n], n))

    print("verifie_includes: %d sources in unity batches, %d already verified, "
          "%d compiled alone, %d failed" % (len(cles), len(cles) - len(taches), len(taches), len(echecs)))
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
