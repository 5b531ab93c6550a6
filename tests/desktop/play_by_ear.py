#!/usr/bin/python3
"""A whole betting race played through the accessibility bus, as a screen-reader user
plays it: every step finds controls by their role and accessible name and works them by
their accessibility actions; every check reads what assistive technology is told.

Usage: play_by_ear.py GAME_BINARY  (inside run_with_accessibility.sh)
"""

import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi

GAME_TITLE = "GallopaVer2.2"


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def wait_for(what, probe, timeout=30.0, step=0.05):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # the tree changes under us while windows come and go
            found = None
        if found:
            return found
        time.sleep(step)
    if os.environ.get("GALLOPA_A11Y_DEBUG"):  # which windows the bus offered instead
        for a in descendants(pyatspi.Registry.getDesktop(0)):
            if a.getRoleName() in ("frame", "dialog", "alert", "filler", "window"):
                print("  ", a.getRoleName(), repr(a.name), showing(a))
    fail("timed out waiting for " + what)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def descendants(root):
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        yield node
        stack.extend(node.getChildAtIndex(i) for i in reversed(range(node.childCount)))


def find(root, role, name=None, pattern=None, visible=True):
    for node in descendants(root):
        if node.getRole() != role:
            continue
        if name is not None and node.name != name:
            continue
        if pattern is not None and not re.search(pattern, node.name or ""):
            continue
        if visible and not showing(node):
            continue
        return node
    return None


def find_all(root, role, pattern, visible=True):
    return [n for n in descendants(root)
            if n.getRole() == role and re.search(pattern, n.name or "")
            and (showing(n) or not visible)]


def act(node, action_name):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == action_name:
            actions.doAction(i)
            return
    fail("%r has no action %s" % (node.name, action_name))


def game_app(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def top_level(app, title, roles=(pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.name == title and w.getRole() in roles and showing(w):
            return w
    return None


def texts_of(window):
    return [n.name for n in descendants(window) if n.getRole() == pyatspi.ROLE_LABEL and n.name]


def main():
    binary = os.path.abspath(sys.argv[1])
    home = tempfile.mkdtemp(prefix="gallopa-a11y-")
    folder = os.path.join(home, "start")
    os.makedirs(folder)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"),
               QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_QPA_PLATFORM="xcb")
    game = subprocess.Popen([binary], cwd=folder, env=env)
    try:
        play(game)
    finally:
        game.kill()
        game.wait()
    print("PASS: a betting race played by ear", flush=True)


def play(game):
    app = wait_for("the game on the accessibility bus", lambda: game_app(game.pid))
    turf = wait_for("the race window", lambda: top_level(app, GAME_TITLE))

    # Hidden controls are not offered as showing: the course button and the countdown.
    if find(turf, pyatspi.ROLE_PUSH_BUTTON, "1600M") is not None:
        fail("the hidden course button is exposed as showing")

    # The fastest race speed, from the speed menu.
    fastest = wait_for("the speed entry 0.3秒",
                       lambda: find(turf, pyatspi.ROLE_MENU_ITEM, "0.3秒", visible=False))
    act(fastest, "Press")
    wait_for("the tick on 0.3秒",
             lambda: fastest.getState().contains(pyatspi.STATE_CHECKED))

    act(wait_for("the race button", lambda: find(turf, pyatspi.ROLE_PUSH_BUTTON, "出走馬")),
        "Press")
    start = wait_for("the start button of the drawn card",
                     lambda: find(turf, pyatspi.ROLE_PUSH_BUTTON, "発走"))

    # A ticket: bet window 1, one click on the win ticket, Bet.
    act(wait_for("frame button 1", lambda: find(turf, pyatspi.ROLE_PUSH_BUTTON, "1")), "Press")
    bet = wait_for("bet window 1", lambda: top_level(app, "Bet On..."))
    act(wait_for("the win ticket", lambda: find(bet, pyatspi.ROLE_PUSH_BUTTON, "単1")), "Press")
    wait_for("the pending stake of 100", lambda: "100" in texts_of(bet))
    act(wait_for("the Bet button", lambda: find(bet, pyatspi.ROLE_PUSH_BUTTON, "Bet")), "Press")
    wait_for("the bet window to close", lambda: top_level(app, "Bet On...") is None)
    wait_for("the purse less the stake", lambda: "9900" in " ".join(texts_of(turf)))

    act(start, "Press")
    places = wait_for("three places", lambda: (lambda p: p if len(p) == 3 else None)(
        find_all(turf, pyatspi.ROLE_LABEL, r"^[1-6]\.")), timeout=240)
    names = [p.name for p in places]
    if len({n[0] for n in names}) != 3:
        fail("places are not three different frames: %r" % names)
    print("places: " + " / ".join(names), flush=True)

    payout = wait_for("the 払戻 box", lambda: top_level(app, "払戻"), timeout=60)
    text = " ".join(texts_of(payout))
    winner = names[0][0]
    if not re.search(r"単勝\s+%s\s+\d+" % winner, text) or "連複" not in text:
        fail("the 払戻 box does not read the payouts: %r" % text)
    print("払戻: " + text.replace("\r", " / ").replace("\n", " / "), flush=True)
    act(find(payout, pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")
    if winner == "1":
        cash = wait_for("the 換金 box", lambda: top_level(app, "換金"))
        act(find(cash, pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")
    wait_for("the race button back", lambda: find(turf, pyatspi.ROLE_PUSH_BUTTON, "出走馬"))


if __name__ == "__main__":
    main()
