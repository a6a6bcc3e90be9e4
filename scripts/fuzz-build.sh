#!/usr/bin/env bash
# Configures and builds the fuzz targets into build/fuzz with clang (libFuzzer,
# ASan, UBSan). Without clang it does nothing: the main tree's fuzz tests then
# only run the seeds and the kept regression inputs once.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  echo "no clang++: fuzz targets run as plain replays only"
  exit 0
fi
JOBS=${JOBS:-$(nproc)}
# -O1 with line tables: quicker to build than -O2 -g, and reports still name lines;
# with no full debug info it keeps the precompiled headers (VL_PCH)
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVL_FUZZ=ON -DVL_PCH=ON -DVL_UNITY=ON -DVL_BUILD_TESTS=OFF -DVL_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "$JOBS" --target vl_fuzz_all
