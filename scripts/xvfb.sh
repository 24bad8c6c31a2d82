# shellcheck shell=bash
# Sourced by the other scripts: start_private_xvfb starts an Xvfb display of
# our own, exports DISPLAY and stops the server when the calling script ends.

start_private_xvfb() {
    local dir
    dir=$(mktemp -d)
    # Xvfb picks a free display number and writes it to fd 3.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
    XVFB_PID=$!
    XVFB_DIR=$dir
    trap 'kill "$XVFB_PID" 2>/dev/null; rm -rf "$XVFB_DIR"' EXIT
    local _
    for _ in $(seq 200); do
        [ -s "$dir/display" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || { cat "$dir/xvfb.log" >&2; return 1; }
        sleep 0.1
    done
    [ -s "$dir/display" ] || { echo "Xvfb did not start" >&2; return 1; }
    DISPLAY=":$(head -n1 "$dir/display")"
    export DISPLAY
}

# openbox announces itself on the root window; picom names the window that
# holds the compositing manager's selection.
desktop_ready() {
    wmctrl -m >/dev/null 2>&1 && xwininfo -root -children | grep -q '"picom"'
}

# with_desktop COMMAND...: runs COMMAND on the private display with openbox,
# a click-to-focus window manager, and the picom compositor running, as on a
# desktop; stops both afterwards. Fails if either does not come up.
with_desktop() {
    local status=0 openbox='' picom='' _
    for _ in $(seq 300); do
        # The server resets when its last client leaves, and drops a client
        # that connects while it does: one that ended is started again.
        if [ -z "$openbox" ] || ! kill -0 "$openbox" 2>/dev/null; then
            openbox --sm-disable >>"$XVFB_DIR/openbox.log" 2>&1 &
            openbox=$!
        fi
        if [ -z "$picom" ] || ! kill -0 "$picom" 2>/dev/null; then
            picom --backend xrender >>"$XVFB_DIR/picom.log" 2>&1 &
            picom=$!
        fi
        sleep 0.1
        desktop_ready && break
    done
    if ! desktop_ready; then
        echo "openbox or picom did not start" >&2
        cat "$XVFB_DIR/openbox.log" "$XVFB_DIR/picom.log" >&2
        # xkbcomp's warnings about the keymap fill most of the server's log.
        kill -0 "$XVFB_PID" 2>/dev/null && echo "Xvfb ($DISPLAY) is running" >&2 ||
            echo "Xvfb ($DISPLAY) has exited" >&2
        grep -v -e '^>' -e 'xkbcomp' -e 'XKEYBOARD' "$XVFB_DIR/xvfb.log" | tail -n 40 >&2
        status=1
    else
        "$@" || status=$?
    fi
    kill "$picom" "$openbox" 2>/dev/null || true
    wait "$picom" "$openbox" 2>/dev/null || true
    return $status
}
