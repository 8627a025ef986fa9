#!/bin/sh
# Makes the JPEG picture harness's seed files into $1/jpeg_picture/: small pictures encoded by
# the system's ffmpeg (baseline colour and grey, two chroma subsamplings, restart markers).
set -eu
out=$1/jpeg_picture
mkdir -p "$out"
ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }
ff -f lavfi -i testsrc=size=16x16:rate=1 -frames:v 1 -pix_fmt yuvj420p "$out/colour420.jpg"
ff -f lavfi -i testsrc=size=24x8:rate=1 -frames:v 1 -pix_fmt yuvj444p "$out/colour444.jpg"
ff -f lavfi -i testsrc=size=8x8:rate=1 -frames:v 1 -pix_fmt gray "$out/grey.jpg"
ff -f lavfi -i testsrc=size=32x16:rate=1 -frames:v 1 -pix_fmt yuvj422p -q:v 20 "$out/colour422.jpg"
