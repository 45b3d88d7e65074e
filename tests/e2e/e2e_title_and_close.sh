# The window opens at 800 x 480 titled "Sorvane 4", shows the frame rate a second later, and closing it as its
# close button would ends the program with status 0 and nothing on standard error.
source "$(dirname "$0")/lib/e2e.bash" "$1"

e2e_launch
[[ $E2E_FIRST_TITLE == "Sorvane 4" ]] || e2e_fail "the first title is '$E2E_FIRST_TITLE', not 'Sorvane 4'"
echo "ok: first title '$E2E_FIRST_TITLE'"

geometry=$(xdotool getwindowgeometry "$E2E_WID" | sed -n 's/^ *Geometry: //p')
[[ $geometry == 800x480 ]] || e2e_fail "the window is $geometry, not 800x480"
echo "ok: window $geometry"

e2e_wait_title '^Tidewick \[FPS : [0-9]+\]$' 15
echo "ok: title '$(e2e_title)'"
# The count is of paints: once frames come, a later second counts at least one.
e2e_wait_title '^Tidewick \[FPS : [1-9][0-9]*\]$' 30
echo "ok: title '$(e2e_title)'"

e2e_close_cleanly
