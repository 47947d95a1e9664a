#!/usr/bin/awk -f
# Turns a machine's apt deb entries into deb-src entries for the same archive: reads sources
# on standard input and prints, for each enabled entry of type deb with a suite of the release
# `codename` (the release itself, or NAME-updates, NAME-security and the like), the same entry
# as deb-src. form=deb822 reads and writes the stanzas of .sources files, form=line the
# one-line format of sources.list.
function release_suite(s) { return s == codename || index(s, codename "-") == 1 }
function flush(   i, n, parts, suites, kept, has_deb) {
    if (nlines == 0) return
    n = split(types, parts, /[ \t]+/)
    for (i = 1; i <= n; i++) if (parts[i] == "deb") has_deb = 1
    n = split(suite_list, parts, /[ \t]+/)
    kept = ""
    for (i = 1; i <= n; i++) if (parts[i] != "" && release_suite(parts[i])) kept = kept (kept == "" ? "" : " ") parts[i]
    if (has_deb && !disabled && kept != "") {
        if (printed) print ""
        print "Types: deb-src"
        for (i = 1; i <= nlines; i++) {
            if (lines[i] ~ /^Types:/) continue
            if (lines[i] ~ /^Suites:/) { print "Suites: " kept; continue }
            print lines[i]
        }
        printed = 1
    }
    nlines = 0; types = ""; suite_list = ""; disabled = 0
}
form == "deb822" {
    if ($0 ~ /^[ \t]*$/) { flush(); next }
    if ($0 ~ /^#/) next
    lines[++nlines] = $0
    if ($0 ~ /^Types:/) { types = $0; sub(/^Types:[ \t]*/, "", types) }
    if ($0 ~ /^Suites:/) { suite_list = $0; sub(/^Suites:[ \t]*/, "", suite_list) }
    if ($0 ~ /^Enabled:[ \t]*[Nn]o/) disabled = 1
    next
}
form == "line" && $1 == "deb" {
    # deb [ options ] address suite components...
    i = 2
    if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
    if (i + 1 <= NF && release_suite($(i + 1))) { line = $0; sub(/^[ \t]*deb/, "deb-src", line); print line }
}
END { if (form == "deb822") flush() }
