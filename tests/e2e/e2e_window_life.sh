# The window's life beside other windows: losing the keyboard to another client and getting it back, being
# minimised and restored (unmapped and mapped: there is no window manager under Xvfb), and shrunk to 320 x 240.
# After each the program still draws, its clock runs and the walker walks; then it closes cleanly.
source "$(dirname "$0")/lib/e2e.bash" "$1"

# The 3D view above the panel in a window of w x h.
view_region() { echo "0 20 $1 $(($2 - 175))"; }

# After an event: the window is drawn again (a window just mapped or resized may show nothing at first), then the
# frames keep coming: the clock shows a new time and the walker, on its way, changes the view.
check_draws() {
    local what=$1 w=$2 h=$3 clock=("${E2E_CLOCK[@]}") view
    read -r -a view <<<"$(view_region "$w" "$h")"
    e2e_wait_for "after $what the view is drawn: its brightness" 60 -ge 30 brightness_of "${view[@]}"
    local drawn=$E2E_LAST
    e2e_check "after $what the window is $w wide" "$(identify -format %w "$drawn")" -eq "$w"
    e2e_check "after $what the window is $h high" "$(identify -format %h "$drawn")" -eq "$h"
    e2e_wait_for "after $what the clock runs: it changes by" 60 -ge 3 e2e_difference_from "$drawn" "${clock[@]}"
    e2e_wait_for "after $what the view follows the walker: it changes by" 60 -ge 3 \
        e2e_difference_from "$drawn" "${view[@]}"
}

brightness_of() {
    local r g b
    read -r r g b <<<"$(e2e_mean "${@: -1}" "${@:1:4}")"
    echo $((r + g + b))
}

speed_thumb_of() { e2e_thumb "$1" "${E2E_AT_SPEED_TRACK[@]}" vertical; }
# How far the speed slider's thumb stands from where the speed `expected` puts it (-1 at the top of its 119-pixel
# travel, 1 at the bottom).
thumb_off() {
    e2e_distance "$(speed_thumb_of "$1")" \
        "$(awk -v v="$expected" -v top="${E2E_AT_SPEED_TRACK[1]}" 'BEGIN { printf "%d", top + 6 + (v + 1) / 2 * 119 + 0.5 }')"
}

e2e_launch
e2e_wait_walker_view
e2e_key Up Up Up Up Up
expected=-0.1
e2e_wait_for "five presses of Up set a speed of -0.1: the thumb off by" 30 -le 2 thumb_off

# Another client takes the keyboard: keys go to it and the program runs on; given back, the keys reach it again.
xmessage -title "tidewick-e2e other client" -geometry 300x60+900+100 "another client" &
other=$!
other_wid=""
deadline=$((SECONDS + 30))
until other_wid=$(xdotool search --name '^tidewick-e2e other client$' 2>/dev/null | head -n 1) && [[ -n $other_wid ]]; do
    ((SECONDS < deadline)) || e2e_fail "the other client's window never came"
    sleep 0.05
done
xdotool windowfocus --sync "$other_wid"
xdotool key --delay 40 Up Up Up Up Up
check_draws "losing the focus" 800 480
e2e_check "keys sent to the other client leave the speed at -0.1: the thumb off by" "$(thumb_off "$E2E_LAST")" -le 2
e2e_key Down Down Down Down Down
expected=0
e2e_wait_for "with the focus back, five presses of Down stop the walker: the thumb off by" 30 -le 2 thumb_off
e2e_key Up Up Up Up Up
expected=-0.1
e2e_wait_for "and five of Up set it walking again: the thumb off by" 30 -le 2 thumb_off
kill "$other"
wait "$other" 2>/dev/null || true
check_draws "regaining the focus" 800 480

# Minimised and restored.
xdotool windowunmap --sync "$E2E_WID"
sleep 3
e2e_alive
xdotool windowmap --sync "$E2E_WID"
check_draws "minimising and restoring" 800 480

# Shrunk to 320 x 240, then back to the design size.
e2e_resize 320 240
check_draws "shrinking to 320 x 240" 320 240
e2e_resize 800 480
check_draws "growing back to 800 x 480" 800 480

e2e_close_cleanly
