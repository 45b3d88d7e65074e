# Standard error a pipe whose reader has gone (a closed terminal, a log reader that quit): writing the start-up
# error there fails, and the program still ends as it should, with status 1, not killed by SIGPIPE (status 141).
# It runs with no display, so the error to write is the missing display's.
set -euo pipefail
bin=$(realpath "$1")
repo=$(pwd)
work=$(mktemp -d /tmp/tidewick-closed-stderr.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run"
ln -s "$repo/textures" "$work/run/textures"
# The pipe's read end is closed before the program starts, and SIGPIPE has its default action, whatever the
# shell running this test inherited.
status=0
(cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 python3 -c '
import os, signal, sys
signal.signal(signal.SIGPIPE, signal.SIG_DFL)
r, w = os.pipe()
os.close(r)
os.dup2(w, 2)
os.execv(sys.argv[1], sys.argv[1:])' "$bin" >"$work/stdout.txt") || status=$?
if ((status != 1)); then
    echo "FAIL: status $status$( ((status > 128)) && echo ", signal $((status - 128))"), expected 1"
    exit 1
fi
echo "exit status 1 with standard error closed"
