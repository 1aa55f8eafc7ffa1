#!/usr/bin/env bash
# Packs exactly the files that git tracks into one reproducible .tar.xz, under one top folder:
# names sorted, every time set to EPOCH, owner root, modes as git keeps them (0644 or 0755)
# whatever the umask of the checkout.
# usage: source-tarball.sh SOURCE_DIR TOP_FOLDER EPOCH OUTPUT
set -euo pipefail
source_dir=$1 top=$2 epoch=$3 output=$4

"${GIT:-git}" -C "$source_dir" ls-files -z |
    "${TAR:-tar}" -C "$source_dir" --no-recursion --null --files-from=- \
        --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
        --mode='go=u,go-w' --transform="s,^,$top/," --format=gnu -cf - |
    "${XZ:-xz}" -9 --threads=1 >"$output.part"
mv "$output.part" "$output"
