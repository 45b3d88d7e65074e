# Start-up with images missing under ./textures: the process names the first missing file in table order on
# standard error and exits with status 1, before any window exists (it runs here with no display at all).
set -euo pipefail
bin=$(realpath "$1")
repo=$(pwd)
work=$(mktemp -d /tmp/tidewick-startup.XXXXXX)
trap 'rm -rf "$work"' EXIT

# Each case: the files to remove ("*" removes the whole folder), then the path the error must name.
cases=(
    "plan.png|./textures/plan.png"
    "heightmap.jpg|./textures/heightmap.jpg"
    "kestrane.png heightmap.jpg|./textures/kestrane.png"
    "cloud3.png oceans.jpg|./textures/oceans.jpg"
    "*|./textures/plan.png"
)

failures=0
for c in "${cases[@]}"; do
    missing=${c%%|*}
    named=${c##*|}
    rm -rf "$work/run"
    mkdir -p "$work/run"
    if [[ $missing != "*" ]]; then
        cp -r "$repo/textures" "$work/run/textures"
        for f in $missing; do rm "$work/run/textures/$f"; done
    fi
    status=0
    (cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 60 "$bin" \
        >"$work/stdout.txt" 2>"$work/stderr.txt") || status=$?
    expected="EBitmapLoadingFailed: Loading bitmap failed ($named)."
    if ((status != 1)) || [[ "$(cat "$work/stderr.txt")" != "$expected" ]] || [[ -s "$work/stdout.txt" ]]; then
        echo "FAIL: without [$missing]: status $status, stderr: $(cat "$work/stderr.txt"), stdout: $(cat "$work/stdout.txt")"
        failures=$((failures + 1))
    fi
done
echo "$((${#cases[@]} - failures)) passed, $failures failed"
((failures == 0))
