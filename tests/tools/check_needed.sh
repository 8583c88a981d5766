#!/usr/bin/env bash
# check_needed.sh: whether the shared libraries a program file names as NEEDED include some.
# Usage: check_needed.sh absent|present PROGRAM LIBRARY...
# "absent": succeeds when no NEEDED entry starts with any LIBRARY (libQt6Widgets matches
# libQt6Widgets.so.6); "present": succeeds when every LIBRARY has an entry. Anything that keeps
# the entries from being read (no readelf, no such file, not an ELF file) is a failure.
set -uo pipefail

if [ $# -lt 3 ] || { [ "$1" != absent ] && [ "$1" != present ]; }; then
  echo "usage: check_needed.sh absent|present PROGRAM LIBRARY..." >&2
  exit 64
fi
mode=$1 program=$2
shift 2

if ! dynamic=$(readelf --dynamic --wide "$program" 2>&1); then
  echo "check_needed.sh: cannot read $program: $dynamic" >&2
  exit 2
fi
needed=$(printf '%s\n' "$dynamic" | sed -n 's/.*(NEEDED).*\[\(.*\)\].*/\1/p')
if [ -z "$needed" ]; then
  echo "check_needed.sh: $program names no shared library" >&2
  exit 2
fi

status=0
for library in "$@"; do
  if printf '%s\n' "$needed" | grep -q "^$library\.so"; then
    [ "$mode" = absent ] && { echo "$program needs $library" >&2; status=1; }
  else
    [ "$mode" = present ] && { echo "$program does not need $library" >&2; status=1; }
  fi
done
[ $status -eq 0 ] && echo "$program: $mode as expected:" "$@"
exit $status
