#!/usr/bin/env bash
# Runs the benchmarks against a built tree and prints one table.
#
#   tools/run-bench.sh [BUILD_DIR]      (make bench)
#   PEERS=1 tools/run-bench.sh [...]    (make bench PEERS=1)
#
# Start-up, memory and idle CPU are taken from the real program on a private
# Xvfb display, side by side with a bare Qt 6 window built in the same tree
# (and with PEERS=1 with aisleriot's "Thirteen", installed if missing), on a
# standard screen and on one of twice the pixel density (QT_SCALE_FACTOR=2).
# Paint, press and animation times come from the window offscreen, the game
# rate and the memory over many games from headless runs.
#
# Knobs: BENCH_RUNS (start-up runs per program, default 11), BENCH_IDLE_S
# (idle window, default 10), BENCH_ENGINE_S (engine time, default 3),
# BENCH_SOLVER_DEALS (deals the solver solves, seeds 1..N, default 10000),
# BENCH_SOLVER_JOBS (deals solved at once, default one per core),
# BENCH_CLEARABLE_DEALS (deals of tessary --clearable, default 10000).
set -euo pipefail

BUILD=${1:-build}
BIN=$(cd "$BUILD/bin" 2>/dev/null && pwd) || {
  echo "run-bench: no $BUILD/bin; build the tree first (make build)" >&2
  exit 1
}
RUNS=${BENCH_RUNS:-11}
IDLE_S=${BENCH_IDLE_S:-10}
ENGINE_S=${BENCH_ENGINE_S:-3}
# Games per round of the window's memory figure: two rounds, the second one
# shows whether memory still grows once caches are filled.
WINDOW_GAMES=${BENCH_WINDOW_GAMES:-1000}
SOLVER_DEALS=${BENCH_SOLVER_DEALS:-10000}
SOLVER_JOBS=${BENCH_SOLVER_JOBS:-$(nproc)}
CLEARABLE_DEALS=${BENCH_CLEARABLE_DEALS:-10000}
PEERS=${PEERS:-0}

for tool in Xvfb; do
  command -v "$tool" >/dev/null || { echo "run-bench: $tool is missing (make deps)" >&2; exit 1; }
done
for exe in tessary bench_bare_window bench_first_paint bench_table bench_memory bench_engine \
           bench_stores bench_help bench_art bench_solver bench_clearable_deals; do
  [[ -x $BIN/$exe ]] || { echo "run-bench: $BIN/$exe is missing" >&2; exit 1; }
done

# --- clean-up: every process started here is ended on the way out ---------
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tessary-bench.XXXXXX")
CHILDREN=()
alive() { # pid: running (a zombie waiting for its reaper is not)
  kill -0 "$1" 2>/dev/null && ! awk '{sub(/.*\) /, ""); exit $1 != "Z"}' "/proc/$1/stat" 2>/dev/null
}
forget() { # pid: ended, so never signalled again (its number may be reused)
  local kept=() p
  for p in "${CHILDREN[@]}"; do [[ $p == "$1" ]] || kept+=("$p"); done
  CHILDREN=("${kept[@]}")
}
# Long steps run in the background and are waited for, so that a signal
# reaches the clean-up at once instead of after the step.
run() {
  "$@" &
  local pid=$! status=0
  CHILDREN+=("$pid")
  wait "$pid" || status=$?
  forget "$pid"
  return "$status"
}
cleanup() {
  local pid
  for pid in "${CHILDREN[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${CHILDREN[@]}"; do
    for _ in $(seq 30); do alive "$pid" || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
  done
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# --- optional peer ------------------------------------------------------------
SOL=""
if [[ $PEERS == 1 ]]; then
  if ! command -v sol >/dev/null && [[ ! -x /usr/games/sol ]]; then
    echo "run-bench: installing aisleriot for the peer figures" >&2
    "$(dirname "$0")/install-deps.sh" aisleriot >&2
  fi
  SOL=$(command -v sol || echo /usr/games/sol)
fi

# --- a private X display and a private home for the stores ------------------
mkdir -p "$WORK/app" "$WORK/config" "$WORK/cache" "$WORK/data" "$WORK/runtime"
chmod 700 "$WORK/runtime"
# The program keeps its score file beside itself: it runs from a copy.
cp "$BIN/tessary" "$WORK/app/tessary"

# Large enough for the game's first window at twice the density.
Xvfb -displayfd 3 -screen 0 2048x1536x24 -br -nolisten tcp -noreset \
  3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
CHILDREN+=($!)
for _ in $(seq 100); do [[ -s $WORK/display ]] && break; sleep 0.05; done
[[ -s $WORK/display ]] || { echo "run-bench: Xvfb did not start" >&2; exit 1; }

export DISPLAY=":$(head -n1 "$WORK/display")"
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache"
export XDG_DATA_HOME="$WORK/data" XDG_RUNTIME_DIR="$WORK/runtime"
# Every program is kept off the session bus and the accessibility bus alike.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-bus" NO_AT_BRIDGE=1
export GSETTINGS_BACKEND=memory
unset SESSION_MANAGER

log() { printf '%s\n' "$*" >&2; }
median() { sort -n | awk '{v[NR]=$1} END {if (NR==0) {print "n/a"} else if (NR%2) {print v[(NR+1)/2]} else {printf "%.1f\n", (v[NR/2]+v[NR/2+1])/2}}'; }
field() { sed -n "s/^$1=//p" "$2" | head -n1; }

# Programs side by side: name and command line; the "2x" ones on a screen of
# twice the density.
NAMES=(tessary bare tessary2x bare2x)
declare -A CMD=(
  [tessary]="$WORK/app/tessary"
  [bare]="$BIN/bench_bare_window"
  [tessary2x]="env QT_SCALE_FACTOR=2 $WORK/app/tessary"
  [bare2x]="env QT_SCALE_FACTOR=2 $BIN/bench_bare_window"
)
if [[ -n $SOL ]]; then
  NAMES+=(peer)
  CMD[peer]="$SOL --variation=thirteen"
fi

# --- 1. start-up ---------------------------------------------------------------
log "Start-up: $RUNS runs of each program under Xvfb on $DISPLAY ..."
start_once() { # name -> ms, or nothing when the program did not paint
  # shellcheck disable=SC2086
  { "$BIN/bench_first_paint" --kill -- ${CMD[$1]} 2>>"$WORK/$1.err" |
    sed -n 's/.*first_paint_ms=\([0-9.]*\).*/\1/p'; } || true
}
for name in "${NAMES[@]}"; do start_once "$name" >/dev/null; done  # warm the caches
for _ in $(seq "$RUNS"); do
  for name in "${NAMES[@]}"; do start_once "$name" >>"$WORK/$name.start"; done
done
declare -A START
for name in "${NAMES[@]}"; do
  START[$name]=$(median <"$WORK/$name.start")
done

# --- 3./4. memory after start and idle CPU -----------------------------------
# The programs of one density at once (two copies of the game would not run
# side by side: the second one ends at once); idle CPU on the standard screen.
declare -A PID HWM CPU0 WAKE0 CPU WAKE
cpu_ticks() { awk '{sub(/.*\) /, ""); print $12 + $13}' "/proc/$1/stat"; }
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^(non)?voluntary_ctxt_switches/ {n += $2} END {print n + 0}'; }
TICK=$(getconf CLK_TCK)
measure_round() { # idle-seconds names...
  local idle=$1 name pid
  shift
  PID=()
  for name in "$@"; do
    # shellcheck disable=SC2086
    # To a file, not a pipe: the program left running holds the probe's output.
    "$BIN/bench_first_paint" -- ${CMD[$name]} >"$WORK/$name.launch" 2>>"$WORK/$name.err" || true
    pid=$(sed -n 's/^pid=\([0-9]*\).*/\1/p' "$WORK/$name.launch")
    [[ -n $pid ]] && { PID[$name]=$pid; CHILDREN+=("$pid"); }
  done
  run sleep 2
  for name in "${!PID[@]}"; do
    pid=${PID[$name]}
    HWM[$name]=$(awk '/^VmHWM:/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")
    CPU0[$name]=$(cpu_ticks "$pid")
    WAKE0[$name]=$(wakeups "$pid")
  done
  if (( idle > 0 )); then
    run sleep "$idle"
    for name in "${!PID[@]}"; do
      pid=${PID[$name]}
      CPU[$name]=$(( ($(cpu_ticks "$pid") - ${CPU0[$name]}) * 1000 / TICK ))
      WAKE[$name]=$(( $(wakeups "$pid") - ${WAKE0[$name]} ))
    done
  fi
  for name in "${!PID[@]}"; do kill -TERM "${PID[$name]}" 2>/dev/null || true; done
  for name in "${!PID[@]}"; do
    pid=${PID[$name]}
    for _ in $(seq 30); do alive "$pid" || break; sleep 0.1; done
    alive "$pid" || forget "$pid"
  done
}
log "Memory and ${IDLE_S} s of idle CPU ..."
ROUND1=()
for name in "${NAMES[@]}"; do [[ $name == *2x ]] || ROUND1+=("$name"); done
measure_round "$IDLE_S" "${ROUND1[@]}"
log "Memory at 2x ..."
measure_round 0 tessary2x bare2x

# --- 2. paint, press and animation, offscreen ---------------------------------
log "Table window offscreen: paints, presses, animated moves, 2 x $WINDOW_GAMES games ..."
QT_QPA_PLATFORM=offscreen run "$BIN/bench_table" --games "$WINDOW_GAMES" >"$WORK/table.out" 2>"$WORK/table.err"

# --- 3b. memory over games, headless ------------------------------------------
run "$BIN/bench_memory" >"$WORK/memory.out"

# --- 3c. the stores against oversized files ------------------------------------
log "Stores: a score file with a 50 MB line, a 50 MB settings file ..."
run "$BIN/bench_stores" >"$WORK/stores.out"

# --- 3d. the help viewer against help files made to be slow ---------------------
log "Help viewer: files at the size limit and files made to be slow, read and shown ..."
QT_QPA_PLATFORM=offscreen run "$BIN/bench_help" >"$WORK/help.out" 2>"$WORK/help.err"

# --- 4b. card pictures for a denser screen: drawn at start or decoded ------------
log "Card pictures at 2x: unpacked, decoded from PNG or drawn ..."
QT_QPA_PLATFORM=offscreen run "$BIN/bench_art" \
  --benchmark_filter='BM_(Draw|DecodeShipped|UnpackBuiltIn)(FirstTable|All)/200$' \
  --benchmark_format=json >"$WORK/art.json" 2>"$WORK/art.err"
art_cpu() { # benchmark name -> CPU milliseconds
  awk -v want="\"$1\"," '$1 == "\"name\":" && $2 == want {found = 1}
    found && $1 == "\"cpu_time\":" {gsub(/,/, "", $2); printf "%.1f", $2; exit}' "$WORK/art.json"
}
SERIF_MS=$(sed -n 's/^serif_font_load_ms=//p' "$WORK/art.err" | head -n1)
ART_PNG_KIB=$(awk '/"png_kib"/ {gsub(/,/, "", $2); printf "%.0f", $2; exit}' "$WORK/art.json")
ART_RAW_KIB=$(awk '/"packed_kib"/ {gsub(/,/, "", $2); printf "%.0f", $2; exit}' "$WORK/art.json")

# --- 5. engine ----------------------------------------------------------------
LOAD_BEFORE=$(cut -d' ' -f1-3 /proc/loadavg)
log "Engine: complete random games for ${ENGINE_S} s (load $LOAD_BEFORE) ..."
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$(( $(nproc) - 1 ))")
run "${pin[@]}" "$BIN/bench_engine" --benchmark_filter=BM_CompleteRandomGames \
  --benchmark_min_time="$ENGINE_S" --benchmark_format=json >"$WORK/engine.json" 2>/dev/null
GAMES_S=$(awk -F': ' '/"games\/s"/ {gsub(/,/, "", $2); printf "%.0f", $2; exit}' "$WORK/engine.json")
LOAD_AFTER=$(cut -d' ' -f1-3 /proc/loadavg)

# --- 5b. deals of tessary --clearable ---------------------------------------------
log "Clearable deals: $CLEARABLE_DEALS new games of tessary --clearable ..."
run "$BIN/bench_clearable_deals" "$CLEARABLE_DEALS" >"$WORK/clearable.out"

# --- 6. solver ----------------------------------------------------------------
log "Solver: the deals of seeds 1..$SOLVER_DEALS, $SOLVER_JOBS at once (this takes a while) ..."
run "$BIN/bench_solver" "$SOLVER_DEALS" "$SOLVER_JOBS" >"$WORK/solver.out"

# --- the table -------------------------------------------------------------
T="$WORK/table.out"
M="$WORK/memory.out"
verdict() { # value op limit -> met / NOT met
  awk -v v="$1" -v l="$3" -v op="$2" 'BEGIN {
    if (v == "" || v == "n/a") { print "n/a"; exit }
    ok = (op == "<=") ? (v + 0 <= l + 0) : (op == "<") ? (v + 0 < l + 0) : (v + 0 >= l + 0)
    print ok ? "met" : "NOT met" }'
}
start_ratio() { # program bare -> ratio of their start-up medians
  if [[ ${START[$1]} != n/a && ${START[$2]} != n/a ]]; then
    awk -v a="${START[$1]}" -v b="${START[$2]}" 'BEGIN {printf "%.2f", a / b}'
  else
    echo n/a
  fi
}
ratio=$(start_ratio tessary bare)
ratio2x=$(start_ratio tessary2x bare2x)
frame=$(awk -v hz="$(field screen_refresh_hz "$T")" 'BEGIN {printf "%.1f", 1000 / hz}')
frame_slack=$(awk -v f="$frame" 'BEGIN {printf "%.1f", f + 1}')
peer_col() { [[ -n $SOL ]] && printf '%s' "$1"; }

row() { # measure tessary bare peer target verdict
  if [[ -n $SOL ]]; then
    printf '%-54s %-22s %-10s %-10s %-10s %s\n' "$@"
  else
    printf '%-54s %-22s %-10s %-10s %s\n' "$1" "$2" "$3" "$5" "$6"
  fi
}
rule() { printf '%s\n' "--------------------------------------------------------------------------------------------------------------"; }

echo
echo "Tessary benchmarks, $(date '+%Y-%m-%d %H:%M'), $(nproc) cores, load $LOAD_BEFORE (engine run ended at $LOAD_AFTER)"
echo "CPU: $(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo)"
rule
row "Measure" "Tessary" "Bare Qt 6" "Thirteen" "Target" "Verdict"
rule
row "Start-up to painted window, median of $RUNS (ms)" "${START[tessary]}" "${START[bare]}" "$(peer_col "${START[peer]:-n/a}")" "" ""
row "  ratio to the bare window" "$ratio" "1" "$(peer_col "$(awk -v a="${START[peer]:-0}" -v b="${START[bare]}" 'BEGIN {if (a > 0) printf "%.2f", a / b; else print "n/a"}')")" "<= 1.3" "$(verdict "$ratio" "<=" 1.3)"
row "Peak memory after start, VmHWM (MiB)" "${HWM[tessary]:-n/a}" "${HWM[bare]:-n/a}" "$(peer_col "${HWM[peer]:-n/a}")" "" ""
row "Start-up at 2x density, median of $RUNS (ms)" "${START[tessary2x]}" "${START[bare2x]}" "$(peer_col "")" "" ""
row "  ratio to the bare window at 2x" "$ratio2x" "1" "$(peer_col "")" "<= 1.3" "$(verdict "$ratio2x" "<=" 1.3)"
row "Peak memory after start at 2x, VmHWM (MiB)" "${HWM[tessary2x]:-n/a}" "${HWM[bare2x]:-n/a}" "$(peer_col "")" "" ""
row "Idle CPU over ${IDLE_S} s (ms)" "${CPU[tessary]:-n/a}" "${CPU[bare]:-n/a}" "$(peer_col "${CPU[peer]:-n/a}")" "0" "$(verdict "${CPU[tessary]:-}" "<=" 0)"
row "  wake-ups (context switches) over ${IDLE_S} s" "${WAKE[tessary]:-n/a}" "${WAKE[bare]:-n/a}" "$(peer_col "${WAKE[peer]:-n/a}")" "0" "$(verdict "${WAKE[tessary]:-}" "<=" 0)"
rule
row "Full table paint, median / p99 / max (ms)" "$(field full_paint_median_ms "$T") / $(field full_paint_p99_ms "$T") / $(field full_paint_max_ms "$T")" "" "" "< 2" "$(verdict "$(field full_paint_p99_ms "$T")" "<" 2)"
row "  thread CPU of the slowest paint (ms)" "$(field full_paint_cpu_max_ms "$T")" "" "" "< 2" "$(verdict "$(field full_paint_cpu_max_ms "$T")" "<" 2)"
row "Press to repaint showing the pick (ms)" "$(field press_latency_median_ms "$T") / $(field press_latency_p99_ms "$T") / $(field press_latency_max_ms "$T")" "" "" "< 2" "$(verdict "$(field press_latency_max_ms "$T")" "<" 2)"
row "  pick shown wrongly, of $(field press_samples "$T") presses" "$(field press_wrong_outcomes "$T")" "" "" "0" "$(verdict "$(field press_wrong_outcomes "$T")" "<=" 0)"
for kind in removal turn; do
  label="Removal, animated"
  [[ $kind == turn ]] && label="Hand turn, animated"
  row "$label: moves / frames per move (median)" "$(field ${kind}_moves "$T") / $(field ${kind}_frames_median "$T")" "" "" "" ""
  row "  paint per step, median / p99 / max (ms)" "$(field ${kind}_paint_median_ms "$T") / $(field ${kind}_paint_p99_ms "$T") / $(field ${kind}_paint_max_ms "$T")" "" "" "< 2" "$(verdict "$(field ${kind}_paint_p99_ms "$T")" "<" 2)"
  row "  thread CPU of the slowest step paint (ms)" "$(field ${kind}_paint_cpu_max_ms "$T")" "" "" "< 2" "$(verdict "$(field ${kind}_paint_cpu_max_ms "$T")" "<" 2)"
  row "  step length, median / p99 / max (ms)" "$(field ${kind}_step_median_ms "$T") / $(field ${kind}_step_p99_ms "$T") / $(field ${kind}_step_max_ms "$T")" "" "" "p99 <= $frame_slack" "$(verdict "$(field ${kind}_step_p99_ms "$T")" "<=" "$frame_slack")"
done
rule
row "Window, $(field window_games "$T") games: VmHWM before / after (MiB)" "$(awk -v a="$(field window_hwm_before_kib "$T")" -v b="$(field window_hwm_after_kib "$T")" 'BEGIN {printf "%.1f / %.1f", a / 1024, b / 1024}')" "" "" "" ""
row "  next $(field window_games "$T") games: RSS / heap growth (KiB)" "$(field window_rss_growth_second_kib "$T") / $(field window_heap_growth_second_kib "$T")" "" "" "0" "$(verdict "$(field window_rss_growth_second_kib "$T")" "<=" 0)"
row "Engine, 100 games: VmHWM before / after (MiB)" "$(awk -v a="$(field engine_hwm_before_kib "$M")" -v b="$(field engine_hwm_after_kib "$M")" 'BEGIN {printf "%.1f / %.1f", a / 1024, b / 1024}')" "" "" "" ""
row "  next 100 games: RSS / heap growth (KiB)" "$(field engine_rss_growth_second_kib "$M") / $(field engine_heap_growth_second_kib "$M")" "" "" "0" "$(verdict "$(field engine_rss_growth_second_kib "$M")" "<=" 0)"
row "Engine: complete random games per second" "${GAMES_S:-n/a}" "" "" ">= 20000" "$(verdict "${GAMES_S:-}" ">=" 20000)"
rule
S="$WORK/stores.out"
row "Score file, one 50 MB line: load ms / peak KiB up" "$(field score_load_50mb_line_ms "$S") / $(field score_load_50mb_line_peak_growth_kib "$S")" "" "" "< 4096 KiB" "$(verdict "$(field score_load_50mb_line_peak_growth_kib "$S")" "<" 4096)"
row "  first save (copy to .bak): ms / peak KiB up" "$(field score_save_with_bak_ms "$S") / $(field score_save_with_bak_peak_growth_kib "$S")" "" "" "< 4096 KiB" "$(verdict "$(field score_save_with_bak_peak_growth_kib "$S")" "<" 4096)"
row "Settings file of 50 MB refused: ms / peak KiB up" "$(field settings_refuse_50mb_ms "$S") / $(field settings_refuse_50mb_peak_growth_kib "$S")" "" "" "< 1024 KiB" "$(verdict "$(field settings_refuse_50mb_peak_growth_kib "$S")" "<" 1024)"
row "Settings load / save, ordinary file (ms)" "$(field settings_load_ms "$S") / $(field settings_save_ms "$S")" "" "" "" ""
rule
S="$WORK/help.out"
for case in paragraphs_2mb topics_2mb table_rows_2mb headings_never_ended nested_tables sections_never_ended; do
  row "Help file $case: read / shown (ms)" "$(field "help_${case}_load_ms" "$S") / $(field "help_${case}_show_ms" "$S")" "" "" "" ""
done
row "  help viewer's peak memory, all files (MiB)" "$(awk -v k="$(field help_peak_kib "$S")" 'BEGIN {printf "%.1f", k / 1024}')" "" "" "" ""
rule
row "Pictures at 2x, first table: raw/PNG/drawn (ms CPU)" "$(art_cpu BM_UnpackBuiltInFirstTable/200) / $(art_cpu BM_DecodeShippedFirstTable/200) / $(art_cpu BM_DrawFirstTable/200)" "" "" "" ""
row "  all 53 cards: raw/PNG/drawn (ms CPU)" "$(art_cpu BM_UnpackBuiltInAll/200) / $(art_cpu BM_DecodeShippedAll/200) / $(art_cpu BM_DrawAll/200)" "" "" "" ""
row "  size at 2x: raw packed / PNG (KiB)" "${ART_RAW_KIB:-n/a} / ${ART_PNG_KIB:-n/a}" "" "" "" ""
row "  serif face for drawing, loaded once (ms)" "${SERIF_MS:-n/a}" "" "" "" ""
rule
C="$WORK/clearable.out"
row "--clearable, $(field clearable_deals "$C") deals: wait median / p99 / max (ms)" "$(field clearable_wall_median_ms "$C") / $(field clearable_wall_p99_ms "$C") / $(field clearable_wall_max_ms "$C")" "" "" "max < 100" "$(verdict "$(field clearable_wall_max_ms "$C")" "<" 100)"
row "  thread CPU, median / p99 / max (ms)" "$(field clearable_cpu_median_ms "$C") / $(field clearable_cpu_p99_ms "$C") / $(field clearable_cpu_max_ms "$C")" "" "" "" ""
row "  decks tried per deal, mean / max; slowest seed" "$(field clearable_tries_mean "$C") / $(field clearable_tries_max "$C"); $(field clearable_slowest_seed "$C")" "" "" "" ""
rule
S="$WORK/solver.out"
pct() { awk -v v="$1" 'BEGIN {printf "%.2f %%", v}'; }
row "Solver, fresh deal: median solve time (ms)" "$(field solver_time_median_ms "$S")" "" "" "< 10" "$(verdict "$(field solver_time_median_ms "$S")" "<" 10)"
row "  99th percentile / maximum (ms)" "$(field solver_time_p99_ms "$S") / $(field solver_time_max_ms "$S")" "" "" "< 1000 / 60000" "$(verdict "$(field solver_time_p99_ms "$S")" "<" 1000) / $(verdict "$(field solver_time_max_ms "$S")" "<" 60000)"
row "  peak memory, VmHWM (MiB)" "$(field solver_peak_memory_mib "$S")" "" "" "< 2048" "$(verdict "$(field solver_peak_memory_mib "$S")" "<" 2048)"
row "  slowest deal (seed)" "$(field solver_slowest_seed "$S")" "" "" "" ""
row "  positions searched, median / maximum" "$(field solver_positions_median "$S") / $(field solver_positions_max "$S")" "" "" "" ""
row "Deals 1..$(field solver_deals "$S"): can be cleared" "$(pct "$(field solver_clearable_pct "$S")")" "" "" "" ""
row "  95 % interval" "$(field solver_clearable_low_pct "$S") .. $(field solver_clearable_high_pct "$S") %" "" "" "" ""
row "  can be played perfect" "$(pct "$(field solver_perfect_pct "$S")")" "" "" "" ""
row "  95 % interval" "$(field solver_perfect_low_pct "$S") .. $(field solver_perfect_high_pct "$S") %" "" "" "" ""
row "  median best score (all / cleared deals)" "$(field solver_best_median "$S") / $(field solver_best_cleared_median "$S")" "" "" "" ""
row "  best score proven (no line scores more)" "$(field solver_best_proven "$S") of $(field solver_deals "$S")" "" "" "" ""
rule
echo "Start-up: from just before the program is started to the first time the X server shows its"
echo "window green (read by bench_first_paint); no window manager; at 2x both run with QT_SCALE_FACTOR=2."
echo "Paint and press times are wall times on Qt's offscreen platform; 'thread CPU' leaves out time"
echo "the machine gave to others. Pictures at 2x: what the game does (unpack the raw pixels drawn"
echo "beforehand, one compressed file per card, as each is first shown) against decoding the same"
echo "pictures from PNG and drawing them with the artwork code (for ratios without pictures)."
echo "A step is the time from one paint of a move to the next; one display frame is $frame ms here."
echo "Steps are paced by a timer (the window system offers no frame sync here), so a step may run"
echo "up to 1 ms past the frame; the steps' beat keeps the frame on average."
echo "Paint verdicts go by the 99th percentile and by thread CPU: single preempted paints show in max."
echo "--clearable: each new game shuffled from a seed of its own (1..$(field clearable_deals "$C")) and dealt on the headless"
echo "table, the decks the solver does not prove clearable within $(field clearable_budget_positions "$C") positions set aside."
echo "Solver: each deal solved with every card known (clearable, perfect, best score and its line),"
echo "$(field solver_jobs "$S") deals at once, $(field solver_wall_s "$S") s in all; the best score is searched for up to"
echo "$(field solver_best_positions "$S") positions a deal, beyond which the best line found stands."
