#!/usr/bin/env bash
# A WAV file of a run is plain PCM (format tag 1, 16-bit stereo) that Python's wave module,
# ffmpeg and sox read, each giving the same samples, those of its data chunk (libsndfile reads
# it in tests/capture/wav_file_test.cpp). A reader that is not installed is said to be skipped.
# Usage: wav_readers_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/../shell_test_setup.sh"

cp -r "$build_dir/examples/hello" "$scratch/"
"$build_dir/sirvane" --headless --until 3 --wav "$scratch/hello.wav" "$scratch/hello/hello" >/dev/null ||
  fail "sirvane ends with status $?"
wav=$scratch/hello.wav

# The format chunk's tag and the data chunk's samples, found by walking the chunks.
read -r tag data_sum < <(python3 - "$wav" <<'PYTHON'
import hashlib, struct, sys
data = open(sys.argv[1], "rb").read()
at, tag, samples = 12, None, b""
while at + 8 <= len(data):
    chunk, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
    if chunk == b"fmt ":
        tag = struct.unpack("<H", data[at + 8:at + 10])[0]
    if chunk == b"data":
        samples = data[at + 8:at + 8 + size]
    at += 8 + size + (size & 1)
print(tag, hashlib.sha256(samples).hexdigest())
PYTHON
)
[ "$tag" = 1 ] || fail "the format tag is $tag, not 1 (plain PCM)"

# Debian's own Python (the wave module of /usr/bin/python3), where there is one.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
wave_sum=$("$python" - "$wav" <<'PYTHON'
import hashlib, sys, wave
with wave.open(sys.argv[1]) as w:
    assert (w.getnchannels(), w.getsampwidth()) == (2, 2), w.getparams()
    print(hashlib.sha256(w.readframes(w.getnframes())).hexdigest())
PYTHON
) || fail "Python's wave module cannot read the file"
[ "$wave_sum" = "$data_sum" ] || fail "Python's wave module reads other samples"

for reader in ffmpeg sox; do
  if ! command -v $reader >/dev/null; then
    echo "skipped: $reader is not installed"
    continue
  fi
  case $reader in
    ffmpeg) sum=$(ffmpeg -v error -i "$wav" -f s16le - | sha256sum) ;;
    sox) sum=$(sox "$wav" -t raw - | sha256sum) ;;
  esac
  [ "${sum%% *}" = "$data_sum" ] || fail "$reader reads other samples"
done
exit $failed
