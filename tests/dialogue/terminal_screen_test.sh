#!/usr/bin/env bash
# The program in a UTF-8 terminal under tmux, twice: behind luit, which
# translates the Shift-JIS asked for with --encoding=shift_jis, and by itself,
# when it writes UTF-8 for the terminal's locale.  Each time the captured
# screen must show the menu's Japanese exactly, then a converted line.  By
# itself the program pads its UTF-8 for the Greek letters, which the terminal
# shows one column wide: the menu's columns and the header of the summary
# orbit table line up as in Shift-JIS (luit passes Shift-JIS through as it
# is, and there they do not).
# Skipped where tmux or luit is not installed (.ci/install installs both).
set -euo pipefail
program=$1
command -v tmux >/dev/null && command -v luit >/dev/null || { echo "tmux or luit missing"; exit 77; }
export LANG=C.UTF-8 LC_ALL=C.UTF-8
sock=eqconv-screen-$$
tmux_() { tmux -L "$sock" "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true' EXIT

capture() { tmux_ capture-pane -p -t "$target" | sed -e 's/[[:space:]]*$//'; }
# Waits until the screen shows a line equal to $1.
wait_line() {
  for _ in $(seq 100); do
    if capture | grep -qxF -- "$1"; then return 0; fi
    sleep 0.1
  done
  echo "not on the screen: $1"; capture; return 1
}

# Display columns of a captured line (wc -L counts a wide character as two,
# as the terminal shows it).
columns() { printf '%s\n' "$1" | wc -L; }
# The screen line that begins with $1.
line_starting() { capture | grep -m1 -F -- "$1" || true; }

# One session: the menu ($1 to $3), mode 2 with one line of elements ($4:
# its prompt), the end.
# Each session has a name of its own and stays until the server is killed at
# the end: a server left without sessions exits, and a session started as it
# does so fails.
session() {
  target=$6
  tmux_ -u new-session -d -s "$target" -x 100 -y 30 "$5; echo exit=\$?; sleep 30"
  wait_line "$1"
  wait_line "$2"
  wait_line "$3"
  tmux_ send-keys -t "$target" 2 Enter
  wait_line "$4"
  tmux_ send-keys -t "$target" '100 200 30' Enter
  wait_line "$4100 200 30"
  wait_line '  99.994 200.703  29.994'
  tmux_ send-keys -t "$target" Enter
  wait_line 'exit=0'
}

session '1950-->2000変換   1:α,δ  2:ω,Ω,ｉ  3:要約軌道ﾌｧｲﾙ   4:WQF data file' \
        '2000-->1950変換  11:α,δ                              14:WQF data file' \
        '任意-->任意変換  21:α,δ  ?:説明                      2013.02.02 ZOKAT' \
        ' ω,Ω,ｉ :' "luit -encoding SJIS '$program' --encoding=shift_jis" luit
echo "behind luit: screen as expected"
session '1950-->2000変換   1:α,δ    2:ω,Ω,ｉ    3:要約軌道ﾌｧｲﾙ   4:WQF data file' \
        '2000-->1950変換  11:α,δ                                14:WQF data file' \
        '任意-->任意変換  21:α,δ    ?:説明                      2013.02.02 ZOKAT' \
        ' ω,Ω,ｉ   :' "'$program'" utf8
echo "by itself in UTF-8: screen as expected"

# By itself: the columns as the terminal shows them, those of Shift-JIS.
# "WQF data file" stands in column 59 of the first two menu lines; in the
# header of the summary orbit table omega, Omega and i stand in columns 64,
# 70 and 77.
target=columns
tmux_ -u new-session -d -s "$target" -x 100 -y 40 "'$program'; sleep 30"
wait_line '任意-->任意変換  21:α,δ    ?:説明                      2013.02.02 ZOKAT'
for start in 1950-- 2000--; do
  line=$(line_starting "$start")
  at=$(columns "${line%%WQF data file*}")
  [ "$at" = 58 ] || { echo "menu line '$line': WQF data file after column $at, not 58"; exit 1; }
done
tmux_ send-keys -t "$target" '?' Enter
wait_line ' Enterで続き :'
tmux_ send-keys -t "$target" Enter
wait_line '                ｶﾗﾑ-->   27    33                              65    71    77'
header=$(line_starting '  ID     DATE')
for at in "ω 63" "Ω 69" "i 76"; do
  letter=${at% *}
  before=$(columns "${header%"$letter"*}")
  [ "$before" = "${at#* }" ] || { echo "header '$header': $letter after column $before, not ${at#* }"; exit 1; }
done
echo "by itself in UTF-8: columns as in Shift-JIS"
