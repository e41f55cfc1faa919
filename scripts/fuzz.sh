#!/usr/bin/env bash
# Builds the libFuzzer entry points (the `fuzz` preset: clang, address and
# undefined-behaviour sanitizers) and runs each from its kept corpus for a
# bounded time. The corpus folders are read, never written: what a run finds
# goes to a scratch folder, and a crash stops the script with the input that
# caused it (a "crash-..." file in the scratch folder, printed). The time
# each entry point runs is SAISIE_FUZZ_SECONDES (15 by default), several
# side by side (SAISIE_FUZZ_PARALLELE, 4 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

secondes="${SAISIE_FUZZ_SECONDES:-15}"
parallele="${SAISIE_FUZZ_PARALLELE:-4}"

cmake --preset fuzz >/dev/null
cibles=()
for source in fuzz/fuzz_*.cpp; do
  cibles+=("$(basename "$source" .cpp)")
done
cmake --build build/fuzz --target "${cibles[@]}"

brouillon="$(mktemp -d)"
trap 'rm -rf "$brouillon"' EXIT
lance() {
  local cible="$1"
  mkdir -p "$brouillon/$cible"
  if (cd "$brouillon/$cible" &&
    "$OLDPWD/build/fuzz/fuzz/$cible" -max_total_time="$secondes" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 . "$OLDPWD/fuzz/corpus/$cible" >journal.txt 2>&1); then
    echo "fuzz.sh: $cible ran clean for ${secondes} s ($(grep -o 'stat::number_of_executed_units: *[0-9]*' \
      "$brouillon/$cible/journal.txt" | grep -o '[0-9]*$') inputs)"
  else
    echo "fuzz.sh: $cible failed:" >&2
    tail -n 40 "$brouillon/$cible/journal.txt" >&2
    for f in "$brouillon/$cible"/crash-* "$brouillon/$cible"/leak-* "$brouillon/$cible"/timeout-* \
      "$brouillon/$cible"/oom-*; do
      [ -e "$f" ] && echo "fuzz.sh: input $(basename "$f"): $(od -An -tx1 "$f" | tr -d ' \n' | head -c 400)" >&2
    done
    return 1
  fi
}
export -f lance
export secondes brouillon
printf '%s\n' "${cibles[@]}" | xargs -P "$parallele" -I{} bash -c 'lance {}'
