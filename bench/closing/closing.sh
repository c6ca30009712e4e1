#!/usr/bin/env bash
# End-year processing, the removal of data, backup and restore on a demo book of SCALE (default 1000:
# about a million voucher lines), on SQLite and on a throwaway PostgreSQL server that flushes every commit
# to disk as a real one does.
#   bench/closing/closing.sh [SCALE] [SECONDS-FOR-THE-SLOW-WAY]
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
scale=${1:-1000}
budget=${2:-30}

install_packages
build_project >/dev/null
trap stop_postgres EXIT
"$BUILD/bench/bench_closing" sqlite "$scale" "$budget"
PG_DURABLE=1 start_postgres
"$BUILD/bench/bench_closing" postgres "$scale" "$budget"
