#!/usr/bin/env bash
# The program in a UTF-8 terminal under tmux, twice: behind luit, which
# translates the Shift-JIS asked for with --encoding=shift_jis, and by itself,
# when it writes UTF-8 for the terminal's locale.  Each time the captured
# screen must show the menu's Japanese exactly, then a converted line.
# Skipped where tmux or luit is not installed (.ci/install installs both).
set -euo pipefail
program=$1
command -v tmux >/dev/null && command -v luit >/dev/null || { echo "tmux or luit missing"; exit 77; }
export LANG=C.UTF-8 LC_ALL=C.UTF-8
sock=eqconv-screen-$$
tmux_() { tmux -L "$sock" "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true' EXIT

capture() { tmux_ capture-pane -p -t s | sed -e 's/[[:space:]]*$//'; }
# Waits until the screen shows a line equal to $1.
wait_line() {
  for _ in $(seq 100); do
    if capture | grep -qxF -- "$1"; then return 0; fi
    sleep 0.1
  done
  echo "not on the screen: $1"; capture; return 1
}

# One session: the menu, mode 2 with one line of elements, the end.
session() {
  tmux_ -u new-session -d -s s -x 100 -y 30 "$1; echo exit=\$?; sleep 30"
  wait_line '1950-->2000変換   1:α,δ  2:ω,Ω,ｉ  3:要約軌道ﾌｧｲﾙ   4:WQF data file'
  wait_line '2000-->1950変換  11:α,δ                              14:WQF data file'
  wait_line '任意-->任意変換  21:α,δ  ?:説明                      2013.02.02 ZOKAT'
  tmux_ send-keys -t s 2 Enter
  wait_line ' ω,Ω,ｉ :'
  tmux_ send-keys -t s '100 200 30' Enter
  wait_line ' ω,Ω,ｉ :100 200 30'
  wait_line '  99.994 200.703  29.994'
  tmux_ send-keys -t s Enter
  wait_line 'exit=0'
  tmux_ kill-session -t s
}

session "luit -encoding SJIS '$program' --encoding=shift_jis"
echo "behind luit: screen as expected"
session "'$program'"
echo "by itself in UTF-8: screen as expected"
