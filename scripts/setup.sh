#!/usr/bin/env bash
# Installs what building and testing Saisie needs on Debian 12, as root.
# Packages named as arguments are installed with them (scripts/run.sh adds
# the platform plugin a display needs). Does nothing when every package is
# already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git python3
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libgl-dev
  qt6-image-formats-plugins qt6-translations-l10n
  libgtest-dev
  libcrypto++-dev
  fonts-liberation2
  libhunspell-dev hunspell-fr hunspell-en-us hunspell-en-gb
  libzip-dev
  nodejs
  libxml2-utils
  poppler-utils
  tidy chromium
  "$@"
)
# Debian's nodejs comes without npm; other builds of node bring their own.
if ! command -v npm >/dev/null; then packages+=(npm); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The page harness's node packages, exactly as locked (jsdom, and the
# DevTools client that drives the system Chromium; nothing downloads a
# browser).
pages="$(dirname "$0")/../tests/pages"
if ! cmp -s "$pages/package-lock.json" "$pages/node_modules/.saisie-lock"; then
  (cd "$pages" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error &&
    cp package-lock.json node_modules/.saisie-lock)
fi
