# A mistyped TIDEWICK_ANTIALIASING stops the program at once, before any window (it runs here with no display at
# all): status 1 and the switch's accepted values on standard error, so a measurement never runs the other way.
set -euo pipefail
bin=$(realpath "$1")
work=$(mktemp -d /tmp/tidewick-startup.XXXXXX)
trap 'rm -rf "$work"' EXIT

status=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 TIDEWICK_ANTIALIASING=fxaa timeout 60 "$bin" \
    >"$work/stdout.txt" 2>"$work/stderr.txt" || status=$?
expected="Exception: TIDEWICK_ANTIALIASING is 'fxaa'; it must be 'multisample', 'filter' or empty"
if ((status != 1)) || [[ "$(cat "$work/stderr.txt")" != "$expected" ]] || [[ -s "$work/stdout.txt" ]]; then
    echo "FAIL: status $status, stderr: $(cat "$work/stderr.txt"), stdout: $(cat "$work/stdout.txt")"
    exit 1
fi
echo "ok: $expected"
