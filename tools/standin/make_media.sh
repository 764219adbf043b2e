#!/usr/bin/env bash
# Makes the stand-in's sample media into OUT (the build folder keeps them between builds):
# short.mp4 (2 s) and long.mp4 (30 s), 160x90 H.264 with the index at the front, and live/, an
# HLS stream of six 2 s segments whose playlist has no end mark, as a live stream's has not.
set -euo pipefail
out=$1
mkdir -p "$out/live"
enc=(-loglevel error -y -an -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 10)
ffmpeg -f lavfi -i testsrc2=size=160x90:rate=10 -t 2 "${enc[@]}" -movflags +faststart "$out/short.mp4.tmp.mp4"
ffmpeg -f lavfi -i testsrc2=size=160x90:rate=10 -t 30 "${enc[@]}" -movflags +faststart "$out/long.mp4.tmp.mp4"
ffmpeg -f lavfi -i testsrc2=size=160x90:rate=10 -t 12 "${enc[@]}" -f hls -hls_time 2 -hls_list_size 0 \
  -hls_flags omit_endlist -hls_segment_filename "$out/live/seg%d.ts" "$out/live/index.m3u8"
mv "$out/short.mp4.tmp.mp4" "$out/short.mp4"
mv "$out/long.mp4.tmp.mp4" "$out/long.mp4"
