#!/usr/bin/env bash
# Builds the program and starts it, with a simulated instrument on ports/COM1.
set -euo pipefail
cd "$(dirname "$0")"
# VELDO_JOBS: how many jobs the build runs at once, compiling and in the
# link-time optimiser (default: one a core). A first build compiles the whole
# program; on a machine shared with other work, fewer jobs leave it room.
jobs="${VELDO_JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "VELDO_JOBS must be a whole number of jobs, 1 or more; it is \"$jobs\"" >&2
  exit 2
fi
./scripts/install-deps.sh
build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELDO_LTO=ON -DVELDO_LTO_JOBS="$jobs" -DVELDO_TESTS=OFF >/dev/null
cmake --build "$build" -j"$jobs"
program_folder="$build/bin"
rm -f "$program_folder/ports/COM1"
"$build/bin/instrument-sim" "$program_folder/ports/COM1" >/dev/null &
sim=$!
trap 'kill $sim 2>/dev/null || true; wait $sim 2>/dev/null || true; rm -f "$program_folder/ports/COM1"' EXIT
# The program looks for the instrument as soon as it starts: wait for the link.
for _ in $(seq 50); do
  [ -L "$program_folder/ports/COM1" ] && break
  sleep 0.1
done
"$build/bin/veldo"
