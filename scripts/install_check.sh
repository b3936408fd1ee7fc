#!/usr/bin/env bash
# Makes the Debian package of the game built in a build folder (build/package/) and checks it as a player gets
# it: unpacked into a fresh folder (the files dpkg would install, without touching this machine), its menu entry
# and AppStream description validated, its icon checked at every size, then its launcher started from another
# folder in a real X server as far as the main menu, with the installed data folder left exactly as it was.
#   scripts/install_check.sh [build-folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
rm -rf "$build/package"
(cd "$build" && cpack >/dev/null)
shopt -s nullglob
packages=("$build"/package/*.deb)
if ((${#packages[@]} != 1)); then
  echo "expected one package in $build/package/, found ${#packages[@]}"
  exit 1
fi
package=${packages[0]}
work=$build/install-check
[ ! -d "$work" ] || chmod -R u+w "$work"  # a run cut short leaves its data folder read-only
rm -rf "$work"
mkdir -p "$work/root" "$work/elsewhere"
dpkg-deb --info "$package" | grep -E '^ (Package|Version|Depends):'
dpkg-deb -x "$package" "$work/root"
usr=$work/root/usr
app=com.quorvinfolk.dedizavozav2

desktop-file-validate "$usr/share/applications/$app.desktop"
grep -qx "Exec=/usr/games/dedizavozav2" "$usr/share/applications/$app.desktop"
appstreamcli validate --no-net "$usr/share/metainfo/$app.metainfo.xml"
# The whole tree too: the description beside the menu entry it names and the icon.
appstreamcli validate-tree --no-net "$work/root"
/usr/bin/python3 - "$usr/share/icons/hicolor" "$app" <<'PY'
import sys
from PIL import Image
theme, app = sys.argv[1:]
for n in (32, 48, 64, 128, 256):
    with Image.open(f"{theme}/{n}x{n}/apps/{app}.png") as icon:
        if icon.size != (n, n) or icon.mode != "RGBA":
            sys.exit(f"the {n}x{n} icon is {icon.size[0]}x{icon.size[1]} {icon.mode}")
print("icons: 32, 48, 64, 128 and 256 pixels, RGBA")
PY

# The launcher from a folder of its own, the data folder made read-only as under /usr.
chmod -R a-w "$usr/share/games/dedizavozav2"
trap 'chmod -R u+w "$work"' EXIT
"$root/scripts/smoke_test.sh" "$build" --program "$usr/games/dedizavozav2" --cwd "$work/elsewhere" \
  --shots "$work/smoke" --read-only-data "$usr/share/games/dedizavozav2" --menu-only
