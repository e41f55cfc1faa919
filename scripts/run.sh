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

# The same configuration as the test command's (and CI's) build, so what CI
# has built is what starts here, and a build left by the test command is
# reused as it is.
cmake --preset ci >/dev/null
cmake --build --preset ci --target Saisie

demo="${SAISIE_DEMO:-$HOME/Saisie-demo}"
if [ ! -e "$demo/DEMO.P" ]; then
  mkdir -p "$demo"
  cp -n resources/demo/* "$demo/"
  echo "run.sh: demo study copied to $demo"
fi

exec build/ci/app/Saisie "$demo/DEMO.S001"
