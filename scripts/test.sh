#!/usr/bin/env bash
# Installs the dependencies, builds and runs every test.
# --sanitize builds into build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
if [ "${1:-}" = "--sanitize" ]; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ./scripts/build.sh build-asan -DCUBRIX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  ctest --test-dir build-asan --output-on-failure -j2 --timeout 900
else
  ./scripts/build.sh build
  ctest --test-dir build --output-on-failure -j2 --timeout 900
fi
