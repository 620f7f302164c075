#!/bin/sh
# Fails if the program file carries any of the test seams: the call that installs hooks, the
# platform_testing namespace, the drawing recorder or the queued answers of the seams. Only
# test programs may link platform/testing.
set -u
program=$1
if ! symbols=$(nm -C "$program"); then
    echo "nm could not read $program"
    exit 1
fi
# An empty or stripped listing would let any program pass: the layer's own hooks pointer,
# which the program keeps (null), must be there.
if [ -z "$symbols" ]; then
    echo "nm printed no symbols for $program"
    exit 1
fi
if ! printf '%s\n' "$symbols" | grep -q 'platform_hooks::Installed()'; then
    echo "the symbols of $program do not show the layer's hooks pointer; is it stripped?"
    exit 1
fi
seams=$(printf '%s\n' "$symbols" |
    grep -E 'platform_hooks::Install\(|platform_testing::|Recorder|Pending')
if [ -n "$seams" ]; then
    echo "$program carries test seams:"
    printf '%s\n' "$seams"
    exit 1
fi
echo "$(printf '%s\n' "$symbols" | wc -l) symbols, no test seams"
