#!/usr/bin/env bash
# The demo server's command line: --help and --list answer on stdout with
# status 0; an unknown scenario, a scenario without a name and a switch of
# the old kind end with the usage and status 2.
#   demo_server_command_line_test.sh DEMO_SERVER WORK
set -euo pipefail
server=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

"$server" --help >"$work/out" 2>"$work/err" || fail "--help ended with $?"
grep -q '^usage: demo-server' "$work/out" || fail "--help said: $(cat "$work/out")"
[ ! -s "$work/err" ] || fail "--help wrote to stderr: $(cat "$work/err")"

"$server" --list >"$work/out" || fail "--list ended with $?"
# One row a line, its name before a tab; the scenarios tests and benches use.
for name in letters bag-tools scripted-fight busy-fight disconnect server-question role-passwords second-password all; do
  grep -q "^$name	" "$work/out" || fail "--list has no $name: $(cat "$work/out")"
done
[ "$(cut -f1 "$work/out" | sort | uniq -d)" = "" ] || fail "--list names a scenario twice"

for args in "--scenario nope" "--scenario" "--scenario=" "--lineup" "--demo-all"; do
  status=0
  # shellcheck disable=SC2086
  "$server" $args >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = 2 ] || fail "'$args' ended with $status"
  grep -q '^usage: demo-server' "$work/err" || fail "'$args' said: $(cat "$work/err")"
done
grep -q 'no scenario "nope"' <("$server" --scenario nope 2>&1) || fail "the unknown scenario is not named"
echo "demo server command line: ok"
