#!/bin/sh
# Makes the seed files of the audio readers' fuzz harnesses into $1/<harness>/: short signals
# encoded by the system's ffmpeg and SoX (no file from elsewhere), a few hundred bytes to a few
# kilobytes each. The harnesses that take several file types read the type from a first byte
# (its index in the harness's list of extensions), which the seeds carry.
set -eu
out=$1
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }
tone() { echo "-f lavfi -i sine=frequency=$1:sample_rate=$2:duration=$3"; }
# Prefixes a file with the byte that picks its extension: prefixed <index> <from> <to>.
prefixed() {
    # shellcheck disable=SC2059
    printf "\\$(printf '%03o' "$1")" >"$3"
    cat "$2" >>"$3"
}
tags="-metadata title=Seed -metadata artist=Quillon -metadata album=Tests -metadata date=2024 -metadata genre=Rock -metadata comment=17"

# Plain and unusual WAV files.
mkdir -p "$out/mapped_wave"
# shellcheck disable=SC2046
ff $(tone 440 8000 0.05) -c:a pcm_s16le "$out/mapped_wave/mono16.wav"
# shellcheck disable=SC2046
ff $(tone 440 11025 0.05) -ac 2 -c:a pcm_s16le $tags "$out/mapped_wave/stereo16_list.wav"
# shellcheck disable=SC2046
ff $(tone 440 8000 0.02) -ac 3 -c:a pcm_s16le "$out/mapped_wave/three16_extensible.wav"
# shellcheck disable=SC2046
ff $(tone 440 8000 0.02) -c:a pcm_u8 "$out/mapped_wave/mono8.wav"
# shellcheck disable=SC2046
ff $(tone 440 8000 0.02) -c:a pcm_f32le "$out/mapped_wave/float.wav"
sox -n -r 8000 -c 1 -b 16 "$out/mapped_wave/sox16.wav" synth 0.03 sine 300
head -c 100 "$out/mapped_wave/sox16.wav" >"$out/mapped_wave/cut.wav"

# MP3 streams: constant and variable bit rate, MPEG-1, -2 and -2.5 rates, with and without tags.
mkdir -p "$out/mp3_frames"
# shellcheck disable=SC2046
ff $(tone 440 44100 0.1) -c:a libmp3lame -b:a 32k "$out/mp3_frames/cbr44.mp3"
# shellcheck disable=SC2046
ff $(tone 440 22050 0.2) -ac 2 -c:a libmp3lame -q:a 7 $tags "$out/mp3_frames/vbr22_tags.mp3"
# shellcheck disable=SC2046
ff $(tone 440 8000 0.3) -c:a libmp3lame -b:a 8k -write_xing 0 "$out/mp3_frames/mono8_noxing.mp3"
# shellcheck disable=SC2046
ff $(tone 440 32000 0.1) -c:a libmp3lame -b:a 32k -id3v2_version 0 -write_id3v1 1 $tags \
    "$out/mp3_frames/v1tag.mp3"

# Length checks, by type: wav aif aifc wma ogg raw mp3.
mkdir -p "$out/container_checks" "$out/audio_tags" "$out/editor_open"
# shellcheck disable=SC2046
ff $(tone 440 8000 0.03) -c:a pcm_s16be "$work/a.aif"
# shellcheck disable=SC2046
ff $(tone 440 8000 0.03) -c:a pcm_s16be -f aiff "$work/a.aifc"
# shellcheck disable=SC2046
ff $(tone 440 8000 0.1) -c:a wmav2 -b:a 32k $tags "$work/a.wma"
# shellcheck disable=SC2046
ff $(tone 440 8000 0.1) -c:a libvorbis -q:a 0 $tags "$work/a.ogg"
# shellcheck disable=SC2046
ff $(tone 440 44100 0.01) -ac 2 -f s16le -c:a pcm_s16le "$work/a.raw"
# shellcheck disable=SC2046
ff $(tone 440 22050 0.1) -c:a mp2 -b:a 32k $tags "$work/a.mp2"
# shellcheck disable=SC2046
ff $(tone 440 8000 0.03) -c:a pcm_mulaw "$work/a.au"
# shellcheck disable=SC2046
ff $(tone 440 8000 0.05) -c:a adpcm_g726le -code_size 4 -f g726le "$work/a.g726"
# shellcheck disable=SC2046
ff $(tone 440 8000 0.05) -c:a adpcm_g726le -code_size 3 -f g726le "$work/a.g723"
head -c 400 "$work/a.ogg" >"$work/cut.ogg"
head -c 300 "$work/a.wma" >"$work/cut.wma"
cp "$out/mapped_wave/stereo16_list.wav" "$work/a.wav"
cp "$out/mp3_frames/vbr22_tags.mp3" "$work/a.mp3"
# Files cut short, which the editor opens with what they hold: an MP3 cut inside a frame, an Ogg
# stream cut inside a page after its headers.
# shellcheck disable=SC2046
ff $(tone 440 44100 0.3) -c:a libmp3lame -b:a 32k "$work/long.mp3"
head -c 700 "$work/long.mp3" >"$work/cut.mp3"
cp "$work/cut.mp3" "$out/mp3_frames/cut_inside_a_frame.mp3"
# shellcheck disable=SC2046
ff $(tone 440 8000 3) -c:a libvorbis -q:a 0 "$work/long.ogg"
head -c "$(($(wc -c <"$work/long.ogg") * 3 / 4))" "$work/long.ogg" >"$work/cut_long.ogg"

prefixed 0 "$work/a.wav" "$out/container_checks/wav"
prefixed 0 "$out/mapped_wave/cut.wav" "$out/container_checks/cut_wav"
prefixed 1 "$work/a.aif" "$out/container_checks/aif"
prefixed 2 "$work/a.aifc" "$out/container_checks/aifc"
prefixed 3 "$work/a.wma" "$out/container_checks/wma"
prefixed 3 "$work/cut.wma" "$out/container_checks/cut_wma"
prefixed 4 "$work/a.ogg" "$out/container_checks/ogg"
prefixed 4 "$work/cut.ogg" "$out/container_checks/cut_ogg"
prefixed 5 "$work/a.raw" "$out/container_checks/raw"
prefixed 6 "$work/long.mp3" "$out/container_checks/mp3"
prefixed 6 "$work/cut.mp3" "$out/container_checks/cut_mp3"
prefixed 4 "$work/cut_long.ogg" "$out/container_checks/cut_long_ogg"

# Tags, by type: mp3 ogg wma wav aif mp2 mpc.
prefixed 0 "$work/a.mp3" "$out/audio_tags/mp3_v2"
prefixed 0 "$out/mp3_frames/v1tag.mp3" "$out/audio_tags/mp3_v1"
# shellcheck disable=SC2046
ff $(tone 440 8000 0.05) -c:a libmp3lame -b:a 8k -id3v2_version 3 $tags "$work/v23.mp3"
prefixed 0 "$work/v23.mp3" "$out/audio_tags/mp3_v23"
prefixed 1 "$work/a.ogg" "$out/audio_tags/ogg"
prefixed 2 "$work/a.wma" "$out/audio_tags/wma"
prefixed 3 "$work/a.wav" "$out/audio_tags/wav"
prefixed 4 "$work/a.aif" "$out/audio_tags/aif"
prefixed 5 "$work/a.mp2" "$out/audio_tags/mp2"

# The editor's open, by type: wav mp3 ogg wma aif au mp2 mpc raw vox g721 g723 g726.
prefixed 0 "$work/a.wav" "$out/editor_open/wav"
prefixed 0 "$out/mapped_wave/three16_extensible.wav" "$out/editor_open/wav_extensible"
prefixed 0 "$out/mapped_wave/cut.wav" "$out/editor_open/wav_cut"
prefixed 1 "$out/mp3_frames/cbr44.mp3" "$out/editor_open/mp3"
prefixed 1 "$out/mp3_frames/mono8_noxing.mp3" "$out/editor_open/mp3_noxing"
prefixed 1 "$work/cut.mp3" "$out/editor_open/mp3_cut"
prefixed 2 "$work/a.ogg" "$out/editor_open/ogg"
prefixed 2 "$work/cut_long.ogg" "$out/editor_open/ogg_cut"
prefixed 3 "$work/a.wma" "$out/editor_open/wma"
prefixed 4 "$work/a.aif" "$out/editor_open/aif"
prefixed 5 "$work/a.au" "$out/editor_open/au"
prefixed 6 "$work/a.mp2" "$out/editor_open/mp2"
prefixed 8 "$work/a.raw" "$out/editor_open/raw"
head -c 200 "$work/a.g726" >"$work/a.vox"
prefixed 9 "$work/a.vox" "$out/editor_open/vox"
prefixed 11 "$work/a.g723" "$out/editor_open/g723"
prefixed 12 "$work/a.g726" "$out/editor_open/g726"
