# A short soak: half a minute of random, seeded input on every control, with window resizes, under the same checks
# as `make soak` (no crash, nothing on standard error, a clean close, memory that stops growing). The start-up
# clouds are kept, so that they are all there in seconds.
#
# The renderer builds a lit program the first time a set of lights shows on a mesh, and llvmpipe compiles code for
# each new draw state, 5 to 15 MB a step; the random walk may first come to some in the measured span, most often
# when the other tests share the machine and the program draws a frame every two seconds. A leak grows in every
# third of the span, a step in one: this short run fails growth of 8 MB or more in each of its last two thirds, where
# `make soak`, five minutes long, fails 4.
set -euo pipefail
exec bash "$(dirname "$0")/../../scripts/soak.sh" --duration 36 --clouds 30 --seed 7 --max-growth 8 "$1"
