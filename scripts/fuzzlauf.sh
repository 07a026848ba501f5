#!/bin/sh
# Runs every fuzz target for a given time with the seeds the tests have, a few at a time, and
# prints per target the executions and the findings (crash, leak, timeout and OOM inputs).
# Usage: fuzzlauf.sh BUILD FUZZBUILD SECONDS PARALLEL
set -u
build="$1"; fuzz="$2"; sekunden="$3"; parallel="$4"
quelle="$(cd "$(dirname "$0")/.." && pwd)"
daten="$quelle/tests/daten"
lauf="$fuzz/fuzzlauf"
rm -rf "$lauf"; mkdir -p "$lauf/samen" "$lauf/befunde" "$lauf/protokolle"

# Seeds the tests write themselves (DVG and KVG fixtures).
if [ -x "$build/test_exchange" ]; then
  KORVIDA_FUZZSAMEN="$lauf/samen/test" QT_QPA_PLATFORM=offscreen \
    "$build/test_exchange" --gtest_filter='*Fuzzsamen*' >/dev/null 2>&1 || true
fi

# A seed behind a format byte (0 DXF, 1 HP-GL, 2 SVG, 3 CGM) for the targets that take one.
mit_byte() { ziel="$1"; byte="$2"; shift 2
  for f in "$@"; do [ -f "$f" ] || continue
    { printf "\\$(printf %03o "$byte")"; cat "$f"; } > "$ziel/$byte-$(basename "$f")"; done; }

printf 'IN;SP1;PU0,0;PD1000,0,1000,1000,0,1000,0,0;PU200,200;LBKorvida\003;CI300;PM0;PU0,0;PD500,0,500,500;PM2;FP;\n' \
  > "$lauf/samen/plot.plt"
printf '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="80"><rect x="5" y="5" width="40" height="30" fill="red"/><path d="M10 60 L90 60 Q50 10 10 60z" stroke="blue" fill="none"/><text x="10" y="75">Korvida</text></svg>\n' \
  > "$lauf/samen/bild.svg"

samen_fuer() { name="$1"; ziel="$2"; mkdir -p "$ziel"
  case "$name" in
    dxf|dxfteile) cp "$daten"/dxf/*.dxf "$ziel"/ 2>/dev/null ;;
    cadbruecke|cadbild)
      mit_byte "$ziel" 0 "$daten"/dxf/*.dxf
      mit_byte "$ziel" 1 "$lauf/samen/plot.plt"
      mit_byte "$ziel" 2 "$lauf/samen/bild.svg" ;;
    hpgl) cp "$lauf/samen/plot.plt" "$ziel"/ ;;
    svg) cp "$lauf/samen/bild.svg" "$ziel"/ ;;
    zeichnungsdatei) cp "$daten"/*.kdz "$daten"/*.pla "$ziel"/ 2>/dev/null ;;
    dwgzeilen) cp "$daten"/dwgzeilen/*.jsonl "$ziel"/ 2>/dev/null ;;
    dvg|kvg) cp "$lauf/samen/test/$name"/* "$ziel"/ 2>/dev/null ;;
    inidatei|schraffurini|linienmuster|symbolinfo) cp "$daten"/einstellungen.ini "$ziel"/ 2>/dev/null ;;
  esac
  return 0; }

ein_ziel() { exe="$1"; name="$(basename "$exe" | sed 's/^fuzz_//; s/_fuzz$//')"
  korpus="$lauf/korpus/$name"; samen_fuer "$name" "$korpus"
  mkdir -p "$lauf/befunde/$name"
  # Leaks are looked for after every input; the check at exit would only find the font caches
  # of the application the targets keep alive to the end on purpose.
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
    LSAN_OPTIONS="suppressions=$quelle/tests/fuzz/lsan.supp:leak_check_at_exit=0" \
    "$exe" "$korpus" \
    -max_total_time="$sekunden" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$lauf/befunde/$name/" > "$lauf/protokolle/$name.txt" 2>&1
  echo "$?" > "$lauf/protokolle/$name.rc"; }

ls "$fuzz"/fuzz_* >/dev/null 2>&1 || { echo "no fuzz targets in $fuzz"; exit 1; }
laufend=0
for exe in "$fuzz"/fuzz_*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  ein_ziel "$exe" &
  laufend=$((laufend + 1))
  if [ "$laufend" -ge "$parallel" ]; then wait; laufend=0; fi
done
wait

echo "target                 executions  corpus  findings  exit"
befunde=0
for p in "$lauf"/protokolle/*.txt; do
  name="$(basename "$p" .txt)"
  ausf="$(sed -n 's/^stat::number_of_executed_units: *//p' "$p" | tail -1)"
  korpus="$(ls "$lauf/korpus/$name" 2>/dev/null | wc -l)"
  n="$(ls "$lauf/befunde/$name" 2>/dev/null | wc -l)"
  befunde=$((befunde + n))
  printf '%-22s %10s  %6s  %8s  %4s\n' "$name" "${ausf:-?}" "$korpus" "$n" "$(cat "$lauf/protokolle/$name.rc")"
done
echo "findings: $befunde (inputs in $lauf/befunde, logs in $lauf/protokolle)"
[ "$befunde" -eq 0 ]
