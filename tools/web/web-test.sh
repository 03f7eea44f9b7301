#!/bin/bash
# make web-test: installs playwright-core (npm, pinned in tools/web/package.json) into
# build/web/test (beside the page, not in it) and runs the page's test in Debian's Chromium,
# headful: under Xvfb (xvfb-run) when there is no display.
#   tools/web/web-test.sh build/web/page
set -euo pipefail
WEB=$(realpath "${1:-build/web/page}")
HERE=$(cd "$(dirname "$0")" && pwd)
NODE_DIR=$(dirname "$WEB")/test
mkdir -p "$NODE_DIR"
if ! command -v npm >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
  echo "Installing: npm"
  $SUDO apt-get install -y -q npm >/dev/null
fi
if ! cmp -s "$HERE/package.json" "$NODE_DIR/package.json" || [ ! -d "$NODE_DIR/node_modules/playwright-core" ]; then
  cp "$HERE/package.json" "$NODE_DIR/package.json"
  (cd "$NODE_DIR" && npm install --no-audit --no-fund --loglevel=error)
fi
export QUORVANE_WEB_NODE_MODULES=$NODE_DIR/
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" node "$HERE/web-test.mjs" "$WEB" "$NODE_DIR/shots"
fi
exec node "$HERE/web-test.mjs" "$WEB" "$NODE_DIR/shots"
