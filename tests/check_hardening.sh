#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# Confirms from the built executable that it carries the release hardening:
# PIE, full RELRO, immediate binding, the stack protector, and checked libc
# calls. GCC records its switches in the debug information (each unit's
# DW_AT_producer), but no -D switches, so _FORTIFY_SOURCE shows in the calls
# it checks: the messages on stderr are printed with fprintf, which it turns
# into __fprintf_chk.
set -u
bin=$1
fail=0
check() {
    if eval "$2"; then echo "ok: $1"; else echo "MISSING: $1"; fail=1; fi
}
check "position-independent executable" "readelf -h '$bin' | grep -q 'Type:.*DYN'"
check "RELRO segment" "readelf -lW '$bin' | grep -q GNU_RELRO"
check "immediate binding" "readelf -dW '$bin' | grep -Eq 'BIND_NOW|FLAGS.*NOW'"
check "stack protector in use" "readelf --dyn-syms -W '$bin' | grep -q __stack_chk_fail"
# Every C++ unit's producer names the switch.
strong_units() {
    local producers
    producers=$(readelf --debug-dump=info "$bin" 2>/dev/null | grep 'DW_AT_producer.*GNU C++')
    [ -n "$producers" ] && ! grep -qv -- -fstack-protector-strong <<<"$producers"
}
strong=false
strong_units && strong=true
check "every unit built with -fstack-protector-strong" "$strong"
check "fprintf checked (_FORTIFY_SOURCE)" "readelf --dyn-syms -W '$bin' | grep -q __fprintf_chk"
check "no unchecked fprintf" "! readelf --dyn-syms -W '$bin' | grep -Eq ' fprintf(@|$)'"
exit $fail
