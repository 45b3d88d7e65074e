#!/usr/bin/env bash
# Fails when a file of the engine includes a header of the program's folders.
set -euo pipefail
if grep -rnE '#include "(app|scene|terrain|navigation|environment|mapcapture)/' "$1"; then
  echo "The engine must not include the program's headers." >&2
  exit 1
fi
