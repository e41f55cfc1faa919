#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test; says how long
# each step took so that every CI log shows where the time goes.
set -euo pipefail
cd "$(dirname "$0")/.."

# Seconds since the epoch with tenths, and the time since a start in words.
now() { date +%s.%N; }
took() { awk -v a="$1" -v b="$(now)" 'BEGIN { s = b - a; printf "%dm%04.1fs", s / 60, s - 60 * int(s / 60) }'; }

start=$(now)
bash scripts/setup.sh
echo "test.sh: set-up took $(took "$start")"

# Compiles answered from the compiler cache, missed, and not cacheable at all.
cache_counts() {
  if command -v ccache >/dev/null; then
    ccache --print-stats 2>/dev/null | awk -F'\t' '
      $1 ~ /^(direct|preprocessed)_cache_hit$/ { h += $2 }
      $1 == "cache_miss" { m += $2 }
      $1 ~ /^(could_not|unsupported|preprocessor_error|compiler_produced|output_to_stdout|multiple_source|no_input)/ { u += $2 }
      END { print h + 0, m + 0, u + 0 }'
  else
    echo 0 0 0
  fi
}

step=$(now)
read -r hits0 misses0 unc0 < <(cache_counts)
cmake --preset ci
cmake --build --preset ci
build="$(took "$step")"
read -r hits1 misses1 unc1 < <(cache_counts)
echo "test.sh: build took $build; compiler cache: $((hits1 - hits0)) hits, $((misses1 - misses0)) misses," \
  "$((unc1 - unc0)) uncacheable"

# Unity batches hide a source that leans on a neighbour's includes; every
# build without them (dev, asan, fuzz) would stop on it. Sources already seen
# compiling alone with the same text, headers and flags are skipped.
step=$(now)
includes=0
python3 scripts/verifie_includes.py build/ci || includes=$?
echo "test.sh: sources compiled alone in $(took "$step")"

# The set-up installed every outside tool: a test that finds one missing
# fails instead of skipping.
export CI="${CI:-true}"

step=$(now)
status=0
log="build/ci/ctest-times.log"
ctest --preset ci 2>&1 | tee "$log" || status=$?
# Every entry's time, slowest first; an entry past a third of its limit would
# fail on a machine three times as loaded, so it is named for splitting.
echo "test.sh: time of each test entry, slowest first:"
awk '/Test +#[0-9]+: / { for (i = 1; i <= NF; i++) if ($i == "sec") print $(i - 1), $4 }' "$log" | sort -rn |
  awk '{ printf "  %8.1f s  %s\n", $1, $2; if ($1 > 200) slow = slow " " $2 }
       END { if (slow != "") print "test.sh: past a third of the 600 s limit:" slow " (shard them: SHARDS in saisie_test)" }'
tests="$(took "$step")"

# The fuzz entry points, each from its kept corpus for a bounded time: a
# crash fails the run, with the input that caused it.
step=$(now)
fuzz=0
bash scripts/fuzz.sh || fuzz=$?
echo "test.sh: fuzz entry points built and ran in $(took "$step")"
echo "test.sh: build $build, tests $tests, whole run $(took "$start")"
if [ "$fuzz" != 0 ]; then
  echo "test.sh: a fuzz entry point failed (see above)" >&2
  [ "$status" != 0 ] || status=$fuzz
fi
if [ "$includes" != 0 ]; then
  echo "test.sh: a library source does not compile alone (see above)" >&2
  [ "$status" != 0 ] || status=$includes
fi
exit "$status"
