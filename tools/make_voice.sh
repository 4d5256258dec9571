#!/usr/bin/env bash
# Speaks one voice clip with Open JTalk and polishes it with sox.
# usage: make_voice.sh OPEN_JTALK DICT_DIR SOX VOICE.htsvoice OUT.wav SPEED HALFTONES ALLPASS END TEXT
# END bends the pitch of the clip's end: CENTS/SECONDS glides by CENTS over its
# last SECONDS (a question rises, a sigh falls); 0 leaves it.
set -euo pipefail
jtalk=$1 dict=$2 sox=$3 voice=$4 out=$5 speed=$6 halftones=$7 allpass=$8 end=$9 text=${10}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

printf '%s\n' "$text" >"$tmp/line.txt"
"$jtalk" -x "$dict" -m "$voice" -s 48000 -r "$speed" -fm "$halftones" -a "$allpass" \
  -ow "$tmp/raw.wav" "$tmp/line.txt"
# Cut the silence at both ends so the voice starts at once, and shorten the
# long pauses the voice makes at commas to 0.25 s.
"$sox" "$tmp/raw.wav" -e float -b 32 "$tmp/trimmed.wav" \
  silence -l 1 0.005 0.3% -1 0.25 0.3% reverse silence 1 0.005 0.3% reverse
bend=()
if [[ $end != 0 ]]; then
  cents=${end%/*} span=${end#*/}
  length=$("$sox" --i -D "$tmp/trimmed.wav")
  bend=(bend "$(awk -v l="$length" -v s="$span" 'BEGIN {printf "%.3f", l - s}'),$cents,$span")
fi
# Headroom, the end's bend (it needs a little audio after the bend's end), a
# low cut below the voice and a small room. The bend delays the whole clip by its
# frame (2048 samples, 43 ms of silence at the start): trimmed again at both ends.
"$sox" "$tmp/trimmed.wav" "$tmp/shaped.wav" gain -6 pad 0 0.1 "${bend[@]}" \
  highpass 90 reverb 10 50 20 50 0 0 \
  silence 1 0.001 0.3% reverse silence 1 0.005 0.3% reverse
# Even loudness: every clip's speech (its pauses left out) at the same RMS
# level, but never above -1 dBFS peak.
"$sox" "$tmp/shaped.wav" "$tmp/speech.wav" silence -l 1 0.01 2% -1 0.02 2%
read -r peak < <("$sox" "$tmp/shaped.wav" -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}')
read -r rms < <("$sox" "$tmp/speech.wav" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')
gain=$(awk -v p="$peak" -v r="$rms" 'BEGIN {g=-18-r; if (p+g > -1) g=-1-p; printf "%.2f", g}')
"$sox" "$tmp/shaped.wav" -b 16 "$out" gain "$gain" fade t 0.005 -0 0.04 dither -s
