#!/usr/bin/env bash
# Attacks on cubrix-server over loopback, each against a fresh server for a bounded time, while an honest
# player polls its game every 50 ms; prints that player's poll p50/p99 during each attack.
#   bench/gameserver/abuse.sh [BUILD_DIR] [SECONDS_PER_ATTACK]
# SERVER=/path/to/cubrix-server runs the attacks against another server binary (an older build, say);
# ABUSE_TOOL=/path/to/cubrix-bench-abuse another build of the attack tool.
# The server runs with its default password cost (Argon2id, 64 MiB) and, for the connection flood, with a
# descriptor limit of 4,096 so that the flood reaches it within the time.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
SECONDS_PER_ATTACK=${2:-10}
SERVER=${SERVER:-$BUILD/bin/cubrix-server}
ABUSE=${ABUSE_TOOL:-$BUILD/bin/cubrix-bench-abuse}
[ -x "$SERVER" ] && [ -x "$ABUSE" ] || { echo "build cubrix-server and cubrix-bench-abuse first (missing in $BUILD)" >&2; exit 1; }
command -v sqlite3 >/dev/null || { echo "abuse.sh needs sqlite3" >&2; exit 1; }

WORK=$(mktemp -d /tmp/cubrix-abuse-XXXXXX)
SERVER_PID=""
stop_server() {
  if [ -n "$SERVER_PID" ]; then kill "$SERVER_PID" 2>/dev/null || true; wait "$SERVER_PID" 2>/dev/null || true; fi
  SERVER_PID=""
}
trap 'stop_server; rm -rf "$WORK"' EXIT


start_server() { # $1 = descriptor limit (soft and hard), or "" to keep the shell's
  rm -f "$WORK"/db*
  cat > "$WORK/server.ini" <<INI
[server]
listen = 127.0.0.1:0
database = $WORK/db.sqlite
request_log = off
INI
  (if [ -n "$1" ]; then ulimit -n "$1"; fi; exec "$SERVER" --config "$WORK/server.ini") > "$WORK/server.out" 2> "$WORK/server.err" &
  SERVER_PID=$!
  for _ in $(seq 100); do
    grep -q "listening on" "$WORK/server.out" 2>/dev/null && break
    sleep 0.1
  done
  PORT=$(sed -n 's/.*listening on .*:\([0-9]*\)$/\1/p' "$WORK/server.out" | head -n1)
  [ -n "$PORT" ] || { cat "$WORK/server.err" >&2; exit 1; }
}

# 100,000 players for the rating, written straight into the database.
fill_players() {
  sqlite3 "$WORK/db.sqlite" > /dev/null <<SQL
PRAGMA busy_timeout = 10000;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO players (login, country, email, email_key, password_hash, registered, games, wins, draws)
SELECT 'filler' || i, 'DE', 'filler' || i || '@example.org', 'filler' || i || '@example.org', 'x', 0,
       i % 50, i % 20, i % 7 FROM n;
SQL
  true
}

echo "server: $SERVER"
echo "each attack ${SECONDS_PER_ATTACK} s; honest poll every 50 ms from 127.0.0.1 (new connections from 127.0.0.200 in 'connections')"
# PHASES="rating connections" runs only those attacks.
for phase in ${PHASES:-baseline lockout-address lockout-email register-flood long-emails rating connections}; do
  limit=""
  [ "$phase" = connections ] && limit=4096
  start_server "$limit"
  [ "$phase" = rating ] && fill_players
  timeout $((SECONDS_PER_ATTACK + 120)) "$ABUSE" "$PORT" "$phase" "$SECONDS_PER_ATTACK" "$SERVER_PID" ||
    echo "$phase: the attack tool failed (exit $?)"
  stop_server
done
