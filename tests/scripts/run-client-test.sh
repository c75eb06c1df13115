#!/usr/bin/env bash
# scripts/run-client leaves nothing running: after a normal exit, a client crash and Ctrl-C.
# Stand-ins and the client are replaced by small programs that print a port, start a child of
# their own and record both process ids.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

make_fakes() {
  local build="$1" client_body="$2" name
  mkdir -p "$build" "$work/bin" "$work/pids"
  for name in standin_match_server standin_backend_server; do
    cat >"$build/$name" <<FAKE
#!/usr/bin/env bash
echo \$\$ >>"$work/pids/all"
sleep 1000 & echo \$! >>"$work/pids/all"
echo port=4242
wait
FAKE
    chmod +x "$build/$name"
  done
  cat >"$work/bin/node" <<FAKE
#!/usr/bin/env bash
echo \$\$ >>"$work/pids/all"
sleep 1000 & echo \$! >>"$work/pids/all"
echo port=4343
wait
FAKE
  chmod +x "$work/bin/node"
  cat >"$build/client" <<FAKE
#!/usr/bin/env bash
echo \$\$ >>"$work/pids/all"
touch "$work/client-started"
$client_body
FAKE
  chmod +x "$build/client"
}

expect_nothing_left() {
  local what="$1" pid
  for _ in $(seq 1 100); do
    local left=""
    while read -r pid; do kill -0 "$pid" 2>/dev/null && left="$left $pid"; done <"$work/pids/all"
    [ -z "$left" ] && { echo "ok: $what"; return 0; }
    sleep 0.1
  done
  echo "FAIL: $what: still running:$left" >&2
  ps -o pid,pgid,cmd -p "$(echo $left | tr " " ",")" >&2 || true
  exit 1
}

run_case() {
  local name="$1" body="$2" signal="${3:-}"
  rm -rf "$work/build" "$work/pids" "$work/client-started"
  make_fakes "$work/build" "$body"
  local status=0
  if [ -n "$signal" ]; then
    (cd "$root" && PATH="$work/bin:$PATH" DISPLAY=:fake scripts/run-client "$work/build" >"$work/out" 2>&1) &
    local runner=$!
    for _ in $(seq 1 200); do [ -f "$work/client-started" ] && break; sleep 0.1; done
    [ -f "$work/client-started" ] || { echo "FAIL: $name: client never started" >&2; cat "$work/out" >&2; exit 1; }
    pkill -"$signal" -f "scripts/run-client $work/build" || true
    wait "$runner" || status=$?
  else
    (cd "$root" && PATH="$work/bin:$PATH" DISPLAY=:fake scripts/run-client "$work/build" >"$work/out" 2>&1) || status=$?
  fi
  grep -q "stand-in match server (core, code CORE01) on 127.0.0.1:4242" "$work/out" || { echo "FAIL: $name: no match port" >&2; cat "$work/out" >&2; exit 1; }
  grep -q "stand-in gateway on 127.0.0.1:4343" "$work/out" || { echo "FAIL: $name: no gateway port" >&2; cat "$work/out" >&2; exit 1; }
  expect_nothing_left "$name (exit status $status)"
}

run_case "client exits" "exit 0"
run_case "client crashes" 'kill -SEGV $$'
run_case "interrupted" "exec sleep 1000" INT
run_case "terminated" "exec sleep 1000" TERM
