#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) in a tree of their own with clang and runs
# each of them for a while:
#   tools/run-fuzz.sh [tree] [seconds per target]    (build/fuzz, 60)
# Each corpus grows in <tree>/corpus/<target>, seeded from the tests'
# fixtures and the golden replay scripts, with the words of its format from
# fuzz/dictionaries/. A crash, a leak, a time-out or a broken property leaves
# its input in <tree>/findings/ and fails the run. Prints how many inputs
# each target ran. FUZZ_SEED=N fixes libFuzzer's random seed (a fresh tree
# then tries the same inputs every time, as `make test` wants); by default
# each run draws its own.
set -euo pipefail
tree=${1:-build/fuzz}
seconds=${2:-60}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

"$source_dir/tools/configure-tree.sh" "$tree" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTESSARY_FUZZ=ON -DTESSARY_TESTS=OFF
cmake --build "$tree" -j "${JOBS:-2}" --target fuzz_targets

# The seeds of each target: its reader's test fixtures.
seeds() {
  case $1 in
    score_file_fuzz) echo "$source_dir"/tests/scores/fixtures/*.dat ;;
    settings_file_fuzz) echo "$source_dir"/tests/settings/fixtures/*.reg ;;
    help_document_fuzz) echo "$source_dir"/app/tvk.hlp ;;
    viewer_look_fuzz) echo "$source_dir"/fuzz/seeds/viewer_look/*.ini ;;
    replay_script_fuzz) echo "$source_dir"/tests/replay/scripts/*.txt ;;
  esac
}

mkdir -p "$tree/findings"
failed=0
summary=()
for target in score_file_fuzz settings_file_fuzz help_document_fuzz viewer_look_fuzz \
              replay_script_fuzz; do
  corpus="$tree/corpus/$target"
  mkdir -p "$corpus"
  # shellcheck disable=SC2046
  cp $(seeds "$target") "$corpus/"
  log="$tree/findings/$target.log"
  dictionary="$source_dir/fuzz/dictionaries/$target.dict"
  status=0
  ASAN_OPTIONS=detect_leaks=1 QT_QPA_PLATFORM=offscreen \
    "$tree/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 \
    -print_final_stats=1 -seed="${FUZZ_SEED:-0}" -dict="$dictionary" \
    -artifact_prefix="$tree/findings/$target-" "$corpus" \
    > "$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [[ $status -ne 0 ]]; then
    failed=1
    summary+=("$target: FAILED after ${runs:-?} runs (status $status), see $log")
    grep -E "^(==[0-9]+==ERROR|SUMMARY|property broken|artifact_prefix|Test unit written)" \
      "$log" | head -20 >&2 || true
  else
    summary+=("$target: ${runs:-?} runs in ${seconds} s, nothing found")
  fi
done
printf '%s\n' "${summary[@]}"
exit $failed
