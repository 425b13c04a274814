#!/usr/bin/env bash
# The program's sound layer, recorded from a sound server: each sound is heard as long
# as its file lasts, and a new sound cuts off one still playing.
source "$(dirname "$0")/lib.sh"
start_pulse
DATA=$BUILD_DIR/share/krossvord

for sound in laser mamon; do
    file=$DATA/$sound.wav
    start_recording "$WORK/$sound.wav"
    "$SOUNDPROBE" 0 "$file"
    stop_recording
    expected=$(soxi -D "$file")
    heard=$(sound_length "$WORK/$sound.wav")
    note "$sound.wav lasts $expected s, heard for $heard s"
    check "$sound.wav is heard whole" within "$heard" "$(awk -v e="$expected" 'BEGIN{print e - 0.02}')" \
        "$(awk -v e="$expected" 'BEGIN{print e + 0.05}')"
done

# mamon.wav for 0.3 s, then laser.wav: 0.3 + 0.4 s of sound, not 0.8 s with the other mixed in.
start_recording "$WORK/both.wav"
"$SOUNDPROBE" 300 "$DATA/mamon.wav" "$DATA/laser.wav"
stop_recording
heard=$(sound_length "$WORK/both.wav")
note "mamon.wav cut off by laser.wav after 0.3 s: heard for $heard s"
check "a new sound cuts off the one playing" within "$heard" 0.66 0.76

# No sound server at all: the sound layer plays nothing and returns.
check "no sound server: nothing breaks" env PULSE_SERVER=unix:$WORK/none "$SOUNDPROBE" 100 "$DATA/laser.wav"
finish
