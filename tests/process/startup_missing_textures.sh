# Start-up with images missing under ./textures: the process names the first missing file in table order on
# standard error and exits with status 1, before any window exists (it runs here with no display at all).
source "$(dirname "$0")/lib/startup.bash" "$1"

# Each case: the files to remove ("*" removes the whole folder), then the path the error must name.
cases=(
    "plan.png|./textures/plan.png"
    "heightmap.jpg|./textures/heightmap.jpg"
    "kestrane.png heightmap.jpg|./textures/kestrane.png"
    "cloud3.png oceans.jpg|./textures/oceans.jpg"
    "*|./textures/plan.png"
)

for c in "${cases[@]}"; do
    missing=${c%%|*}
    named=${c##*|}
    startup_fresh_folder
    if [[ $missing == "*" ]]; then
        rm -r "$STARTUP_RUN/textures"
    else
        for f in $missing; do rm "$STARTUP_RUN/textures/$f"; done
    fi
    startup_expect "without [$missing]" "EBitmapLoadingFailed: Loading bitmap failed ($named)."
done
startup_summary
