# Start-up with a heightmap that cannot make the ground (too narrow, too low, or black wherever it is read once
# blurred): the process names the file and the reason on standard error and exits with status 1, before any
# window exists (it runs here with no display at all).
set -euo pipefail
bin=$(realpath "$1")
repo=$(pwd)
work=$(mktemp -d /tmp/tidewick-heightmap.XXXXXX)
trap 'rm -rf "$work"' EXIT

# Each case: the ImageMagick arguments that draw the heightmap, then the reason the error must give.
cases=(
    "-size 300x512 xc:gray50|300 x 512 pixels, at least 512 x 512 needed."
    "-size 640x511 xc:white|640 x 511 pixels, at least 512 x 512 needed."
    "-size 512x512 xc:black|black everywhere in its top-left 512 x 512 pixels once blurred, so the ground has no height to scale."
    "-size 600x600 xc:black -fill white -draw 'rectangle 540,0 599,599'|black everywhere in its top-left 512 x 512 pixels once blurred, so the ground has no height to scale."
)

failures=0
for c in "${cases[@]}"; do
    drawing=${c%%|*}
    reason=${c##*|}
    rm -rf "$work/run"
    mkdir -p "$work/run"
    cp -r "$repo/textures" "$work/run/textures"
    eval convert "$drawing" "$work/run/textures/heightmap.jpg"
    status=0
    (cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 60 "$bin" \
        >"$work/stdout.txt" 2>"$work/stderr.txt") || status=$?
    expected="EInvalidHeightmap: Invalid heightmap (./textures/heightmap.jpg): $reason"
    if ((status != 1)) || [[ "$(cat "$work/stderr.txt")" != "$expected" ]] || [[ -s "$work/stdout.txt" ]]; then
        echo "FAIL: heightmap [$drawing]: status $status, stderr: $(cat "$work/stderr.txt"), stdout: $(cat "$work/stdout.txt")"
        failures=$((failures + 1))
    fi
done
echo "$((${#cases[@]} - failures)) passed, $failures failed"
((failures == 0))
