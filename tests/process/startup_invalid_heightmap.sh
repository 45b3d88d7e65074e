# Start-up with a heightmap that cannot make the ground (too narrow, too low, or black wherever it is read once
# blurred): the process names the file and the reason on standard error and exits with status 1, before any
# window exists (it runs here with no display at all).
source "$(dirname "$0")/lib/startup.bash" "$1"

# Each case: the ImageMagick arguments that draw the heightmap, then the reason the error must give.
cases=(
    "-size 300x512 xc:gray50|300 x 512 pixels, at least 512 x 512 needed."
    "-size 640x511 xc:white|640 x 511 pixels, at least 512 x 512 needed."
    "-size 512x512 xc:black|black everywhere in its top-left 512 x 512 pixels once blurred, so the ground has no height to scale."
    "-size 600x600 xc:black -fill white -draw 'rectangle 540,0 599,599'|black everywhere in its top-left 512 x 512 pixels once blurred, so the ground has no height to scale."
)

for c in "${cases[@]}"; do
    drawing=${c%%|*}
    reason=${c##*|}
    startup_fresh_folder
    eval convert "$drawing" "$STARTUP_RUN/textures/heightmap.jpg"
    startup_expect "heightmap [$drawing]" "EInvalidHeightmap: Invalid heightmap (./textures/heightmap.jpg): $reason"
done
startup_summary
