#!/bin/sh
# The strength table of the computer opponent, played with cubrix-cli match. Each match runs with a
# time limit of its own (timeout), so the whole table stays bounded; results land in OUT_DIR.
#   bench/strength.sh [BUILD_DIR] [OUT_DIR] [GAMES]
set -eu
BUILD=${1:-build}
OUT=${2:-strength-results}
GAMES=${3:-100}
CLI="$BUILD/bin/cubrix-cli"
LIMIT=${MATCH_SECONDS:-3600}
mkdir -p "$OUT"
run() {
  name=$1
  shift
  echo "== $name: cubrix-cli match $*" >"$OUT/$name.txt"
  timeout "$LIMIT" "$CLI" match "$@" >>"$OUT/$name.txt" 2>"$OUT/$name.log" || echo "(stopped after ${LIMIT}s)" >>"$OUT/$name.txt"
}
# Level 6 against random movers: two sides, and one seat against three in four sides.
run l6-random-2 --sides wb --games "$GAMES" --a 6 --b 0 --max-plies 300 --verbose
run l6-random-4 --sides wbyr --games "$GAMES" --a 6 --b 0 --max-plies 400 --verbose
# Each level against the one below, two sides, seats alternated.
for level in 2 3 4 5 6; do
  run "l$level-l$((level - 1))" --sides wb --games "$GAMES" --a "$level" --b "$((level - 1))" --max-plies 300 --verbose
done
# The multi-player algorithms at equal time, one seat against three.
for algorithm in paranoid maxn; do
  run "brs-$algorithm" --sides wbyr --games "$GAMES" --a 6 --b 6 --a-algorithm brs --b-algorithm "$algorithm" \
    --movetime 500 --max-plies 400 --verbose
done
cat "$OUT"/*.txt
