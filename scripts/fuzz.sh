#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for SECONDS (default 60), starting
# from the seed corpora in fuzz/corpus/. Exits non-zero when any target finds a crash, a leak or undefined
# behaviour (the input is kept in build-fuzz/findings/); prints the executions of every target.
#   scripts/fuzz.sh [SECONDS]        each target for SECONDS
#   scripts/fuzz.sh --runs N         each target for N executions (a long run)
#   scripts/fuzz.sh ... TARGET...    only the named targets (e.g. to run two halves side by side)
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ "${1:-}" == "--runs" ]]; then
  LIMIT="-runs=${2:?--runs takes a number of executions}"
  shift 2
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  LIMIT="-max_total_time=$1"
  shift
else
  LIMIT="-max_total_time=60"
fi
BUILD=build-fuzz
TARGETS=(fuzz_level_snapshot fuzz_position_file fuzz_move_text fuzz_credential fuzz_stored_position
         fuzz_answer_walk fuzz_settings_file)
if (($# > 0)); then
  for target in "$@"; do
    [[ " ${TARGETS[*]} " == *" $target "* ]] || { echo "unknown fuzz target: $target" >&2; exit 2; }
  done
  TARGETS=("$@")
fi

mkdir -p "$BUILD"
cmake -S . -B "$BUILD" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUBRIX_FUZZ=ON \
  -DCUBRIX_UI=OFF -DCUBRIX_BENCHMARKS=OFF > "$BUILD/configure.log" 2>&1 || { cat "$BUILD/configure.log"; exit 1; }
cmake --build "$BUILD" -j"$(nproc)" --target "${TARGETS[@]}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$BUILD/findings"
failed=0
summary=""
for target in "${TARGETS[@]}"; do
  seeds="fuzz/corpus/${target#fuzz_}"
  work="$BUILD/corpus/${target#fuzz_}"
  mkdir -p "$work"
  log="$BUILD/$target.log"
  if "$BUILD/bin/$target" "$LIMIT" -print_final_stats=1 -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$BUILD/findings/$target-" "$work" "$seeds" > "$log" 2>&1; then
    verdict="no finding"
  else
    verdict="FINDING (see $log and $BUILD/findings/)"
    failed=1
    tail -n 40 "$log"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
  summary+=$(printf '%-22s %12s executions  %s' "$target" "${runs:-?}" "$verdict")$'\n'
done
printf '%s' "$summary"
exit "$failed"
