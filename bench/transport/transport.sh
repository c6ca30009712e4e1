#!/usr/bin/env bash
# The booking and trip windows' grids, look-ups and lists on a demo database of SCALE (default 1000:
# 300,000 bookings and 100,000 trips), on SQLite and on a throwaway PostgreSQL server that flushes every
# commit to disk as a real one does.
#   bench/transport/transport.sh [SCALE]
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
scale=${1:-1000}

install_packages
build_project >/dev/null
trap stop_postgres EXIT
"$BUILD/bench/bench_transport" sqlite "$scale"
PG_DURABLE=1 start_postgres
"$BUILD/bench/bench_transport" postgres "$scale"
