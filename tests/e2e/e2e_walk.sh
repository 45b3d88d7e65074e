# Walking as a user would: ten presses of Up set the speed one step each and the walker goes towards the flag (the
# minimap follows, the flagpole grows), Escape stops it, Left and Right turn the view and back, a drag turns it
# away and a drag back returns it, and the wheel sets a speed again. The sky and the light change with the time
# of day during the run, so the view is judged by the flagpole and the walker's place by the minimap.
source "$(dirname "$0")/lib/e2e.bash" "$1"

# The speed slider's thumb centre for a speed: Min -1 at the top of its 119-pixel travel, Max 1 at the bottom.
speed_thumb() {
    awk -v v="$1" -v top="${E2E_AT_SPEED_TRACK[1]}" 'BEGIN { printf "%d\n", top + 6 + (v + 1) / 2 * 119 + 0.5 }'
}
# Measures for e2e_wait_for, given a screenshot: how far the speed thumb stands from `expected`, and the pole's
# place and length.
thumb_off() {
    e2e_distance "$(e2e_thumb "$1" "${E2E_AT_SPEED_TRACK[@]}" vertical)" "$expected"
}
pole_x() {
    local x length
    read -r x length <<<"$(e2e_pole "$1" "${E2E_VIEW[@]}")"
    echo "$x"
}
pole_length() {
    local x length
    read -r x length <<<"$(e2e_pole "$1" "${E2E_VIEW[@]}")"
    echo "$length"
}
pole_off() {
    e2e_distance "$(pole_x "$1")" "$expected"
}

e2e_launch
e2e_wait_walker_view
still=$(e2e_shot still)
e2e_check "the minimap shows the island: its detail" "$(e2e_detail "$still" "${E2E_MINIMAP[@]}")" -ge 20
expected=$(speed_thumb 0)
e2e_check "the speed slider starts at 0: thumb off by" "$(thumb_off "$still")" -le 2
read -r x0 length0 <<<"$(e2e_pole "$still" "${E2E_VIEW[@]}")"
e2e_check "the flagpole stands in the view, right of the middle, at x" "$x0" -gt 400
e2e_check "the flagpole's length" "$length0" -gt 100

e2e_key Up Up Up Up Up Up Up Up Up Up
expected=$(speed_thumb -0.2)
e2e_wait_for "ten presses of Up put the speed at -0.2: thumb off by" 30 -le 2 thumb_off
e2e_wait_for "the walker moves: the minimap follows" 60 -ge 8 \
    e2e_structure_difference_from "$still" "${E2E_MINIMAP[@]}"
e2e_wait_for "the walker nears the flag: the pole grows" 60 -ge $((length0 + 8)) pole_length

e2e_key Escape
expected=$(speed_thumb 0)
e2e_wait_for "Escape puts the speed back to 0: thumb off by" 30 -le 2 thumb_off
# The frame that shows the stopped slider may still have taken a step: the walker rests from the next one on, which
# shows drawn once the clock has changed.
e2e_wait_for "a later frame: the clock changes by" 30 -ge 3 e2e_difference_from "$E2E_LAST" "${E2E_CLOCK[@]}"
stopped=$E2E_LAST
# Three seconds of frames, in which a walker still walking would move.
sleep 3
rested=$(e2e_shot rested)
e2e_check "the stopped walker stays: the minimap changes by" \
    "$(e2e_structure_difference "$stopped" "$rested" "${E2E_MINIMAP[@]}")" -le 2
read -r x1 length1 <<<"$(e2e_pole "$rested" "${E2E_VIEW[@]}")"
# The pole is two columns wide, nearly as white as each other: the light of the passing day can tip which one is
# whiter, so its place may change by a column (a walker still walking also changes the minimap, checked above).
e2e_check "the stopped walker stays: the pole moves by" "$(e2e_distance "$(pole_x "$stopped")" "$x1")" -le 1

# Ten degrees to the left move the scene to the right; ten to the right bring it back.
e2e_key Left Left Left Left Left Left Left Left Left Left
e2e_wait_for "ten presses of Left move the pole to the right, to x" 60 -ge $((x1 + 60)) pole_x
e2e_check "a turn of ten degrees moves the pole less than" "$(pole_x "$E2E_LAST")" -le $((x1 + 200))
e2e_key Right Right Right Right Right Right Right Right Right Right
expected=$x1
e2e_wait_for "ten presses of Right bring the pole back: off by" 60 -le 2 pole_off

# A drag across half the view turns it 90 degrees: the pole leaves the view; the same drag back returns it.
e2e_drag 600 150 200 200
e2e_wait_for "a drag to the left turns the pole out of the view: its length" 60 -eq 0 pole_length
e2e_drag 200 200 600 150
e2e_wait_for "the drag back returns the pole: off by" 60 -le 2 pole_off
e2e_check "the drag back returns the pole's length" "$(pole_length "$E2E_LAST")" -ge $((length1 - 2))
e2e_check "turning does not walk: the minimap changes by" \
    "$(e2e_structure_difference "$rested" "$E2E_LAST" "${E2E_MINIMAP[@]}")" -le 2

# Five notches of the wheel forward, each 0.06 faster.
turned=$E2E_LAST
e2e_wheel_up 400 150 5
expected=$(speed_thumb -0.3)
e2e_wait_for "five wheel notches put the speed at -0.3: thumb off by" 30 -le 2 thumb_off
e2e_wait_for "the walker moves again: the minimap follows" 60 -ge 8 \
    e2e_structure_difference_from "$turned" "${E2E_MINIMAP[@]}"

e2e_close_cleanly
