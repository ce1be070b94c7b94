#!/usr/bin/env bash
# Builds the settings file benchmark in build-bench/ (optimised, without tests) and runs it:
# three lists written and read back through the settings file layer against the same bytes
# through a plain file with the same sync and rename, at 10k, 30k, 100k and 300k lines each,
# interleaved (a warm-up round, then rounds in alternating order), medians. Prints per size the
# ratio and the cost per line, then how the cost per line at the largest size compares with the
# smallest, both in all and as the cost each line adds to a run with empty lists (runs also pay
# a fixed cost for the file, which weighs most on small sizes). Arguments: [ROUNDS] [LINES...].
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench --target bench_settings_file
table=$(build-bench/bench/bench_settings_file "$@")
echo "$table"
awk '
    $1 ~ /^[0-9]+$/ { if (first == "") { first = $5; firstAdded = $7 }; last = $5; lastAdded = $7; lines = $1 }
    END {
        if (first == "") exit
        printf "cost per line at %s lines / at the smallest size: %.2f in all, %.2f added per line\n",
               lines, last / first, lastAdded / firstAdded
    }' <<<"$table"
