#!/usr/bin/env bash
# Runs a test program against a print server of its own: a CUPS daemon on a socket in a
# temporary folder, with one queue that is the server's default and writes to /dev/null. The
# program reaches only that server (CUPS_SERVER) and learns the queue's name
# (BARLABEL_TEST_PRINTER); afterwards exactly EXPECT_JOBS jobs (0 unless given) may have reached
# the queue.
# Without the daemon installed, or when it cannot start here, the test is skipped (exit 77).
#
#   with_print_server.sh PROGRAM [ARGUMENTS...]
set -uo pipefail

CUPSD=/usr/sbin/cupsd
LPADMIN=$(command -v lpadmin || true)
LPSTAT=$(command -v lpstat || true)
if [ ! -x "$CUPSD" ] || [ -z "$LPADMIN" ] || [ -z "$LPSTAT" ]; then
  echo "no CUPS daemon installed: skipped"
  exit 77
fi

dir=$(mktemp -d /tmp/barlabel-cups-XXXXXX)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT

mkdir -p "$dir"/{cache,log,spool,state,ppd,ssl}
user=$(id -un)
group=$(id -gn)
if [ "$(id -u)" -eq 0 ]; then
  # The daemon refuses to run its filters as root.
  user=lp
  group=lp
  chown -R lp:lp "$dir"/cache "$dir"/log "$dir"/spool "$dir"/state
  chmod 755 "$dir"
fi
cat >"$dir/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel warn
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$dir/cups-files.conf" <<EOF
User $user
Group $group
FileDevice Yes
ServerRoot $dir
CacheDir $dir/cache
StateDir $dir/state
RequestRoot $dir/spool
TempDir $dir/spool
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
EOF

"$CUPSD" -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/out" 2>&1 &
pid=$!
export CUPS_SERVER="$dir/cups.sock"
ready=""
for _ in $(seq 100); do
  if [ -S "$CUPS_SERVER" ] && "$LPSTAT" -r >/dev/null 2>&1; then ready=1; break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$ready" ] || ! "$LPADMIN" -p barlabel-test -E -v file:/dev/null >/dev/null 2>&1 ||
   ! "$LPADMIN" -d barlabel-test >/dev/null 2>&1; then
  echo "the CUPS daemon did not start here: skipped"
  cat "$dir/log/out" "$dir/log/error_log" 2>/dev/null | tail -5
  exit 77
fi

export BARLABEL_TEST_PRINTER=barlabel-test
"$@"
rc=$?
jobs=$("$LPSTAT" -W all -o 2>/dev/null)
count=$(printf '%s' "$jobs" | grep -c . || true)
if [ "$count" -ne "${EXPECT_JOBS:-0}" ]; then
  echo "$count jobs reached the print server's queue, ${EXPECT_JOBS:-0} expected:"
  echo "$jobs"
  [ "$rc" -eq 0 ] && rc=1
fi
exit "$rc"
