#!/usr/bin/env bash
# Builds Saisie and starts it on the demo study. On a fresh Debian 12 machine,
# as root, it first installs what is missing. Works on a desktop; without a
# display it installs a virtual one (Xvfb) and starts itself on it.
#
# The demo study is copied once to a working folder outside the repository
# ($SAISIE_DEMO, by default ~/Saisie-demo), never beside the program, where a
# questionnaire file would take over the command line; the entered
# respondents stay there between runs.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  # No desktop: the virtual display is installed with the rest, and this
  # script starts again on it (there DISPLAY is set).
  bash scripts/setup.sh qt6-qpa-plugins xvfb xauth
  echo "run.sh: no display; the program starts on a virtual one (Xvfb, 1280x1024), which shows nothing here" >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$(pwd)/scripts/run.sh" "$@"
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
