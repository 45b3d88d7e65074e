# Start-up with no display to open the window on: the process says so on standard error and exits with status 1
# instead of running on unseen.
set -euo pipefail
bin=$(realpath "$1")
repo=$(pwd)
work=$(mktemp -d /tmp/tidewick-nodisplay.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run"
cp -r "$repo/textures" "$work/run/textures"
status=0
(cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 "$bin" \
    >"$work/stdout.txt" 2>"$work/stderr.txt") || status=$?
if ((status != 1)) || ! grep -q "^Exception: No display to open the window on" "$work/stderr.txt"; then
    echo "FAIL: status $status (124 means still running after 60 s), stderr: $(cat "$work/stderr.txt")"
    exit 1
fi
echo "exit status 1: $(grep '^Exception:' "$work/stderr.txt")"
