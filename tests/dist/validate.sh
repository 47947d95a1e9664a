#!/usr/bin/env bash
# The menu entry and the software centre's metainfo pass their validators with no error or
# warning; the metainfo's screenshots are the ones in dist/screenshots/ at their stated sizes;
# the metainfo and the Debian changelog both have the program's version.
# validate.sh SOURCE_TREE VERSION
set -u
src=$1
version=$2
dist=$src/dist
metainfo=$dist/example.tinyroadbuddy.TinyRoadBuddy.metainfo.xml
fail() { echo "FAIL: $*"; exit 1; }
for tool in desktop-file-validate appstreamcli; do
    command -v $tool >/dev/null || { echo "SKIP: $tool is not installed (tools/dev/deps.sh --tests installs it)"; exit 77; }
done

out=$(desktop-file-validate "$dist/tiny-road-buddy.desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli: $out"
! grep -E '^[EW]:' <<<"$out" || fail "appstreamcli: $out"

python3 - "$metainfo" "$dist/screenshots" "$version" "$src/debian/changelog" <<'PY' || fail "metainfo checks"
import os, re, struct, sys
import xml.etree.ElementTree as ET
metainfo, shots, version, changelog = sys.argv[1:]
root = ET.parse(metainfo).getroot()
images = root.findall('./screenshots/screenshot/image')
assert len(images) >= 3, f'{len(images)} screenshots'
for im in images:
    name = im.text.strip().rsplit('/', 1)[-1]
    path = os.path.join(shots, name)
    assert os.path.isfile(path), f'{name} is not in dist/screenshots/'
    with open(path, 'rb') as f:
        head = f.read(24)
    assert head[:8] == b'\x89PNG\r\n\x1a\n', f'{name} is not a PNG'
    w, h = struct.unpack('>II', head[16:24])
    assert (w, h) == (int(im.get('width')), int(im.get('height'))), f'{name} is {w}x{h}'
ratings = root.findall('./content_rating/content_attribute')
assert ratings and all(r.text == 'none' for r in ratings), 'a content rating other than none'
releases = [r.get('version') for r in root.findall('./releases/release')]
assert releases and releases[0] == version, f'newest release {releases[:1]}, the program is {version}'
top = open(changelog).readline()
m = re.match(r'\S+ \(([^)]+)\)', top)
assert m and m.group(1).split('-')[0] == version, f'debian/changelog starts with {top.strip()!r}'
PY
echo "validators: ok"
