#!/usr/bin/env bash
# Load benchmark of cubrix-server: polls (action 31) per second and their 99th-percentile latency with
# 1,000 simulated players on 1,000 keep-alive connections, measured in the same run as the bare HTTP stack
# (GET /health, no database), with SQLite and with PostgreSQL (a throw-away cluster on a loopback port).
# Two poll runs: every connection polling flat out (the capacity), and every player polling about every
# 5 seconds as the client does (the latency players see at their real load). Then checked stores of real
# moves (cubrix-bench-storeload): flat out, and paced with polls every 5 s and a store every 30 s per player.
#   bench/gameserver/run.sh [BUILD_DIR] [SECONDS]
# Then "wait for change" (action 34, cubrix-bench-wait): the time from a store's answer to the waiting
# opponent's answer over 300 stores, and 10,000 waiting connections held while the players poll every 5 s.
# SERVER=/path/to/cubrix-server measures another server binary (an older build, say).
# PARTS=wait runs only the wait benchmarks (PARTS=all, the default, runs everything).
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
SECONDS_PER_RUN=${2:-15}
PLAYERS=1000
SERVER=${SERVER:-$BUILD/bin/cubrix-server}
SETUP="$BUILD/bin/cubrix-bench-setup"
STORELOAD="$BUILD/bin/cubrix-bench-storeload"
WAIT="$BUILD/bin/cubrix-bench-wait"
PARTS=${PARTS:-all}
WAITERS=10000
[ -x "$SERVER" ] && [ -x "$SETUP" ] && [ -x "$STORELOAD" ] && [ -x "$WAIT" ] ||
  { echo "build cubrix-server, cubrix-bench-setup, cubrix-bench-storeload and cubrix-bench-wait first (missing in $BUILD)" >&2; exit 1; }

if [ "$PARTS" != wait ] && ! command -v wrk >/dev/null; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get install -y --no-install-recommends wrk >/dev/null
fi
ulimit -n 65536 2>/dev/null || ulimit -n "$(ulimit -Hn)"

WORK=$(mktemp -d /tmp/cubrix-bench-XXXXXX)
SERVER_PID=""
PG_BIN=""
cleanup() {
  [ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null && wait "$SERVER_PID" 2>/dev/null || true
  if [ -n "$PG_BIN" ] && [ -f "$WORK/pg/data/postmaster.pid" ]; then
    as_pg "$PG_BIN/pg_ctl" -D "$WORK/pg/data" -m fast -w stop >/dev/null || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }

start_server() { # $1 = database
  cat > "$WORK/server.ini" <<INI
[server]
listen = 127.0.0.1:0
database = $1
request_log = $WORK/requests.log
; every simulated player connects from 127.0.0.1: the caps that protect a public server would turn them away
max_connections_per_address = 100000
[security]
hash_ops = 1
hash_memory_kib = 64
registrations_per_hour = 1000000
INI
  "$SERVER" --config "$WORK/server.ini" > "$WORK/server.out" 2> "$WORK/server.err" &
  SERVER_PID=$!
  for _ in $(seq 100); do grep -q listening "$WORK/server.out" 2>/dev/null && break; sleep 0.1; done
  PORT=$(sed -n 's/.*:\([0-9]*\)$/\1/p' "$WORK/server.out")
  [ -n "$PORT" ] || { cat "$WORK/server.err" >&2; exit 1; }
}

stop_server() { kill "$SERVER_PID"; wait "$SERVER_PID" || true; SERVER_PID=""; }

measure() { # $1 = label; prints "label  requests/s  p99"
  local out=$2
  local rps p99
  rps=$(awk '/Requests\/sec/ {print $2}' "$out")
  p99=$(awk '$1 == "99%" {print $2}' "$out")
  printf '%-46s %12s req/s   p99 %s\n' "$1" "$rps" "$p99"
}

run_waits() { # $1 = name; the server is running
  echo "$1: wait for change, 300 stores in 10 games: from the store's answer to the waiting opponent's answer"
  "$WAIT" "$PORT" delay 10 300 | sed 's/^/  /'
  echo "$1: $WAITERS waiting connections (arriving over 25 s, the default wait_seconds) while $PLAYERS players poll every 5 s"
  ( sleep $((SECONDS_PER_RUN + 40)); ps -o rss=,nlwp= -p "$SERVER_PID" |
      awk '{printf "  server while holding them: %.0f MB resident, %d threads\n", $1 / 1024, $2}' ) &
  local sampler=$!
  "$WAIT" "$PORT" hold "$WAITERS" "$PLAYERS" "$((SECONDS_PER_RUN * 2))" 25 | sed 's/^/  /'
  wait "$sampler"
}

run_backend() { # $1 = name, $2 = database
  start_server "$2"
  if [ "$PARTS" = wait ]; then run_waits "$1"; stop_server; return; fi
  "$SETUP" "$PORT" "$PLAYERS" "$WORK/bodies.txt" >/dev/null
  wrk -t2 -c"$PLAYERS" -d"${SECONDS_PER_RUN}s" --latency "http://127.0.0.1:$PORT/health" > "$WORK/health.txt"
  wrk -t2 -c"$PLAYERS" -d"${SECONDS_PER_RUN}s" --latency -s "$HERE/poll.lua" "http://127.0.0.1:$PORT/actionV.php" \
      -- "$WORK/bodies.txt" > "$WORK/poll.txt"
  wrk -t2 -c"$PLAYERS" -d"$((SECONDS_PER_RUN * 2))s" --latency -s "$HERE/poll.lua" \
      "http://127.0.0.1:$PORT/actionV.php" -- "$WORK/bodies.txt" 5000 > "$WORK/paced.txt"
  grep -E 'Non-2xx|Socket errors' "$WORK/health.txt" "$WORK/poll.txt" "$WORK/paced.txt" || true
  measure "$1: bare HTTP (GET /health)" "$WORK/health.txt"
  measure "$1: polls flat out, $PLAYERS players" "$WORK/poll.txt"
  measure "$1: polls every ~5 s, $PLAYERS players" "$WORK/paced.txt"
  # Checked stores: 50 games storing real moves flat out, then every player polling every 5 s and storing
  # every 30 s (each store a real move checked against the rules).
  echo "$1: checked stores flat out, 50 games"
  "$STORELOAD" "$PORT" flat 50 "$SECONDS_PER_RUN" | sed 's/^/  /'
  echo "$1: $PLAYERS players polling every 5 s and storing every 30 s"
  "$STORELOAD" "$PORT" paced "$PLAYERS" "$((SECONDS_PER_RUN * 4))" | sed 's/^/  /'
  run_waits "$1"
  stop_server
}

echo "cubrix-server load benchmark: $PLAYERS connections, ${SECONDS_PER_RUN}s per run, $(nproc) cores"
run_backend "SQLite" "$WORK/cubrix.db"

PG_BIN=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n1)
mkdir -p "$WORK/pg"
[ "$(id -u)" -eq 0 ] && chown postgres "$WORK/pg" && chmod 755 "$WORK"
as_pg "$PG_BIN/initdb" -D "$WORK/pg/data" -A trust -U postgres --no-sync -E UTF8 >/dev/null
PG_PORT=$(shuf -i 20000-60000 -n 1) # pg_ctl fails visibly in the rare case that the port is taken
as_pg "$PG_BIN/pg_ctl" -D "$WORK/pg/data" -l "$WORK/pg/log" -w \
  -o "-p $PG_PORT -k $WORK/pg -c listen_addresses=127.0.0.1 -c max_connections=100" start >/dev/null
run_backend "PostgreSQL" "host=127.0.0.1 port=$PG_PORT user=postgres dbname=postgres"
