#!/usr/bin/env bash
# scripts/lib/deps.sh against a stand-in package tool: a lock held by another
# install is waited for with one note, anything else is not.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/lib/deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
GAME_LOCK_POLL=0.2

# The stand-in fails with the lock messages while $work/busy.<command> counts
# down, then as $work/answer says.
cat >"$work/apt-get" <<'TOOL'
#!/usr/bin/env bash
dir=$(dirname "$0")
echo "$*" >>"$dir/calls"
busy=$(cat "$dir/busy.$1")
if [ "$busy" -gt 0 ]; then
  echo $((busy - 1)) >"$dir/busy.$1"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
  exit 100
fi
case $(cat "$dir/answer") in
  ok) echo "W: a warning of the tool's own" >&2 ;;
  broken) echo "E: Unable to locate package nosuch" >&2; exit 100 ;;
esac
TOOL
chmod +x "$work/apt-get"

passed=0 failed=0
# Attempts that find the lock held (install, update), the final answer, the
# wait limit (s), and the status, notes and calls expected ("-": any number).
while read -r busy update answer wait want notes calls; do
  echo "$busy" >"$work/busy.install"
  echo "$update" >"$work/busy.update"
  echo "$answer" >"$work/answer"
  : >"$work/calls"
  status=0
  (unset _game_lock_said; GAME_LOCK_WAIT=$wait game_apt_get "$work/apt-get" install -y x && game_apt_get "$work/apt-get" update) \
    2>"$work/err" || status=$?
  said=$(grep -c 'holds the package lock' "$work/err" || true)
  made=$(wc -l <"$work/calls")
  if [ "$status" -eq "$want" ] && [ "$said" -eq "$notes" ] && { [ "$calls" = - ] || [ "$made" -eq "$calls" ]; }; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: busy $busy/$update, $answer: status $status (want $want), notes $said (want $notes), calls $made (want $calls)"
    sed 's/^/  | /' "$work/err"
  fi
  # The tool's own last words are passed on: its warning, or why it stopped.
  case $answer/$want in
    ok/0) grep -q "a warning of the tool's own" "$work/err" || { failed=$((failed + 1)); echo "FAILED: warning lost"; } ;;
    broken/*) grep -q "Unable to locate package" "$work/err" || { failed=$((failed + 1)); echo "FAILED: error lost"; } ;;
  esac
done <<'CASES'
0  0 ok     600 0   0 2
3  0 ok     600 0   1 5
2  2 ok     600 0   1 6
0  0 broken 600 100 0 1
2  0 broken 600 100 1 3
99 0 ok     0   100 0 1
99 0 ok     2   100 1 -
CASES
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
