#!/bin/sh
# JUCE 7.0.5 writes the scale points of a choice parameter in normalised units (0, 0.5, 1)
# while the parameter's range runs 0 to N-1, so a generic LV2 host offers each choice at a
# value that lands on another. Each scale point's value becomes its choice index.
set -eu
ttl="$1"
tmp="$ttl.tmp"
awk '
    /lv2:scalePoint \[/ { inScale = 1; index_ = 0 }
    inScale && /rdf:value/ { sub(/rdf:value [^ ;]+/, "rdf:value " index_); index_++ }
    inScale && /\] \.[ \t]*$/ { inScale = 0 }
    { print }
' "$ttl" > "$tmp"
mv "$tmp" "$ttl"
