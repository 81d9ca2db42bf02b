#!/usr/bin/env bash
# Runs a command (the host program under Wine) with its output in a file, not
# a pipe (Wine's services would hold a pipe open), prints that output and the
# exit code as "exit code N", and exits with it; ctest matches the printout,
# so a run that prints the right lines but fails still fails.
#   run_program.sh OUTPUT-FILE COMMAND ARGS...
set -uo pipefail
out=$1
shift
"$@" >"$out" 2>&1
code=$?
tr -d '\r' <"$out"
echo "exit code $code"
exit $code
