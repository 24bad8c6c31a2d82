# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# shellcheck shell=bash
# Sourced by the other scripts: start_private_xvfb starts an Xvfb display of
# our own, exports DISPLAY and stops the server when the calling script ends;
# with_desktop runs a command there under a window manager and a compositor;
# with_tiling, under a tiling window manager;
# with_compositor runs one under a Wayland desktop's compositor, on its
# Xwayland, with no Xvfb at all. Both name that display to the tests in
# STROKVA_TEST_DISPLAY: without it, every test program starts an Xvfb of its
# own (tests/display.h).

# Where this file and the files it uses are.
STROKVA_SCRIPTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

start_private_xvfb() {
    local dir
    dir=$(mktemp -d)
    # Xvfb picks a free display number and writes it to fd 3. Without
    # -noreset it resets whenever its last client leaves, between two tests
    # for one, and a client that connects meanwhile finds no display.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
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

# showing_desktop 0|1: whether the root says the window manager shows the
# desktop (1) or the windows (0).
showing_desktop() {
    xprop -root _NET_SHOWING_DESKTOP 2>/dev/null | grep -q "= $1\$"
}

# openbox_config FILE: writes openbox's own default configuration to FILE,
# with a rule for Strokva's window by its class, as a user writes one: it
# keeps the window off the task bar, which changes nothing else it does.
openbox_config() {
    sed 's|^</applications>|  <application class="Strokva"><skip_taskbar>yes</skip_taskbar></application>\n&|' \
        /etc/xdg/openbox/rc.xml >"$1"
    grep -q '<application class="Strokva">' "$1" || { echo "no <applications> in openbox's rc.xml" >&2; return 1; }
}

# with_desktop COMMAND...: runs COMMAND on the private display with openbox,
# a click-to-focus window manager, and the picom compositor running, as on a
# desktop; stops both afterwards. Fails if either does not come up. Both get
# a configuration, data, state and cache folder of their own in the
# display's folder, and openbox its configuration there.
with_desktop() {
    local status=0 openbox='' picom='' answered=false _
    mkdir -p "$XVFB_DIR/config" "$XVFB_DIR/data" "$XVFB_DIR/state" "$XVFB_DIR/cache"
    openbox_config "$XVFB_DIR/openbox.xml" || return 1
    local home=(env XDG_CONFIG_HOME="$XVFB_DIR/config" XDG_DATA_HOME="$XVFB_DIR/data"
                XDG_STATE_HOME="$XVFB_DIR/state" XDG_CACHE_HOME="$XVFB_DIR/cache")
    for _ in $(seq 300); do
        # A server that resets when its last client leaves drops a client
        # that connects while it does: one that ended is started again.
        if [ -z "$openbox" ] || ! kill -0 "$openbox" 2>/dev/null; then
            "${home[@]}" openbox --sm-disable --config-file "$XVFB_DIR/openbox.xml" >>"$XVFB_DIR/openbox.log" 2>&1 &
            openbox=$!
        fi
        if [ -z "$picom" ] || ! kill -0 "$picom" 2>/dev/null; then
            "${home[@]}" picom --backend xrender >>"$XVFB_DIR/picom.log" 2>&1 &
            picom=$!
        fi
        sleep 0.1
        # openbox announces itself before it manages windows, and a window
        # mapped in the moment after is never managed (measured: 20 of 20
        # mapped at once, none of 20 mapped 50 ms later). It is up once its
        # event loop has answered a request: to show the desktop, asked
        # again until it does.
        if desktop_ready; then
            showing_desktop 1 && answered=true && break
            wmctrl -k on || true
        fi
    done
    if "$answered"; then
        wmctrl -k off || true
        for _ in $(seq 100); do
            showing_desktop 0 && break
            sleep 0.1
        done
    fi
    if ! "$answered" || ! desktop_ready || ! showing_desktop 0; then
        echo "openbox or picom did not start, or openbox did not answer" >&2
        cat "$XVFB_DIR/openbox.log" "$XVFB_DIR/picom.log" >&2
        # xkbcomp's warnings about the keymap fill most of the server's log.
        kill -0 "$XVFB_PID" 2>/dev/null && echo "Xvfb ($DISPLAY) is running" >&2 ||
            echo "Xvfb ($DISPLAY) has exited" >&2
        grep -v -e '^>' -e 'xkbcomp' -e 'XKEYBOARD' "$XVFB_DIR/xvfb.log" | tail -n 40 >&2
        status=1
    else
        STROKVA_TEST_DISPLAY=$DISPLAY "$@" || status=$?
    fi
    kill "$picom" "$openbox" 2>/dev/null || true
    wait "$picom" "$openbox" 2>/dev/null || true
    return $status
}

# with_tiling COMMAND...: runs COMMAND on the private display under i3, a
# tiling window manager, which gives every window it shows a tile of its
# own, whatever size the window asked for; stops i3 afterwards. Fails if i3
# does not come up. i3 gets a configuration of its own, and its IPC socket
# and runtime folder in the display's folder: with none of the user's, i3
# would start its configuration wizard, a window over the tile.
with_tiling() {
    local status=0 i3 _
    mkdir -p "$XVFB_DIR/i3"
    chmod 700 "$XVFB_DIR/i3"
    printf 'font pango:monospace 8\nipc-socket %s\n' "$XVFB_DIR/i3/ipc" >"$XVFB_DIR/i3/config"
    XDG_RUNTIME_DIR="$XVFB_DIR/i3" i3 -c "$XVFB_DIR/i3/config" >>"$XVFB_DIR/i3.log" 2>&1 &
    i3=$!
    # i3 announces itself before it manages windows; it answers on its IPC
    # socket from its event loop, once it does.
    for _ in $(seq 300); do
        i3-msg -s "$XVFB_DIR/i3/ipc" -t get_version >/dev/null 2>&1 && break
        kill -0 "$i3" 2>/dev/null || break
        sleep 0.1
    done
    if ! i3-msg -s "$XVFB_DIR/i3/ipc" -t get_version >/dev/null 2>&1; then
        echo "i3 did not start, or did not answer" >&2
        cat "$XVFB_DIR/i3.log" >&2
        status=1
    else
        STROKVA_TEST_DISPLAY=$DISPLAY "$@" || status=$?
    fi
    kill "$i3" 2>/dev/null || true
    wait "$i3" 2>/dev/null || true
    return $status
}

# compositor_command NAME SESSION DIR: sets COMPOSITOR to the command that
# starts the Wayland compositor NAME headless, on a 1280 x 1024 screen (labwc:
# 1280 x 720, the size wlroots gives a headless screen), with
# its Xwayland and a session bus of its own, and runs the program SESSION
# there as the session, DISPLAY set. DIR is the compositor's runtime folder;
# its Wayland socket is named after it, and DIR/config is its configuration
# folder.
compositor_command() {
    local name=$1 session=$2 dir=$3
    case $name in
    mutter)
        # scripts/session-bus.conf says why mutter gets a session bus of our own.
        COMPOSITOR=(dbus-run-session --config-file="$STROKVA_SCRIPTS/session-bus.conf" --
                    mutter --headless --wayland --virtual-monitor 1280x1024
                    --wayland-display "${dir##*/}" -- "$session") ;;
    kwin)
        # Debian 12's kwin_wayland carries a file capability, which a
        # container may not be allowed to grant: it then does not start at
        # all. A copy has none.
        cp /usr/bin/kwin_wayland "$dir/kwin_wayland"
        # kwin 6.7 hands Xwayland's XTest input to its own input server and
        # first asks the user whether the client may control the pointer and
        # keyboard; headless, no one answers. This is what System Settings
        # writes when the user allows it; earlier kwins have no such setting.
        printf '[Xwayland]\nXwaylandEisNoPrompt=true\n' >"$dir/config/kwinrc"
        COMPOSITOR=(dbus-run-session -- "$dir/kwin_wayland" --virtual --xwayland --width 1280 --height 1024
                    --socket "${dir##*/}" --exit-with-session "$session") ;;
    labwc)
        COMPOSITOR=(dbus-run-session -- env WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=1
                    labwc --session "$session") ;;
    *)
        echo "with_compositor: no compositor named $name" >&2
        return 1 ;;
    esac
}

# with_compositor NAME COMMAND...: starts the Wayland compositor NAME (mutter,
# kwin or labwc) as a desktop session would, runs COMMAND on its Xwayland
# once a window manager runs there, and stops the compositor afterwards.
# COMMAND's output is shown as it comes; the compositor's own goes to a log,
# shown when the command fails or the compositor ends before it.
with_compositor() {
    local name=$1 dir status=1 compositor shown _
    shift
    # Xwayland makes its socket in /tmp/.X11-unix; mutter starts no Xwayland
    # unless everyone may write there, as on a desktop.
    if [ "$(stat -c %a /tmp/.X11-unix 2>/dev/null)" != 1777 ] &&
        ! { mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix; }; then
        echo "with_compositor: /tmp/.X11-unix must be a folder everyone may write to" >&2
        return 1
    fi
    dir=$(mktemp -d "${TMPDIR:-/tmp}/strokva-$name.XXXXXX")
    # A configuration, data, state and cache of its own, as on a new account:
    # the user's files for this desktop neither change the tests nor are
    # changed by them, and go with the run folder.
    mkdir "$dir/config" "$dir/data" "$dir/state" "$dir/cache"
    # The session runs COMMAND once a window manager is up and leaves its
    # exit status where we wait for it.
    {
        echo '#!/usr/bin/env bash'
        printf 'cd %q\n' "$PWD"
        printf 'output=%q status=%q\n' "$dir/output" "$dir/status"
        # shellcheck disable=SC2016 # expanded by the session
        echo 'for _ in $(seq 600); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done'
        # shellcheck disable=SC2016 # expanded by the session
        echo 'wmctrl -m >/dev/null 2>&1 || { echo "no window manager came up on $DISPLAY in 60 s" >"$output"; echo 1 >"$status"; exit; }'
        # Xwayland 24.1.14 under labwc 0.20 loses the first XTest input of its
        # session (the first test's first drag or key, in each of 4 runs), so the
        # session sends a harmless key first.
        echo 'xdotool key shift'
        # shellcheck disable=SC2016 # expanded by the session
        printf 'STROKVA_TEST_DISPLAY=$DISPLAY '
        printf '%q ' "$@"
        # shellcheck disable=SC2016 # expanded by the session
        echo '>"$output" 2>&1; echo $? >"$status"'
    } >"$dir/session"
    chmod +x "$dir/session"
    : >"$dir/output"
    compositor_command "$name" "$dir/session" "$dir" || { rm -rf "$dir"; return 1; }
    # The runtime folder is private, as a session's is; a session of its own
    # lets us stop the compositor with its D-Bus, Xwayland and every program
    # it started.
    XDG_RUNTIME_DIR=$dir XDG_CONFIG_HOME=$dir/config XDG_DATA_HOME=$dir/data XDG_STATE_HOME=$dir/state \
        XDG_CACHE_HOME=$dir/cache setsid "${COMPOSITOR[@]}" >"$dir/compositor.log" 2>&1 </dev/null &
    compositor=$!
    tail -n +1 -f --pid="$compositor" "$dir/output" &
    shown=$!
    while [ ! -s "$dir/status" ] && kill -0 "$compositor" 2>/dev/null; do
        sleep 1
    done
    if [ -s "$dir/status" ]; then
        status=$(cat "$dir/status")
    else
        echo "$name ended before the command did" >&2
    fi
    kill -TERM -- "-$compositor" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$compositor" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL -- "-$compositor" 2>/dev/null || true
    wait "$compositor" "$shown" 2>/dev/null || true
    if [ "$status" -ne 0 ]; then
        echo "---- $name's log" >&2
        tail -n 60 "$dir/compositor.log" >&2
    fi
    rm -rf "$dir"
    return "$status"
}
