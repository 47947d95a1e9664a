#!/usr/bin/env bash
# Builds the browser version into build-web/: installs Debian's emscripten (once, with sudo when
# not root), builds SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, freetype and pugixml from Debian's
# source packages for WebAssembly (once; cached in build-web/deps/, or $TRB_WEB_CACHE), then the
# game. Serve build-web/ with any static server and open index.html.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${TRB_WEB_OUT:-$root/build-web}
cache=${TRB_WEB_CACHE:-$out/deps}
jobs=${TRB_JOBS:-$(nproc)}
[ "$jobs" -gt 6 ] && jobs=6
build_type=${TRB_WEB_BUILD_TYPE:-Release}

# Debian's emscripten finds its acorn module only there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

# The source lines: apt-get source needs a deb-src entry for bookworm.
src_list=/etc/apt/sources.list.d/tiny-road-buddy-src.sources
need_update=0
if ! grep -rqs '^\s*\(deb-src\|Types:.*deb-src\)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm bookworm-updates' \
        'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' | $sudo tee "$src_list" >/dev/null
    need_update=1
fi
missing=()
for p in emscripten cmake make python3; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
    $sudo apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

prefix=$cache/prefix
mkdir -p "$cache/src" "$cache/build" "$prefix"

# fetch PACKAGE: unpacks the upstream tarball of a Debian source package into src/, once.
# Prints the unpacked folder.
fetch() {
    local pkg=$1 dir
    dir=$(find "$cache/src" -maxdepth 1 -name "$pkg.unpacked" -print -quit)
    if [ -z "$dir" ]; then
        local dl=$cache/src/$pkg.download
        rm -rf "$dl" && mkdir -p "$dl"
        (cd "$dl" && apt-get source -qq --download-only "$pkg" >/dev/null 2>&1) ||
            { echo "tools/web/build.sh: cannot download the source package $pkg" >&2; exit 1; }
        local tarball
        tarball=$(find "$dl" -maxdepth 1 -name '*.orig.tar.*' ! -name '*.asc' ! -name '*orig-*' -print -quit)
        mkdir -p "$dl/x"
        tar -xf "$tarball" -C "$dl/x"
        mv "$dl/x/$(ls "$dl/x" | head -1)" "$cache/src/$pkg.unpacked"
        rm -rf "$dl"
        dir=$cache/src/$pkg.unpacked
    fi
    echo "$dir"
}

# lib NAME PACKAGE [cmake args...]: configures, builds and installs one library into the
# prefix, unless its stamp says it is there already.
lib() {
    local name=$1 pkg=$2; shift 2
    local stamp=$prefix/.built-$name
    [ -f "$stamp" ] && return 0
    echo "== building $name for the web (once)"
    local src
    src=$(fetch "$pkg")
    rm -rf "$cache/build/$name"
    emcmake cmake -S "$src" -B "$cache/build/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        "$@" >"$cache/build/$name.log" 2>&1 ||
        { tail -30 "$cache/build/$name.log" >&2; exit 1; }
    cmake --build "$cache/build/$name" -j"$jobs" >>"$cache/build/$name.log" 2>&1 ||
        { tail -30 "$cache/build/$name.log" >&2; exit 1; }
    cmake --install "$cache/build/$name" >>"$cache/build/$name.log" 2>&1 ||
        { tail -30 "$cache/build/$name.log" >&2; exit 1; }
    touch "$stamp"
}

lib SDL2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
lib freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
lib pugixml pugixml -DPUGIXML_BUILD_TESTS=OFF
lib SDL2_image libsdl2-image -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
lib SDL2_mixer libsdl2-mixer -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_OGG=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON
lib SDL2_ttf libsdl2-ttf -DSDL2_DIR="$prefix/lib/cmake/SDL2" -Dfreetype_DIR="$prefix/lib/cmake/freetype" \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

echo "== building the game for the web"
emcmake cmake -S "$root" -B "$out/game" -DCMAKE_BUILD_TYPE="$build_type" -DTRB_BUILD_TESTS=OFF -DTRB_BUILD_BENCH=OFF \
    -DTRB_WEB_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$out/game" -j"$jobs" --target tiny-road-buddy
cp "$out/game/host/tiny-road-buddy.js" "$out/game/host/tiny-road-buddy.wasm" "$out/game/host/tiny-road-buddy.data" "$out/"
cp "$root/host/web/index.html" "$root/host/web/manifest.webmanifest" "$root/host/web/sw.js" "$root/assets/app_icon.png" "$root/assets/play.png" "$out/"
# Each language's spoken names beside the page, with the list the game fetches them by: they
# load only when the language is chosen, so the first visit carries English alone.
rm -rf "$out/voices"
for dir in "$root"/assets/voices/*/; do
    lang=$(basename "$dir")
    mkdir -p "$out/voices/$lang"
    cp "$dir"*.mp3 "$out/voices/$lang/"
    (cd "$dir" && ls -1 -- *.mp3) >"$out/voices/$lang/files.txt"
done
echo "== done: serve $out with any static server (for example: python3 -m http.server -d $out 8000) and open it"
