#!/usr/bin/env bash
# The layer check on small trees: downward includes pass; an include up the layers, one from the
# plain platform into its Qt implementation, and one into no layer are each refused.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mk() { mkdir -p "$(dirname "$tree/$1")" && printf '#include "%s"\n' "$2" >"$tree/$1"; }
expect() {
  local want=$1 out rc=0
  out=$("$check" "$tree" 2>&1) || rc=$?
  if [[ $want == pass && $rc -ne 0 ]] || [[ $want == fail && $rc -eq 0 ]]; then
    echo "expected $want, got rc $rc: $out" >&2
    exit 1
  fi
}

mk game/a.cpp engine/b.h
mk engine/b.h platform/types.h
mk scene/c.cpp engine/b.h
expect pass

mk engine/b.h game/a.h
expect fail
mk engine/b.h engine/own.h

mk computer/d.cpp records/settings.h
expect fail
rm "$tree/computer/d.cpp"

mk platform/sim/e.cpp platform/qt/f.h
expect fail
rm "$tree/platform/sim/e.cpp"

mk game/g.cpp nowhere/h.h
expect fail
rm "$tree/game/g.cpp"
expect pass
echo ok
