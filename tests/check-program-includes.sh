#!/usr/bin/env bash
# Fails when a file of the program includes an engine header from a detail/ folder: those are the engine's workings.
set -euo pipefail
if grep -rnE '#include "engine/[a-z]+/detail/' --exclude-dir=engine "$1"; then
  echo "The program uses the engine through the headers beside detail/, not the ones inside it." >&2
  exit 1
fi
