#!/usr/bin/env bash
# make_sounds.sh <output dir>: synthesises the seven board sounds with sox and
# encodes them (Ogg Vorbis with oggenc, MP3 with lame). Every sound is short,
# mono, 44.1 kHz, with soft edges so nothing clicks harshly.
set -euo pipefail
out=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=44100
# -R: repeatable noise, so a rebuild gives the same files.
sx() { sox -R -q "$@"; }
tone() { # tone <file> <seconds> <synth args...>
  local file=$1 len=$2
  shift 2
  sx -n -r $rate -c 1 -b 16 "$file" synth "$len" "$@"
}

# A wooden knock: a short low body tone plus a filtered noise tick.
knock() { # knock <file> <body Hz> <tick band Hz> <gain dB>
  local file=$1 body=$2 band=$3 gain=$4
  tone "$work/body.wav" 0.09 sine "$body" fade q 0.001 0.09 0.085
  tone "$work/tick.wav" 0.03 pinknoise fade q 0.0005 0.03 0.028 bandpass "$band" 1.2q
  sx -m -v 0.9 "$work/body.wav" -v 0.6 "$work/tick.wav" "$file" gain "$gain"
}

pad() { # pad <in> <out> <seconds of trailing silence>
  sx "$1" "$2" pad 0 "$3" gain -n -3
}

# 1piece: one soft wooden click.
knock "$work/k1.wav" 190 1800 0
pad "$work/k1.wav" "$work/1piece.wav" 0.12

# 2pieces (castling): two clicks in quick succession, the second a little lower.
knock "$work/k2.wav" 160 1500 -2
sx "$work/k1.wav" "$work/gap.wav" trim 0 0.07
sx "$work/gap.wav" "$work/k2.wav" "$work/two.wav"
pad "$work/two.wav" "$work/2pieces.wav" 0.1

# capture: a sharper, brighter knock with a short rattle behind it.
knock "$work/c1.wav" 260 3200 0
knock "$work/c2.wav" 220 2600 -6
sx "$work/c1.wav" "$work/cgap.wav" trim 0 0.045
sx "$work/cgap.wav" "$work/c2.wav" "$work/cap.wav"
pad "$work/cap.wav" "$work/capture.wav" 0.1

# check: two bell tones, rising a fourth.
tone "$work/b1.wav" 0.16 sine 660 sine 1320 fade q 0.005 0.16 0.12 remix -
tone "$work/b2.wav" 0.28 sine 880 sine 1760 fade q 0.005 0.28 0.24 remix -
sx "$work/b1.wav" "$work/b2.wav" "$work/bells.wav"
pad "$work/bells.wav" "$work/check.wav" 0.05

# checkmate: a falling minor arpeggio that ends on a held low chord.
tone "$work/m1.wav" 0.14 sine 784 fade q 0.005 0.14 0.1
tone "$work/m2.wav" 0.14 sine 622.25 fade q 0.005 0.14 0.1
tone "$work/m3.wav" 0.6 sine 523.25 sine 392 sine 311.13 fade q 0.005 0.6 0.5 remix -
sx "$work/m1.wav" "$work/m2.wav" "$work/m3.wav" "$work/mate.wav"
pad "$work/mate.wav" "$work/checkmate.wav" 0.05

# illegal: a dull low double buzz.
tone "$work/i1.wav" 0.09 triangle 140 fade q 0.005 0.09 0.04 lowpass 700 lowpass 700
sx -n -r $rate -c 1 -b 16 "$work/isil.wav" trim 0 0.04
sx "$work/i1.wav" "$work/isil.wav" "$work/i1.wav" "$work/buzz.wav"
pad "$work/buzz.wav" "$work/illegal.wav" 0.05

# promote: a quick rising major arpeggio.
for pair in 523.25:1046.5 659.25:1318.5 783.99:1567.98; do
  tone "$work/p${pair%%:*}.wav" 0.08 sine "${pair%%:*}" sine "${pair##*:}" fade q 0.003 0.08 0.05 remix -
done
tone "$work/ptop.wav" 0.3 sine 1046.5 sine 2093 fade q 0.003 0.3 0.26 remix -
sx "$work/p523.25.wav" "$work/p659.25.wav" "$work/p783.99.wav" "$work/ptop.wav" "$work/prom.wav"
pad "$work/prom.wav" "$work/promote.wav" 0.05

mkdir -p "$out"
for name in 1piece 2pieces; do
  oggenc -Q -q 5 -o "$work/$name.ogg" "$work/$name.wav"
  mv -f "$work/$name.ogg" "$out/$name.ogg"
done
for name in checkmate illegal promote check capture; do
  lame --quiet --noreplaygain -b 128 "$work/$name.wav" "$work/$name.mp3"
  mv -f "$work/$name.mp3" "$out/$name.mp3"
done
