#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed game
# from elsewhere: the program, its assets, the icons and the menu entry must
# be where a Linux desktop expects them, and the game must find its assets
# beside its program.
#   tests/app/install-check.sh BUILD_DIR [CMAKE]
set -euo pipefail
build=$1
cmake=${2:-cmake}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
prefix=$(realpath "$prefix")
fail() { echo "install check: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" --strip >/dev/null

for f in bin/quillmoor \
         share/quillmoor/config/GameConfiguration.json share/quillmoor/levels/level_001.json \
         share/applications/quillmoor.desktop; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/quillmoor" ] || fail "bin/quillmoor is not executable"

# The menu entry starts the program by name and shows the icon by name.
desktop=$prefix/share/applications/quillmoor.desktop
for line in '[Desktop Entry]' 'Type=Application' 'Exec=quillmoor' 'Icon=quillmoor' 'Categories=Game;ArcadeGame;'; do
  grep -qxF "$line" "$desktop" || fail "the menu entry lacks '$line'"
done
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop" || fail "the menu entry is not valid"; fi

# One PNG icon per size, of that size.
for size in 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/quillmoor.png
  [ -s "$icon" ] || fail "no ${size} px icon"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the ${size} px icon is not a PNG"
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size} px icon is ${w}x${h}"
done

# Started from elsewhere, with no asset override, it reads the installed assets.
cd /
unset QM_ASSET_DIR
out=$(QM_DATA_DIR="$prefix/data" ASAN_OPTIONS=detect_leaks=0 \
      "$prefix/bin/quillmoor" --scene GameScreen --screenshot "$prefix/shot.png" 2>&1) || fail "the installed game failed: $out"
grep -qF "assets in $prefix/share/quillmoor," <<<"$out" || fail "the installed game did not read its own assets: $out"
if grep -qF "cannot read" <<<"$out"; then fail "an asset was not found: $out"; fi
[ -s "$prefix/shot.png" ] || fail "the installed game drew nothing"
# Its levels come from the chapter packages installed beside the assets.
grep -qF "AWS: Shipped chapters in $prefix/share/quillmoor" <<<"$out" || fail "the installed game did not find its chapter packages: $out"
grep -qF "Starting Level = 1" <<<"$out" || fail "the installed game did not start the last played level: $out"
echo "installed and started from $prefix"
