#!/usr/bin/env bash
# Builds Saisie and starts it on the demo study. On a fresh Debian 12 machine,
# as root, it first installs what is missing. Works on a desktop and under a
# virtual display (xvfb-run -a bash scripts/run.sh).
#
# The demo study is copied once to a working folder outside the repository
# ($SAISIE_DEMO, by default ~/Saisie-demo), never beside the program, where a
# questionnaire file would take over the command line; the entered
# respondents stay there between runs.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display; start it from a desktop session, or under a virtual one: xvfb-run -a bash scripts/run.sh" >&2
  exit 1
fi

bash scripts/setup.sh qt6-qpa-plugins

cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release -DSAISIE_BUILD_TESTS=OFF >/dev/null
cmake --build build/run --target Saisie

demo="${SAISIE_DEMO:-$HOME/Saisie-demo}"
if [ ! -e "$demo/DEMO.P" ]; then
  mkdir -p "$demo"
  cp -n resources/demo/* "$demo/"
  echo "run.sh: demo study copied to $demo"
fi

exec build/run/app/Saisie "$demo/DEMO.S001"
