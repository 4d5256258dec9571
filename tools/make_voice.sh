#!/usr/bin/env bash
# Speaks one voice clip with espeak-ng and polishes it with sox.
# usage: make_voice.sh ESPEAK SOX OUT.wav PITCH RATE RANGE KANA
set -euo pipefail
espeak=$1 sox=$2 out=$3 pitch=$4 rate=$5 range=$6 kana=$7
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A bright female variant; the prosody sets each line's mood.
"$espeak" -v ja+f4 -m -w "$tmp/raw.wav" \
  "<speak><prosody pitch=\"$pitch\" range=\"$range\" rate=\"$rate\">$kana</prosody></speak>"
# Headroom first, so the filters never clip; then soften the buzz, add a
# small room, and cut the silence at both ends so the voice starts at once.
"$sox" "$tmp/raw.wav" -r 48000 -e float -b 32 "$tmp/shaped.wav" \
  gain -8 highpass 110 sinc -7000 equalizer 2800 1.2q 2 \
  reverb 12 50 25 60 0 0 \
  silence 1 0.005 0.3% reverse silence 1 0.005 0.3% reverse rate 48000
"$sox" "$tmp/shaped.wav" -b 16 "$out" fade t 0.004 -0 0.06 norm -3 dither -s
