# A short soak: half a minute of random, seeded input on every control, with window resizes, under the same checks
# as `make soak` (no crash, nothing on standard error, a clean close, memory that stops growing). The start-up
# clouds are kept, so that they are all there in seconds.
set -euo pipefail
exec bash "$(dirname "$0")/../../scripts/soak.sh" --duration 36 --clouds 30 --seed 7 "$1"
