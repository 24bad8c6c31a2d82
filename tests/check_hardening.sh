#!/usr/bin/env bash
# Confirms from the built executable that it carries the release hardening:
# PIE, full RELRO, immediate binding and the stack protector. GCC records no
# -D switches in a binary, and our code makes no libc call that fortification
# would check, so _FORTIFY_SOURCE=2 is confirmed from the options the
# executable's sources were compiled with (second argument).
set -u
bin=$1
options=$2
fail=0
check() {
    if eval "$2"; then echo "ok: $1"; else echo "MISSING: $1"; fail=1; fi
}
check "position-independent executable" "readelf -h '$bin' | grep -q 'Type:.*DYN'"
check "RELRO segment" "readelf -lW '$bin' | grep -q GNU_RELRO"
check "immediate binding" "readelf -dW '$bin' | grep -Eq 'BIND_NOW|FLAGS.*NOW'"
check "stack protector in use" "readelf --dyn-syms -W '$bin' | grep -q __stack_chk_fail"
check "built with -fstack-protector-strong" "readelf -p .GCC.command.line '$bin' | grep -q -- -fstack-protector-strong"
check "compiled with -D_FORTIFY_SOURCE=2" "grep -q -- -D_FORTIFY_SOURCE=2 <<<'$options'"
exit $fail
