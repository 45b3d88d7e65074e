#!/usr/bin/env bash
# Runs a sanitizer build's tests: ctest-sanitized.sh <build> [ctest options...].
#
# LeakSanitizer checks for leaks at exit after stopping every thread with a tracer of its own, and that tracer
# now and then crashes ("Tracer caught signal 11", then "LeakSanitizer has encountered a fatal error") on a
# process that ran many threads, as the GL driver's are. The test itself has passed by then and no leak was
# looked for, so such a test is run once more. Any other failure stands, and so does a second crash.
set -uo pipefail
build=$1
shift
ctest --test-dir "$build" --output-on-failure "$@" && exit 0

# The tests whose output shows the tracer's crash and no failure of their own, from ctest's record of the run.
tracer_crashes() {
  awk '
    /^[0-9]+\/[0-9]+ Test: / { name = $3; crashed = 0; failed = 0 }
    /Tracer caught signal/ { crashed = 1 }
    /\[  FAILED  \]|ERROR: AddressSanitizer|ERROR: LeakSanitizer: detected|runtime error:/ { failed = 1 }
    /^Test Failed\.$/ { if (crashed && !failed) print name }
  ' "$build/Testing/Temporary/LastTest.log" | sort
}
failed_tests() {
  cut -d: -f2- "$build/Testing/Temporary/LastTestsFailed.log" | sort
}

crashed=$(tracer_crashes)
if [[ -z "$crashed" || "$crashed" != "$(failed_tests)" ]]; then
  exit 1
fi
echo "== LeakSanitizer's tracer crashed after these tests passed; running them once more:"
echo "$crashed"
ctest --test-dir "$build" --output-on-failure --rerun-failed "$@"
