# The control panel as a user meets it: the mesh overlay drawn and removed, the torch switched on and off, the cloud
# and zoom sliders moved with the mouse, a screenshot of the 3D view alone at the form's size, and the panel's
# layout kept in a larger window, where the torch and camera still answer at their new places.
source "$(dirname "$0")/lib/e2e.bash" "$1"

# Ground in front of the walker at the start, below the horizon and above the panel.
GROUND=(300 292 500 33)

# The panel's body, found as the part of the window that differs from a screenshot of the 3D view taken at the
# same moment: strips just inside each edge differ, strips just outside do not. window capture width height.
check_body() {
    local shot=$1 capture=$2 w=$3 h=$4 edge inside outside
    # The rounded ends are checked at mid-height, the straight edges away from the ends.
    local -A strips=(
        [left]="52 $((h - 90)) 4 25|44 $((h - 90)) 4 25"
        [right]="$((w - 56)) $((h - 90)) 4 25|$((w - 48)) $((h - 90)) 4 25"
        [top]="130 $((h - 149)) $((w - 260)) 4|130 $((h - 155)) $((w - 260)) 4"
        [bottom]="130 $((h - 9)) $((w - 260)) 4|130 $((h - 4)) $((w - 260)) 4"
    )
    for edge in left right top bottom; do
        inside=$(e2e_difference "$shot" "$capture" ${strips[$edge]%|*})
        outside=$(e2e_difference "$shot" "$capture" ${strips[$edge]#*|})
        e2e_check "$w x $h: the view shows outside the body's $edge edge, differing by" "$outside" -le 4
        e2e_check "$w x $h: the body covers the view inside its $edge edge, differing by" "$inside" -ge $((outside + 8))
    done
}

# Clicks the camera at its place in a window of w x h and checks the new capture: the window's size, the 3D view
# where the window shows it, and the panel's body where it should be.
check_capture() {
    local number=$1 w=$2 h=$3 capture
    e2e_places "$w" "$h"
    e2e_click "${E2E_AT_CAMERA[@]}"
    capture="$E2E_WORK/captures/capture$number.png"
    local deadline=$((SECONDS + 30))
    until [[ -s $capture ]]; do
        ((SECONDS < deadline)) || e2e_fail "no $capture 30 s after clicking the camera"
        sleep 0.05
    done
    local shown
    shown=$(e2e_shot "shown-$number")
    e2e_check "capture$number.png is as wide as the window" "$(identify -format %w "$capture")" -eq "$w"
    e2e_check "capture$number.png is as high as the window" "$(identify -format %h "$capture")" -eq "$h"
    e2e_check "capture$number.png holds the view above the panel: differs by" \
        "$(e2e_difference "$capture" "$shown" 0 20 "$w" $((h - 175)))" -le 6
    check_body "$shown" "$capture" "$w" "$h"
}

e2e_launch
e2e_wait_walker_view

# The overlay draws thin lines over the ground; without it the ground is smooth again. Done first, in daylight.
plain=$(e2e_shot plain)
smooth=$(e2e_edges "$plain" "${GROUND[@]}")
e2e_click "${E2E_AT_CHECK_BOX[@]}"
e2e_wait_for "ticking \"Voir le maillage\" draws lines on the ground: its detail" 60 -ge $((2 * smooth + 8)) \
    e2e_edges_of "${GROUND[@]}"
lined=$(e2e_edges "$E2E_LAST" "${GROUND[@]}")
e2e_click "${E2E_AT_CHECK_BOX[@]}"
e2e_wait_for "unticking it removes them: the ground's detail" 60 -le $(((2 * smooth + lined) / 3)) \
    e2e_edges_of "${GROUND[@]}"

# The torch icon is gold, red once clicked, and gold again at the next click.
torch=($((E2E_AT_TORCH[0] - 16)) $((E2E_AT_TORCH[1] - 15)) 32 31)
off=$(e2e_shot torch-off)
e2e_check "the torch icon starts gold: gold pixels" "$(e2e_count_colour "$off" "${torch[@]}" gold)" -ge 60
e2e_check "the torch icon starts gold: red pixels" "$(e2e_count_colour "$off" "${torch[@]}" red)" -le 5
gold_of() { e2e_count_colour "$1" "${torch[@]}" gold; }
red_of() { e2e_count_colour "$1" "${torch[@]}" red; }
e2e_click "${E2E_AT_TORCH[@]}"
e2e_wait_for "a click turns the torch icon red: red pixels" 30 -ge 60 red_of
e2e_check "the red icon has no gold left: gold pixels" "$(gold_of "$E2E_LAST")" -le 5
e2e_click "${E2E_AT_TORCH[@]}"
e2e_wait_for "a second click turns it gold again: gold pixels" 30 -ge 60 gold_of
e2e_check "the gold icon has no red left: red pixels" "$(red_of "$E2E_LAST")" -le 5

# The cloud slider dragged by its thumb to its right end (250), the zoom slider's to its top (11, the closest view).
cloud_thumb() { e2e_thumb "$1" "${E2E_AT_CLOUD_TRACK[@]}" horizontal; }
zoom_thumb() { e2e_thumb "$1" "${E2E_AT_ZOOM_TRACK[@]}" vertical; }
before=$(e2e_shot sliders-before)
cloud_at=$(cloud_thumb "$before")
zoom_at=$(zoom_thumb "$before")
# 30 of 0 to 250 and 100 of 11 to 300, over travels of 69 and 113 pixels.
e2e_check "the cloud slider starts at 30: its thumb off by" "$(e2e_distance "$cloud_at" $((E2E_AT_CLOUD_TRACK[0] + 6 + 8)))" -le 1
e2e_check "the zoom slider starts at 100: its thumb off by" "$(e2e_distance "$zoom_at" $((E2E_AT_ZOOM_TRACK[1] + 6 + 35)))" -le 1
e2e_drag "$cloud_at" $((E2E_AT_CLOUD_TRACK[1] + 6)) $((E2E_AT_CLOUD_TRACK[0] + E2E_AT_CLOUD_TRACK[2] + 10)) \
    $((E2E_AT_CLOUD_TRACK[1] + 6))
e2e_wait_for "the cloud slider's thumb follows the mouse to its end, x" 30 -ge \
    $((E2E_AT_CLOUD_TRACK[0] + E2E_AT_CLOUD_TRACK[2] - 7)) cloud_thumb
e2e_drag $((E2E_AT_ZOOM_TRACK[0] + 7)) "$zoom_at" $((E2E_AT_ZOOM_TRACK[0] + 7)) $((E2E_AT_ZOOM_TRACK[1] - 20))
e2e_wait_for "the zoom slider's thumb follows the mouse to its top, y" 30 -le $((E2E_AT_ZOOM_TRACK[1] + 7)) zoom_thumb
e2e_wait_for "zooming in enlarges the minimap's picture: it changes by" 30 -ge 8 \
    e2e_structure_difference_from "$before" "${E2E_MINIMAP[@]}"

# A screenshot at the design size; then a larger window keeps the panel's layout, and the torch and the camera
# answer where the layout now puts them.
check_capture 1 800 480
e2e_resize 1000 600
torch=($((E2E_AT_TORCH[0] - 16)) $((E2E_AT_TORCH[1] - 15)) 32 31)
# As a user would, click once the window shows the panel at its new size.
e2e_wait_for "the larger window shows the torch at its new place: gold pixels" 30 -ge 60 gold_of
e2e_click "${E2E_AT_TORCH[@]}"
e2e_wait_for "in the larger window the torch still answers: red pixels" 30 -ge 60 red_of
check_capture 2 1000 600

e2e_close_cleanly
