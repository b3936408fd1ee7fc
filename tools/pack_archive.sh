#!/bin/sh
# Packs one stage folder into one of the game's password-protected archives, when its contents changed.
# usage: pack_archive.sh <archive.ini> <stage dir> <folder> <archive> <manifest file> [<list file>]
# With a list file (stage paths, one a line) exactly the listed files are packed and each must be there;
# without one, every file under <folder>. The password is read from the ArchivePassword= line of archive.ini
# and never printed.
set -eu
usage="usage: pack_archive.sh <archive.ini> <stage dir> <folder> <archive> <manifest> [<list>]"
[ $# -eq 5 ] || [ $# -eq 6 ] || { echo "$usage" >&2; exit 2; }
ini=$1 stage=$2 folder=$3 out=$4 manifest_file=$5 list=${6:-}
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
name=$(basename "$out")

[ -r "$ini" ] || { echo "pack: cannot read $ini" >&2; exit 1; }
pw=$(sed -n 's/^ArchivePassword=//p' "$ini" | head -n 1 | tr -d '\r')
[ -n "$pw" ] || { echo "pack: $ini has no ArchivePassword= line; $name not packed" >&2; exit 1; }

mkdir -p "$stage/$folder" "$(dirname "$out")" "$(dirname "$manifest_file")"
if [ -n "$list" ]; then
    [ -r "$list" ] || { echo "pack: cannot read $list" >&2; exit 1; }
    files=$(LC_ALL=C sort -u "$list" | sed '/^$/d')
    missing=$(cd "$stage" && printf '%s\n' "$files" | while IFS= read -r f; do
        [ -z "$f" ] || [ -f "$f" ] || printf '%s ' "$f"; done)
    [ -z "$missing" ] || { echo "pack: not in $stage: $missing; $name not packed" >&2; exit 1; }
else
    files=$(cd "$stage" && find "$folder" -type f | LC_ALL=C sort)
fi
# What the archive was made from: names, sizes and times of the inputs and a digest of the password (never the
# password itself). Unchanged inputs leave the archive alone.
manifest=$(
    cd "$stage"
    [ -z "$files" ] || printf '%s\n' "$files" | while IFS= read -r f; do stat -c '%n %s %y' "$f"; done
    printf '%s' "$pw" | sha256sum
)
if [ -f "$out" ] && [ -f "$manifest_file" ] && [ "$(cat "$manifest_file")" = "$manifest" ]; then
    exit 0
fi

tmp="$out.part.$$"
trap 'rm -f "$tmp"' EXIT
rm -f "$tmp"
if [ -z "$files" ]; then
    echo "pack: warning: nothing to pack from $stage/$folder; $name is an empty archive" >&2
    { printf 'PK\005\006'; head -c 18 /dev/zero; } >"$tmp"  # end-of-directory record only
else
    (cd "$stage" && printf '%s\n' "$files" | zip -q -X -D -P "$pw" "$tmp" -@)
fi
mv -f "$tmp" "$out"
trap - EXIT
printf '%s\n' "$manifest" >"$manifest_file"
echo "pack: $name packed from $folder/"
