#!/usr/bin/env bash
# The program's peak resident memory with 250 clouds at its design size: the real program under its own X server,
# the cloud slider pushed to its end with the mouse, then enough frames for every cloud to exist (one comes per
# frame). Prints the peak (VmHWM) and the resident memory at the end, in MB, then closes the program.
#
# usage: scripts/peak-memory.sh [path/to/sorvane4]
set -euo pipefail
bin=$(realpath "${1:-build/sorvane4}")
cd "$(dirname "$0")/.."
source tests/e2e/lib/e2e.bash "$bin"

status_kb() {
    awk -v key="$1:" '$1 == key { print $2 }' "/proc/$E2E_PID/status"
}

e2e_launch
e2e_wait_walker_view >/dev/null
e2e_drag $((E2E_AT_CLOUD_TRACK[0] + 6)) $((E2E_AT_CLOUD_TRACK[1] + 6)) \
    $((E2E_AT_CLOUD_TRACK[0] + E2E_AT_CLOUD_TRACK[2])) $((E2E_AT_CLOUD_TRACK[1] + 6))
# 220 more clouds need 220 frames, counted with a margin.
e2e_wait_frames 330
echo "Program with 250 clouds at 800 x 480: peak resident memory $(($(status_kb VmHWM) / 1024)) MB," \
    "now $(($(status_kb VmRSS) / 1024)) MB"
e2e_close_cleanly
