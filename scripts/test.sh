#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite through CTest.
# Without a display the suite runs under a virtual X server, so the rendering tests run too.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
cd "${BUILD_DIR:-build}"
CTEST=(ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "${CTEST[@]}"
fi
exec "${CTEST[@]}"
