#!/usr/bin/env bash
# The make command on the worst lists it may be given, whatever their words:
#   bench/make_limits.sh [BUILD_DIR] (default build)
# Each list is made here (words of random letters, the same each run): 500 words, the
# most a list may have, of 2, 3, 12 and 100 letters (the shortest and the longest
# answers); 4 MiB of faulty lines (two million), the largest file read; 4 MiB of
# comments around 500 words, in Windows-1251; and 4 MiB of good lines, far past the
# 500 words. `krossvord --make` runs on one processor core, with no display; the median
# of RUNS runs (default 5) of its time, start to exit, and of its peak resident memory
# are printed, with its exit status. CORE names the core (default 0).
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${RUNS:-5}
program=$build/bin/krossvord
[ -x "$program" ] || { echo "make_limits: build krossvord first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# words COUNT LENGTH: distinct answers of LENGTH random Russian letters, each with a clue.
words() {
    awk -v n="$1" -v len="$2" 'BEGIN {
        srand(1); split("А Б В Г Д Е Ж З И К Л М Н О П Р С Т У Ф Х Ц Ч Ш Щ Ы Ь Э Ю Я", a, " ")
        while (made < n) {
            w = ""; for (i = 0; i < len; i++) w = w a[int(rand() * 30) + 1]
            if (!(w in seen)) { seen[w] = 1; made++; print w " — слово номер " made }
        }
    }'
}
# yes and head end each other's pipes: their statuses are no faults here.
set +o pipefail
words 500 2 >"$work/two.txt"
words 500 3 >"$work/three.txt"
words 500 12 >"$work/twelve.txt"
words 500 100 >"$work/hundred.txt"
# "1" alone: a line with no clue, the shortest fault.
head -c $((4 * 1024 * 1024)) /dev/zero | tr '\0' '\n' | sed 's/^$/1/' | head -c $((4 * 1024 * 1024)) >"$work/faults.txt"
{
    words 500 8
    yes '# комментарий учителя к списку слов по информатике' | head -n 90000
} | iconv -f UTF-8 -t WINDOWS-1251 | head -c $((4 * 1024 * 1024)) >"$work/cp1251.txt"
yes 'ПРОЦЕССОР — Выполняет команды программы' | head -c $((4 * 1024 * 1024)) >"$work/many.txt"
set -o pipefail

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '| list | bytes | exit status | time, median of %d | peak memory, median |\n|---|---|---|---|---|\n' "$runs"
for list in two three twelve hundred faults cp1251 many; do
    : >"$work/times"
    : >"$work/memory"
    for _ in $(seq "$runs"); do
        set +e
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/time -f '%e %M' -o "$work/time" \
            taskset -c "${CORE:-0}" "$program" --make "$work/$list.txt" -o "$work/out.ipuz" >/dev/null 2>"$work/err"
        status=$?
        set -e
        # GNU time puts a line of its own before the figures when the status is not 0.
        read -r seconds kib < <(tail -n 1 "$work/time")
        echo "$seconds" >>"$work/times"
        echo "$kib" >>"$work/memory"
    done
    printf '| %s | %d | %d | %.2f s | %.1f MB |\n' "$list" "$(stat -c %s "$work/$list.txt")" "$status" \
        "$(median <"$work/times")" "$(median <"$work/memory" | awk '{ print $1 / 1024 }')"
done
