#!/bin/sh
# The CPU the program takes at rest with a drawing of 10^5 lines open, under a display server
# as a user would run it: 30 s quiet, user and system time from /proc, in percent of one core.
#   bench/leerlauf.sh [build folder]
# KORVIDA_LEERLAUF_SEKUNDEN and KORVIDA_LEERLAUF_OBJEKTE change the time and the drawing.
set -e
BUILD=${1:-build}
cmake --build "$BUILD" --target bench_leerlauf >/dev/null
exec xvfb-run -a -s "-screen 0 1920x1080x24" "$BUILD/bench_leerlauf" --benchmark_counters_tabular=true
