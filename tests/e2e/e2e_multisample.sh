# The program forced to 4x multisampling (TIDEWICK_ANTIALIASING=multisample), as on a hardware GL, on this software
# one: the window shows frames and closes with status 0 and nothing on standard error.
source "$(dirname "$0")/lib/e2e.bash" "$1"

export TIDEWICK_ANTIALIASING=multisample
e2e_launch
e2e_wait_title '^Tidewick \[FPS : [1-9][0-9]*\]$' 60
echo "ok: title '$(e2e_title)'"
e2e_close_cleanly
