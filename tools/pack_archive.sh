#!/bin/sh
# Packs one stage folder into one of the game's password-protected archives, when its contents changed.
# usage: pack_archive.sh <archive.ini> <stage dir> <folder> <archive> <manifest file>
# The password is read from the ArchivePassword= line of archive.ini and never printed.
set -eu
[ $# -eq 5 ] || { echo "usage: pack_archive.sh <archive.ini> <stage dir> <folder> <archive> <manifest>" >&2; exit 2; }
ini=$1 stage=$2 folder=$3 out=$4 manifest_file=$5
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
name=$(basename "$out")

[ -r "$ini" ] || { echo "pack: cannot read $ini" >&2; exit 1; }
pw=$(sed -n 's/^ArchivePassword=//p' "$ini" | head -n 1 | tr -d '\r')
[ -n "$pw" ] || { echo "pack: $ini has no ArchivePassword= line; $name not packed" >&2; exit 1; }

mkdir -p "$stage/$folder" "$(dirname "$out")" "$(dirname "$manifest_file")"
# What the archive was made from: names, sizes and times of the inputs and a digest of the password (never the
# password itself). Unchanged inputs leave the archive alone.
manifest=$(
    cd "$stage" && find "$folder" -type f -printf '%p %s %T@\n' | LC_ALL=C sort
    printf '%s' "$pw" | sha256sum
)
if [ -f "$out" ] && [ -f "$manifest_file" ] && [ "$(cat "$manifest_file")" = "$manifest" ]; then
    exit 0
fi

tmp="$out.part.$$"
trap 'rm -f "$tmp"' EXIT
rm -f "$tmp"
if [ -z "$(cd "$stage" && find "$folder" -type f | head -n 1)" ]; then
    echo "pack: warning: $stage/$folder is empty; $name is an empty archive" >&2
    { printf 'PK\005\006'; head -c 18 /dev/zero; } >"$tmp"  # end-of-directory record only
else
    (cd "$stage" && zip -q -r -X -D -P "$pw" "$tmp" "$folder")
fi
mv -f "$tmp" "$out"
trap - EXIT
printf '%s\n' "$manifest" >"$manifest_file"
echo "pack: $name packed from $folder/"
