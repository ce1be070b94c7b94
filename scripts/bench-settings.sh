#!/usr/bin/env bash
# Builds the settings file benchmark in build-bench/ (optimised, without tests) and runs it
# three times: three lists written and read back through the settings file layer against the
# same bytes through a plain file with the same sync and rename, at 10k, 30k, 100k and 300k
# lines each, interleaved (a warm-up round, then rounds in alternating order), medians. Prints
# each run's table with how the cost per line at the largest size compares with the smallest
# (both in all and as the cost each line adds to a run with empty lists: runs also pay a fixed
# cost for the file, which weighs most on small sizes), then per size the spread of the three
# runs' ratios and costs per line (minimum, median, maximum). Arguments: [--strings] [ROUNDS]
# [LINES...]; --strings adds a side that also reads the plain file into the lists' strings, one
# QString a line (bench/bench_settings_file.cpp says why), and the spread of the layer's ratio to it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench --target bench_settings_file
tables=""
for run in 1 2 3; do
    echo "== run $run, load: $(cut -d' ' -f1-3 /proc/loadavg)"
    table=$(build-bench/bench/bench_settings_file "$@")
    echo "$table"
    awk '
        $1 ~ /^[0-9]+$/ { if (first == "") { first = $5; firstAdded = $7 }; last = $5; lastAdded = $7; lines = $1 }
        END {
            if (first == "") exit
            printf "cost per line at %s lines / at the smallest size: %.2f in all, %.2f added per line\n",
                   lines, last / first, lastAdded / firstAdded
        }' <<<"$table"
    tables+="$table"$'\n'
done
echo "== spread of the three runs (minimum / median / maximum)"
awk '
    function spread(key,    n, i, j, t, v) {
        n = split(values[key], v, " ")
        for (i = 1; i <= n; i++)
            for (j = i + 1; j <= n; j++)
                if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
        return sprintf(fmt[key], v[1], v[int((n + 1) / 2)], v[n])
    }
    $1 == "empty" || $1 ~ /^[0-9]+$/ {
        if (!($1 in seen)) { seen[$1] = 1; order[++sizes] = $1 }
        values[$1 " ratio"] = values[$1 " ratio"] " " $4
        values[$1 " layer"] = values[$1 " layer"] " " $5
        values[$1 " added"] = values[$1 " added"] " " $7
        if (NF >= 9) values[$1 " strings"] = values[$1 " strings"] " " $9
        fmt[$1 " ratio"] = fmt[$1 " strings"] = "%.2fx / %.2fx / %.2fx"
        fmt[$1 " layer"] = fmt[$1 " added"] = "%.0f / %.0f / %.0f ns"
    }
    END {
        for (s = 1; s <= sizes; s++) {
            size = order[s]
            if (size == "empty")
                printf "%8s: layer / plain file %s\n", size, spread(size " ratio")
            else
                printf "%8s: layer / plain file %s, layer per line %s, added per line %s%s\n", size,
                       spread(size " ratio"), spread(size " layer"), spread(size " added"),
                       values[size " strings"] == "" ? "" : ", layer / plain file with strings " spread(size " strings")
        }
    }' <<<"$tables"
