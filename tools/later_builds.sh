# Builds run behind the test run's foreground stages, sourced by
# tools/test_all.sh. They run at the idle priority in a process group of
# their own, so that they can be stopped as one.
#
#   later_builds_start LOG COMMANDS   COMMANDS (bash, one a line, stopping at
#                                     the first failure) in the background
#   later_builds_wait                 their status; their log shown
#   later_builds_stop                 for an EXIT trap: still running, they
#                                     stop; ended in failure before the wait,
#                                     their log is shown all the same

later_builds_pid=
later_builds_log=

later_builds_start() {
  later_builds_log=$1
  setsid chrt --idle 0 bash -euo pipefail -c "$2" >"$later_builds_log" 2>&1 &
  later_builds_pid=$!
}

later_builds_wait() {
  local status=0
  wait "$later_builds_pid" || status=$?
  later_builds_pid=
  cat "$later_builds_log"
  return "$status"
}

later_builds_stop() {
  [ -n "$later_builds_pid" ] || return 0
  local pid=$later_builds_pid status=0
  later_builds_pid=
  # The group is empty once they have ended (the shell reaps its children).
  if kill -0 -- -"$pid" 2>/dev/null; then
    kill -- -"$pid" 2>/dev/null || true
    return 0
  fi
  wait "$pid" 2>/dev/null || status=$?
  if [ "$status" -ne 0 ]; then
    echo "The builds of later stages failed too (status $status):"
    cat "$later_builds_log"
  fi
}
