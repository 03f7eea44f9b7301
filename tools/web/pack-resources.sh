#!/bin/bash
# The generated resources as the web page ships them: the same folder, smaller to download.
#   tools/web/pack-resources.sh GENERATED_DIR OUT_DIR
# - music and sounds as Ogg Vorbis (oggenc, vorbis-tools) instead of WAV: about a tenth of the
#   bytes; the game decodes them with stb_vorbis;
# - the font cut to the letters the game can draw (its atlas holds U+0020..U+00FF, Latin-1), with
#   no hinting (pyftsubset, fonttools): some 22 KB instead of 760 KB.
# Everything else is copied as it is. OUT_DIR is made anew each time.
set -euo pipefail
IN=$(realpath "$1")
OUT=$(realpath -m "$2")
for tool in oggenc pyftsubset; do
  command -v "$tool" >/dev/null || { echo "pack-resources: $tool is missing (make web-deps installs it)" >&2; exit 1; }
done
rm -rf "$OUT"
mkdir -p "$OUT"
cp -r "$IN"/. "$OUT"/
# Music is most of the bytes; quality 2 (about 64 kbit/s for these mono 22 kHz tracks) is clean
# for the synthesised tunes, and the short effects keep the same.
for wav in "$OUT"/Musics/*.wav "$OUT"/Sounds/*.wav; do
  [ -f "$wav" ] || continue
  oggenc -Q -q 2 -o "${wav%.wav}.ogg" "$wav"
  rm "$wav"
done
for font in "$OUT"/Fonts/*.ttf; do
  [ -f "$font" ] || continue
  pyftsubset "$font" --unicodes=U+0020-00FF --no-hinting --output-file="$font.cut" 2>/dev/null
  mv "$font.cut" "$font"
done
