#!/bin/sh
# Makes the bitmap harness's seed files into $1/bitmap/: small BMP pictures from the system's
# ffmpeg (24 and 32 bits, 16 bits plain and with bit fields, a palette, one bit a pixel) and a
# few written here byte by byte, which ffmpeg does not make: run-length encoded rows (8 and 4
# bits), the 12-byte header with its 3-byte colour table, and top-down rows.
set -eu
out=$1/bitmap
mkdir -p "$out"
ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }
for fmt in bgr24 bgra rgb565le rgb555le pal8 monob; do
    ff -f lavfi -i testsrc=size=12x6:rate=1 -frames:v 1 -pix_fmt $fmt "$out/$fmt.bmp"
done

# Little-endian values as octal escapes for printf.
b() { printf '\\%03o' "$(( $1 & 255 ))"; }
w16() { b "$1"; b "$(( $1 >> 8 ))"; }
w32() { w16 "$(( $1 & 65535 ))"; w16 "$(( ($1 >> 16) & 65535 ))"; }
# file header: total size, offset of the pixels
fileheader() { printf 'BM'; w32 "$1"; w32 0; w32 "$2"; }
# 40-byte header: width, height, bits, compression, image size, colours used
infoheader() { w32 40; w32 "$1"; w32 "$2"; w16 1; w16 "$3"; w32 "$4"; w32 "$5"; w32 3780; w32 3780; w32 "$6"; w32 0; }
palette() { for c in "$@"; do w32 "$c"; done; }

# 8 bits a pixel, run-length encoded: a run, an absolute run, end of line, a delta, end.
rle8="$(b 3)$(b 1)$(b 0)$(b 3)$(b 2)$(b 3)$(b 1)$(b 0)$(b 0)$(b 0)$(b 0)$(b 2)$(b 1)$(b 1)$(b 2)$(b 2)$(b 0)$(b 1)"
printf "$(fileheader $((14 + 40 + 16 + 18)) $((14 + 40 + 16)))$(infoheader 6 4 8 1 18 4)$(palette 0xFF0000 0x00FF00 0x0000FF 0xFFFFFF)$rle8" >"$out/rle8.bmp"

# 4 bits a pixel, run-length encoded.
rle4="$(b 5)$(b 18)$(b 0)$(b 3)$(b 52)$(b 80)$(b 0)$(b 0)$(b 4)$(b 33)$(b 0)$(b 1)"
printf "$(fileheader $((14 + 40 + 64 + 12)) $((14 + 40 + 64)))$(infoheader 7 3 4 2 12 16)$(palette 0 0x800000 0x8000 0x808000 0x80 0x800080 0x8080 0x808080 0xC0C0C0 0xFF0000 0xFF00 0xFFFF00 0xFF 0xFF00FF 0xFFFF 0xFFFFFF)$rle4" >"$out/rle4.bmp"

# The 12-byte header, 8 bits a pixel with a 3-byte colour table of four entries (the rest unused).
core="$(w32 12)$(w16 3)$(w16 2)$(w16 1)$(w16 8)"
table=""
for i in $(seq 0 255); do table="$table$(b $i)$(b $((255 - i)))$(b $((i / 2)))"; done
printf "$(fileheader $((14 + 12 + 768 + 8)) $((14 + 12 + 768)))$core$table$(b 0)$(b 1)$(b 2)$(b 0)$(b 3)$(b 4)$(b 5)$(b 0)" >"$out/core_header.bmp"

# 32 bits a pixel, top-down rows (negative height).
pixels=""
for i in 1 2 3 4 5 6; do pixels="$pixels$(w32 $((i * 0x102030)))"; done
printf "$(fileheader $((14 + 40 + 24)) $((14 + 40)))$(infoheader 3 -2 32 0 24 0)$pixels" >"$out/top_down.bmp"

# 16 bits a pixel with bit fields in a 56-byte header (masks 4:4:4 and alpha).
h56="$(w32 56)$(w32 2)$(w32 2)$(w16 1)$(w16 16)$(w32 3)$(w32 8)$(w32 3780)$(w32 3780)$(w32 0)$(w32 0)$(w32 0x0F00)$(w32 0x00F0)$(w32 0x000F)$(w32 0xF000)"
printf "$(fileheader $((14 + 56 + 8)) $((14 + 56)))$h56$(w16 0xF123)$(w16 0x0FFF)$(w16 0x1F00)$(w16 0x00F0)" >"$out/fields444.bmp"
