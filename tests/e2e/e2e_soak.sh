# A short soak: half a minute of random, seeded input on every control, with window resizes, under the same checks
# as `make soak` (no crash, nothing on standard error, a clean close, memory that stops growing). The start-up
# clouds are kept, so that they are all there in seconds.
#
# The renderer builds a lit program the first time a set of lights shows on a flat mesh, about 5 to 10 MB of
# llvmpipe's compiled code: the flag, seen by night with some of the town's lamps on its side, brings a set of its
# own. The random walk may first come there in the measured span, most often when the other tests share the machine
# and the program draws a frame every two seconds; so this short run allows a step of 12 MB, where `make soak`, five
# minutes long, allows 4.
set -euo pipefail
exec bash "$(dirname "$0")/../../scripts/soak.sh" --duration 36 --clouds 30 --seed 7 --max-growth 12 "$1"
