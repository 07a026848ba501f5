#!/usr/bin/env bash
# Runs a command on a screen of its own under a window manager, which frames the windows some
# time after they are mapped, as a user's desktop does: Xvfb with the given size and openbox.
# Prints the command's output and exits with its status.
#   scripts/mit_fenstermanager.sh 1280x800 build/test_mainwindow --gtest_filter=...
set -euo pipefail
groesse=$1
shift
for programm in xvfb-run openbox; do
  command -v "$programm" >/dev/null || { echo "$programm is missing (make deps installs it)" >&2; exit 1; }
done
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
# openbox runs this once it manages the screen and ends after it; the command is bounded, so
# nothing outlives the run.
{
  printf 'cd %q\n' "$PWD"
  printf 'export QT_QPA_PLATFORM=xcb\n'
  printf 'timeout 180 '
  printf '%q ' "$@"
  printf '>%q 2>&1\n' "$ordner/ausgabe"
  printf 'echo $? >%q\n' "$ordner/status"
  printf 'openbox --exit\n'
} >"$ordner/lauf.sh"
timeout 210 xvfb-run -a -s "-screen 0 ${groesse}x24" openbox --startup "bash $ordner/lauf.sh" \
  >"$ordner/fenstermanager" 2>&1 || true
if [ ! -s "$ordner/status" ]; then
  echo "Xvfb or openbox did not run the command:" >&2
  cat "$ordner/fenstermanager" >&2
  exit 1
fi
cat "$ordner/ausgabe"
exit "$(cat "$ordner/status")"
