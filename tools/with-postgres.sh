#!/usr/bin/env bash
# Runs a command beside a private PostgreSQL: a new cluster in a temporary folder, on a free loopback
# port, that exists only for the command. Its admin address is in REEFRUN_TEST_POSTGRES
# (postgresql://reef@127.0.0.1:PORT/postgres). The server is stopped and the folder removed when the
# command ends, whether it passed or not. PostgreSQL refuses to run as root, so the cluster runs as
# the postgres user that Debian's package creates.
#
#   tools/with-postgres.sh COMMAND [ARGS...]
set -euo pipefail
bin="$(ls -d /usr/lib/postgresql/*/bin 2> /dev/null | sort -V | tail -n 1)"
if [ -z "$bin" ] || [ ! -x "$bin/pg_ctl" ]; then
  echo "with-postgres: PostgreSQL's server is not installed (package postgresql-15)" >&2
  exit 1
fi
as_owner=()
if [ "$(id -u)" -eq 0 ]; then as_owner=(runuser -u postgres --); fi

dir="$(mktemp -d /tmp/reefrun-pg.XXXXXX)"
[ ${#as_owner[@]} -gt 0 ] && chown postgres: "$dir"
port="$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
stop() {
  # A server that went away before the command ended would explain refused connections: say so.
  if [ -f "$dir/data/postmaster.pid" ] || [ -f "$dir/pg.log" ]; then
    if ! "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" status > /dev/null 2>&1; then
      echo "with-postgres: the PostgreSQL server stopped before the command ended; its log ends:" >&2
      tail -n 20 "$dir/pg.log" >&2 || true
    fi
  fi
  "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast stop > /dev/null 2>&1 || true
  rm -rf "$dir"
}
trap stop EXIT
"${as_owner[@]}" "$bin/initdb" -D "$dir/data" -A trust -U reef > "$dir/initdb.log" 2>&1 ||
  { cat "$dir/initdb.log" >&2; exit 1; }
"${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/pg.log" -w \
  -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c max_connections=200 -c fsync=off" start > /dev/null ||
  { cat "$dir/pg.log" >&2; exit 1; }
export REEFRUN_TEST_POSTGRES="postgresql://reef@127.0.0.1:$port/postgres"
export REEFRUN_TEST_REQUIRE_POSTGRES=1
set +e
"$@"
code=$?
set -e
exit "$code"
