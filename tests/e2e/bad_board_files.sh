#!/usr/bin/env bash
# The program started with a bad board file beside it: a message box names the fault,
# the same message goes to standard error, closing the box ends the program with
# status 1, and the main window never appears. Good files start it normally.
source "$(dirname "$0")/lib.sh"
start_x

zeros=$(for row in $(seq 18); do printf '0%.0s,' $(seq 19); echo 0; done)

# bad_case NAME EXPECTED_TEXT: the tree $WORK/NAME, its board file already laid, must fail.
bad_case() {
    local name=$1 expected=$2 tree=$WORK/$1 box status
    "$tree/bin/krossvord" >"$tree/out" 2>"$tree/err" &
    local pid=$!
    started_pids+=($pid)
    if ! wait_for "xdotool search --onlyvisible --name '^${CAPTION}\$'" 20; then
        fail "$name: no message box"
        kill $pid; return
    fi
    box=$(xdotool search --onlyvisible --name "^${CAPTION}\$")
    check "$name: one window, the message box, not the main window" \
        [ "$(wc -w <<<"$box")" -eq 1 -a "$(window_size "$box")" != "793x553" ]
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key --clearmodifiers Return
    status=0
    timeout 10 tail --pid=$pid -f /dev/null || true
    wait $pid || status=$?
    check "$name: exits with status 1 once the box is closed" [ "$status" -eq 1 ]
    check "$name: the message on standard error says \"$expected\"" grep -qF -- "$expected" "$tree/err"
    check "$name: the message names the file" grep -qF -- "$tree/share/krossvord/Kprikl.dat" "$tree/err"
    check "$name: no sanitizer report" bash -c "! grep -qE 'Sanitizer|runtime error:' '$tree/err'"
}

good_case() {
    local name=$1 tree=$WORK/$1
    start_app "$tree" || { fail "$name: no window"; return; }
    check "$name: starts with the main window" [ "$(window_size "$WID")" = "793x553" ]
    screenshot "$tree/shot.png"
    check "$name: the board is drawn" [ "$("$SHOTPROBE" "$tree/shot.png" pixel 25 25)" = "255 255 0" ]
    stop_app
}

tree=$(copy_tree missing); rm "$tree/share/krossvord/Kprikl.dat"
bad_case missing "файл не найден"

tree=$(copy_tree short); printf '0,1,2\n3,4\n' >"$tree/share/krossvord/Kprikl.dat"
bad_case short "после 5 чисел: нет числа для клетки (строка 1, столбец 6)"

tree=$(copy_tree word); sed '2s/^0/ноль/' <<<"$zeros" >"$tree/share/krossvord/Kprikl.dat"
bad_case word "клетка (строка 2, столбец 1) — вместо целого числа найдено «ноль»"

tree=$(copy_tree range); sed '18s/0$/40000/' <<<"$zeros" >"$tree/share/krossvord/Kprikl.dat"
bad_case range "клетка (строка 18, столбец 20) — число 40000 вне допустимых пределов"

tree=$(copy_tree folder); rm "$tree/share/krossvord/Kprikl.dat"; mkdir "$tree/share/krossvord/Kprikl.dat"
bad_case folder "это папка, а не файл"

tree=$(copy_tree zeros); printf '%s\n' "$zeros" >"$tree/share/krossvord/Kprikl.dat"
good_case zeros

tree=$(copy_tree trailing); printf '%s\nи дальше что угодно, 1,,x\n' "$zeros" >"$tree/share/krossvord/Kprikl.dat"
good_case trailing
finish
