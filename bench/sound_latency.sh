#!/usr/bin/env bash
# First audible sample after Enter: the real program under Xvfb, a sound server of its
# own (PulseAudio or PipeWire) with a null sink, Enter pressed SOUND_ENTERS times
# (default 100), 0.6 to 1.2 s apart, right and wrong answers in turn; the sink's
# monitor is recorded and every sound found in it (tests/soundcheck.cpp). The time is
# from the moment xdotool is started to press Enter to the sound's first sample
# reaching the null sink; a sound card adds its own output buffer to it.
#   bench/sound_latency.sh BUILD_DIR pulseaudio|pipewire
set -euo pipefail
source "$(dirname "$0")/../tests/e2e/lib.sh" "$1"
server=$2
enters=${SOUND_ENTERS:-100}
start_x
setxkbmap ru
start_sound_server "$server"
tree=$(copy_tree bench)
start_app "$tree" >/dev/null
click_at 628 64 # across 1
events=$WORK/events
: >"$events"
start_timed_recording "$WORK/run.wav"
RANDOM=1
for ((i = 1; i <= enters; i++)); do
    if ((i % 2)); then
        xdotool type --delay 8 "ключ"
        sleep 0.1
        enter_expecting laser.wav "$events"
    else
        xdotool type --delay 8 "ы"
        sleep 0.1
        enter_expecting mamon.wav "$events"
    fi
    sleep "0.$((5 + RANDOM % 6))"
done
sleep 1
stop_timed_recording
"$SOUNDCHECK" "$WORK/run.wav" "$events" "$tree/share/krossvord" 1000 >"$WORK/check.txt" || true
grep -E 'FAULT|not heard|none should' "$WORK/check.txt" | head -n 5 || true
printf '%-10s %s (%s)\n' "$server" "$(tail -n 1 "$WORK/check.txt")" "$(tail -n 2 "$WORK/check.txt" | head -n 1 | cut -d';' -f1)"
