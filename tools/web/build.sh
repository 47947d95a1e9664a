#!/usr/bin/env bash
# Builds the browser version: installs Debian's emscripten, pngquant, lame and rsvg-convert
# (once, with sudo when not root), builds SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, freetype and pugixml from
# Debian's source packages for WebAssembly (once; cached in build-web/deps/, or $TRB_WEB_CACHE),
# then the game in build-web/game/. The site alone is in build-web/site/ (TRB_WEB_OUT names
# another folder than build-web/): serve that folder with any static server and open it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${TRB_WEB_OUT:-$root/build-web}
site=$out/site                    # what is served, and nothing else
work=$out/game                    # the game's build and its packed assets
cache=${TRB_WEB_CACHE:-$out/deps} # the libraries and quantised pictures, kept between builds
jobs=${TRB_JOBS:-$(nproc)}
[ "$jobs" -gt 6 ] && jobs=6
build_type=${TRB_WEB_BUILD_TYPE:-Release}

# Debian's emscripten finds its acorn module only there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

# The source lines: apt-get source needs a deb-src entry. When the machine has none, one is made
# from its own deb entries for this release (same addresses, suites, components and keys), so it
# works behind whatever mirror or proxy the machine uses.
src_list=/etc/apt/sources.list.d/tiny-road-buddy-src
need_update=0
if ! grep -rqs '^\s*\(deb-src\|Types:.*deb-src\)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    codename=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
    [ -n "$codename" ] || { echo "tools/web/build.sh: cannot tell this machine's release (/etc/os-release)" >&2; exit 1; }
    # deb822 files: each enabled stanza of type deb whose suites are this release's, as deb-src.
    deb822=$({ cat /etc/apt/sources.list.d/*.sources 2>/dev/null || true; } | "$root/tools/web/deb-src.awk" -v codename="$codename" -v form=deb822)
    # One-line files: each "deb [options] address suite components" line of this release.
    oneline=$({ cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } | "$root/tools/web/deb-src.awk" -v codename="$codename" -v form=line)
    if [ -z "$deb822$oneline" ]; then
        echo "tools/web/build.sh: no deb entry for $codename in /etc/apt/sources.list{,.d/}; add a deb-src entry by hand" >&2
        exit 1
    fi
    [ -z "$deb822" ] || printf '%s\n' "$deb822" | $sudo tee "$src_list.sources" >/dev/null
    [ -z "$oneline" ] || printf '%s\n' "$oneline" | $sudo tee "$src_list.list" >/dev/null
    need_update=1
fi
missing=()
for p in emscripten cmake make python3 pngquant lame librsvg2-bin; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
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

# The assets as the browser downloads them, in the game's build folder. The pictures quantised:
# the flat cartoon art keeps its look in a palette (a picture pngquant cannot bring that close,
# or not smaller, stays as it is). The longer sounds (music, the radio) at 64 kbit/s and 32 kHz,
# which is what a tablet's speaker gives back; one the new rate does not make a quarter smaller
# was that small already and stays as it is. Everything else as it is. The committed assets/
# stay untouched: the desktop's picture comparisons read those. What was packed is kept in the
# cache by the original's checksum, so a rebuild packs only what changed.
echo "== packing the assets for the web"
web_assets=$work/assets
packed=$cache/packed
rm -rf "$web_assets"
mkdir -p "$web_assets" "$packed"
find "$root/assets" -maxdepth 1 -type f ! -name '*.png' ! -name '*.mp3' -exec cp {} "$web_assets/" \;
pack() {  # pack FILE: puts the file, packed for the download, into the web assets
    local src=$1 sum kept
    sum=$(sha256sum "$src" | cut -c1-32)
    kept=$packed/$sum.${src##*.}
    if [ ! -f "$kept" ]; then
        case $src in
            *.png) pngquant --quality=80-100 --speed=1 --strip --skip-if-larger --force --output "$kept.tmp" -- "$src" \
                       2>/dev/null || cp "$src" "$kept.tmp" ;;
            *.mp3) if lame --quiet --mp3input -b 64 --resample 32 "$src" "$kept.tmp" 2>/dev/null &&
                       [ $(($(stat -c %s "$kept.tmp") * 4)) -le $(($(stat -c %s "$src") * 3)) ]; then :
                   else cp "$src" "$kept.tmp"; fi ;;
        esac
        mv "$kept.tmp" "$kept"
    fi
    cp "$kept" "$web_assets/$(basename "$src")"
}
export -f pack
export packed web_assets
find "$root/assets" -maxdepth 1 -type f \( -name '*.png' -o -name '*.mp3' \) -print0 |
    xargs -0 -n 8 -P "$jobs" bash -c 'for f; do pack "$f"; done' _

echo "== building the game for the web"
emcmake cmake -S "$root" -B "$work" -DCMAKE_BUILD_TYPE="$build_type" -DTRB_BUILD_TESTS=OFF -DTRB_BUILD_BENCH=OFF \
    -DTRB_WEB_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DTRB_WEB_ASSET_DIR="$web_assets" >/dev/null
cmake --build "$work" -j"$jobs" --target tiny-road-buddy

# The site: only what is served. Its files' addresses carry the build's version (a checksum of
# the files), so a browser never mixes two builds, and the service worker keeps one cache per
# build.
echo "== writing the site"
rm -rf "$site"
mkdir -p "$site"
cp "$work/host/tiny-road-buddy.js" "$work/host/tiny-road-buddy.wasm" "$work/host/tiny-road-buddy.data" \
    "$root/host/web/manifest.webmanifest" "$web_assets/app_icon.png" "$web_assets/play.png" "$site/"
icon_svg=$root/tools/images/src/front/app_icon.svg
rsvg-convert -w 192 -h 192 -o "$site/icon-192.png" "$icon_svg"
rsvg-convert -w 512 -h 512 -o "$site/icon-512.png" "$icon_svg"
rsvg-convert -w 180 -h 180 -o "$site/apple-touch-icon.png" "$icon_svg"
# The maskable icon: the tile whole inside the circle every launcher keeps, on the sky's colour.
{
    echo '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">'
    echo '<rect width="512" height="512" fill="#7cc8f2"/><g transform="translate(96,96) scale(1.25)">'
    sed '1d;$d' "$icon_svg"
    echo '</g></svg>'
} | rsvg-convert -w 512 -h 512 -o "$site/icon-maskable.png"
for f in "$site"/*.png; do pngquant --quality=80-100 --speed=1 --strip --skip-if-larger --force --ext .png -- "$f" 2>/dev/null || true; done
version=$(cat "$site"/* "$root/host/web/index.html" "$root/host/web/sw.js" | sha256sum | cut -c1-12)
files=""
for f in "$site"/*; do files="$files\"$(basename "$f")?v=$version\", "; done
sed "s/@TRB_VERSION@/$version/g" "$root/host/web/index.html" >"$site/index.html"
sed -i "s/\.png\"/.png?v=$version\"/" "$site/manifest.webmanifest"
# The voices' checksum names the worker's cache of the languages a parent chose.
voices=$(cd "$root/assets" && find voices -type f -name '*.mp3' | LC_ALL=C sort | xargs -d '\n' sha256sum | sha256sum | cut -c1-12)
sed -e "s/@TRB_VERSION@/$version/g" -e "s/@TRB_FILES@/${files%, }/" -e "s/@TRB_VOICES@/$voices/g" \
    "$root/host/web/sw.js" >"$site/sw.js"
# Each language's spoken names beside the page, with the list the game fetches them by: they
# load only when the language is chosen, so the first visit carries English alone (the service
# worker keeps a language's clips once the game has fetched them).
for dir in "$root"/assets/voices/*/; do
    [ -d "$dir" ] || continue
    lang=$(basename "$dir")
    mkdir -p "$site/voices/$lang"
    cp "$dir"*.mp3 "$site/voices/$lang/"
    (cd "$dir" && ls -1 -- *.mp3) >"$site/voices/$lang/files.txt"
done
echo "== done ($(du -cb --max-depth=0 "$site"/*.* | tail -1 | cut -f1) bytes without the voices, version $version): serve $site with any static server"
echo "   (for example: python3 -m http.server -d $site 8000) and open it"
