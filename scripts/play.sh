#!/usr/bin/env bash
# Installs the dependencies, builds everything and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh build
if [ -x build/bin/Cubrix ]; then
  exec build/bin/Cubrix "$@"
fi
# Until the desktop program exists: show a new game's start position.
exec build/bin/cubrix-cli new "$@"
