#!/usr/bin/env bash
# The browser build's source entry (tools/web/deb-src.awk): made from the machine's own deb
# entries of its release, whatever mirror, proxy, options or keys they name; other releases,
# third-party suites, disabled stanzas and source entries are left out.
source "$(dirname "$0")/preamble.bash"
awk_script=$src/tools/web/deb-src.awk

# case FORM NAME: the input on $work/in, the expected output on $work/want.
check() {
    "$awk_script" -v codename=bookworm -v form="$1" <"$work/in" >"$work/got" || fail "$2: exit $?"
    diff -u "$work/want" "$work/got" >"$work/diff" || fail "$2: $(cat "$work/diff")"
}

cat >"$work/in" <<'IN'
Types: deb
# the company's mirror
URIs: http://mirror.example.internal/debian
Suites: bookworm bookworm-updates trixie
Components: main contrib
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 abc
 -----END PGP PUBLIC KEY BLOCK-----

Types: deb
URIs: https://deb.nodesource.com/node_20.x
Suites: nodistro
Components: main

Types: deb
URIs: http://mirror.example.internal/debian-security
Suites: bookworm-security
Components: main
Enabled: no

Types: deb-src
URIs: http://elsewhere/debian
Suites: bookworm
Components: main
IN
cat >"$work/want" <<'WANT'
Types: deb-src
URIs: http://mirror.example.internal/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 abc
 -----END PGP PUBLIC KEY BLOCK-----
WANT
check deb822 "deb822 stanzas"

cat >"$work/in" <<'IN'
# deb http://commented.out/debian bookworm main
deb [arch=amd64 signed-by=/etc/apt/keyrings/local.gpg] http://proxy.local:3142/debian bookworm main non-free-firmware
deb http://proxy.local:3142/debian-security bookworm-security main
deb http://proxy.local:3142/debian bullseye main
deb https://packages.cloud.example/apt cloud-sdk-bookworm main
deb-src http://proxy.local:3142/debian bookworm main
IN
cat >"$work/want" <<'WANT'
deb-src [arch=amd64 signed-by=/etc/apt/keyrings/local.gpg] http://proxy.local:3142/debian bookworm main non-free-firmware
deb-src http://proxy.local:3142/debian-security bookworm-security main
WANT
check line "one-line entries"

: >"$work/in"
: >"$work/want"
check line "no sources"
echo ok
