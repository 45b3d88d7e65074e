#!/usr/bin/env bash
# Runs a command under a private Xvfb display with Mesa's software renderer, unless a display is already set
# by the caller on purpose (TIDEWICK_USE_DISPLAY=1).
set -euo pipefail
export LIBGL_ALWAYS_SOFTWARE=1
export GALLIUM_DRIVER=llvmpipe
if [[ "${TIDEWICK_USE_DISPLAY:-0}" == 1 && -n "${DISPLAY:-}" ]]; then
  exec "$@"
fi
# -noreset: the tests come and go as clients one after the other, and a server that resets when its last client
# leaves drops a client that is connecting at that moment.
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$@"
