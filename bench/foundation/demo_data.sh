#!/usr/bin/env bash
# Times velmora-admin demo-data at a scale (default 1000: about a million voucher lines and 300,000
# bookings) on SQLite and on a throwaway PostgreSQL server, and prints the time and the size of the result.
#   bench/foundation/demo_data.sh [SCALE]
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
scale=${1:-1000}

install_packages
build_project >/dev/null
admin="$BUILD/src/velmora-admin"
work=$(mktemp -d /tmp/velmora-bench.XXXXXX)
trap 'stop_postgres; rm -rf "$work"' EXIT
echo "bench" >"$work/pw"
export VELMORA_CONFIG="$work/velmora.ini"

echo "== SQLite, scale $scale"
"$admin" create-db --type local --server "$work" --name VelmoraBench --admin ADMIN --admin-password-file "$work/pw" >/dev/null
/usr/bin/time -f "elapsed %e s, peak memory %M KiB" "$admin" demo-data --type local --server "$work" --name VelmoraBench --scale "$scale"

start_postgres
pg=(--type offline --server 127.0.0.1 --port "$PG_PORT" --login postgres)
echo "== PostgreSQL, scale $scale"
"$admin" create-db "${pg[@]}" --name VelmoraBench --admin ADMIN --admin-password-file "$work/pw" >/dev/null
/usr/bin/time -f "elapsed %e s, peak memory %M KiB" "$admin" demo-data "${pg[@]}" --name VelmoraBench --scale "$scale"
