#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Gallopa developers
# SPDX-License-Identifier: GPL-3.0-or-later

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
from gi.repository import Atspi, GLib

GAME_TITLE = "GallopaVer2.2"


def fail(message):
    if os.environ.get("GALLOPA_A11Y_DEBUG"):
        for event in EVENTS[-40:]:
            print("  ", event)
    print("FAIL: " + message, flush=True)
    sys.exit(1)


# What the bus announced, in order: (event type, role of the source, its name then).
EVENTS = []


def record(event):
    try:
        EVENTS.append((event.type, event.source.getRole(), event.source.name or ""))
    except Exception:  # a source gone before we read it
        pass


def listen():
    for kind in ("object:property-change:accessible-name",
                 "object:property-change:accessible-description",
                 "object:state-changed:focused"):
        pyatspi.Registry.registerEventListener(record, kind)


def pump():
    """Delivers the events that have arrived to record()."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def announced(kind, role, pattern):
    return [name for (t, r, name) in EVENTS
            if t.startswith(kind) and r == role and re.search(pattern, name)]


def wait_for(what, probe, timeout=30.0, step=0.05):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        pump()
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


def check_nothing_hidden_showing(window):
    """No control that is hidden, nor anything inside one, is reported as showing; the
    race window holds no list, no facing label and no picture but the six runners, shown
    or not."""
    stack = [(window, True)]
    while stack:
        node, parent_showing = stack.pop()
        if node is None:
            continue
        shown = showing(node)
        if shown and not parent_showing:
            fail("%s %r is showing inside a hidden control" % (node.getRoleName(), node.name))
        role = node.getRole()
        if shown and role == pyatspi.ROLE_PUSH_BUTTON and node.name == "1600M":
            fail("the hidden %s %r is exposed as showing" % (node.getRoleName(), node.name))
        if (role == pyatspi.ROLE_LIST or role == pyatspi.ROLE_LIST_ITEM
                or (role == pyatspi.ROLE_LABEL and node.name in ("L", "R"))
                or (role == pyatspi.ROLE_IMAGE and not re.match(r"^[1-6]番の馬$",
                                                                node.name or ""))):
            fail("the race window holds a %s %r" % (node.getRoleName(), node.name))
        stack.extend((node.getChildAtIndex(i), shown) for i in range(node.childCount))
    runners = find_all(window, pyatspi.ROLE_IMAGE, r"^[1-6]番の馬$")
    if len(runners) != 6:
        fail("the six runners are not all showing: %r" % [r.name for r in runners])


def check_purse(window, coins):
    wait_for("the purse named 所持金 %d" % coins,
             lambda: find(window, pyatspi.ROLE_LABEL, "所持金 %d" % coins))


def check_card(window):
    """The card read in frame order, and each frame button telling its horse."""
    labels = [n for n in descendants(window) if n.getRole() == pyatspi.ROLE_LABEL
              and showing(n) and n.name]
    rows = [(i, m) for i, n in enumerate(labels) for m in [re.match(r"^([1-6])枠 (.+)$", n.name)]
            if m]
    if [int(m.group(1)) for _, m in rows] != [1, 2, 3, 4, 5, 6]:
        fail("the card rows are not read in frame order: %r" % [m.group(0) for _, m in rows])
    for (i, m) in rows:
        frame, horse = m.group(1), m.group(2)
        condition = labels[i + 1].name  # the condition label follows the row's name
        button = find(window, pyatspi.ROLE_PUSH_BUTTON, frame)
        said = button.description or ""
        wanted = r"^%s枠 %s %s \(\d+,\d+,\d+,\d+\) .* 単勝 \d+(\.\d)?倍$" % (
            frame, re.escape(horse), re.escape(condition))
        if not re.match(wanted, said):
            fail("frame button %s says %r, not its horse, condition, record and odds"
                 % (frame, said))
        print("frame %s: %s" % (frame, said), flush=True)
    return rows[0][1].group(2)


def check_bet_window(bet, horse):
    """Each ticket button says its ticket and odds; the window's description its horse."""
    if bet.description != "1枠 " + horse:
        fail("the bet window describes itself as %r, not by its horse" % bet.description)
    tickets = [n.name for n in descendants(bet) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
               and re.match(r"^(単勝 1|連複 [1-6]-[1-6]) \d+(\.\d)?倍$", n.name or "")]
    if len(tickets) != 6:
        fail("the bet window's ticket buttons do not say their odds: %r" % tickets)
    print("bet window 1: %s / %s" % (bet.description, " / ".join(tickets)), flush=True)
    wait_for("the stake named 賭け金 0", lambda: find(bet, pyatspi.ROLE_LABEL, "賭け金 0"))
    wait_for("the bet window's purse named 所持金 10000",
             lambda: find(bet, pyatspi.ROLE_LABEL, "所持金 10000"))


def check_modal_window(app, turf, entry, title, close, fields=()):
    """A window a menu entry opens modally is a dialog to assistive technology; each of
    its text boxes is named by its label."""
    item = wait_for("the menu entry " + entry,
                    lambda: find(turf, pyatspi.ROLE_MENU_ITEM, entry, visible=False))
    # The entry's action returns only once the modal window closes: the call is left
    # to time out while the window is read and closed.
    Atspi.set_timeout(500, -1)
    try:
        act(item, "Press")
    except GLib.Error:
        pass
    finally:
        Atspi.set_timeout(25000, -1)
    window = wait_for(title + " as a dialog",
                      lambda: top_level(app, title, roles=(pyatspi.ROLE_DIALOG,)))
    for field in fields:
        wait_for("the box named " + field,
                 lambda: find(window, pyatspi.ROLE_TEXT, field) or find(window, pyatspi.ROLE_ENTRY, field))
    act(wait_for("its " + close, lambda: find(window, pyatspi.ROLE_PUSH_BUTTON, close)), "Press")
    wait_for(title + " to close", lambda: top_level(app, title) is None)
    print("%s: dialog" % title, flush=True)


def check_view(app, turf, entry, title, patterns):
    """A view a menu entry opens beside the race window: a dialog whose labels say what
    they show."""
    act(wait_for("the menu entry " + entry,
                 lambda: find(turf, pyatspi.ROLE_MENU_ITEM, entry, visible=False)), "Press")
    window = wait_for(title + " as a dialog",
                      lambda: top_level(app, title, roles=(pyatspi.ROLE_DIALOG,)))
    for pattern in patterns:
        wait_for("a label %s in %s" % (pattern, title),
                 lambda: find(window, pyatspi.ROLE_LABEL, pattern=pattern))
    print("%s: %s" % (title, " / ".join(n for n in texts_of(window)
                                         if any(re.search(p, n) for p in patterns))), flush=True)


def run_game(binary, play_it, prepare=None, env=None, stderr=None):
    """Starts the game in a home of its own, as a screen reader meets it, and plays it
    with play_it(game); prepare(home) may lay files there first. `env` adds to its
    environment, `stderr` takes what it writes there."""
    home = tempfile.mkdtemp(prefix="gallopa-a11y-")
    folder = os.path.join(home, "start")
    os.makedirs(folder)
    if prepare:
        prepare(home)
    game_env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                    XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                    QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                    QT_QPA_PLATFORM="xcb", **(env or {}))
    listen()
    game = subprocess.Popen([os.path.abspath(binary)], cwd=folder, env=game_env, stderr=stderr)
    try:
        play_it(game)
    finally:
        game.kill()
        game.wait()


def main():
    run_game(sys.argv[1], play)
    print("PASS: a betting race played by ear", flush=True)


def play(game):
    app = wait_for("the game on the accessibility bus", lambda: game_app(game.pid))
    turf = wait_for("the race window", lambda: top_level(app, GAME_TITLE))
    check_purse(turf, 10000)
    idle = wait_for("the race button", lambda: find(turf, pyatspi.ROLE_PUSH_BUTTON, "出走馬"))
    if idle.description != "所持金 10000":
        fail("the idle race button tells %r, not the purse" % idle.description)
    check_nothing_hidden_showing(turf)

    check_modal_window(app, turf, "過去の勝ち馬....", "過去の勝ち馬", "閉じる")
    check_modal_window(app, turf, "過去の馬の記録....", "過去の馬の記録", "閉じる")
    check_modal_window(app, turf, "逃げタイプ....", "逃げタイプ", "Cancel",
                       fields=("馬の名前", "ファイル名", "コメント"))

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
    # The new caption reaches a screen reader as the button's name change.
    wait_for("the caption change 発走 on the bus",
             lambda: announced("object:property-change:accessible-name",
                               pyatspi.ROLE_PUSH_BUTTON, r"^発走$"))
    wait_for("the frame buttons' descriptions on the bus",
             lambda: len(set(announced("object:property-change:accessible-description",
                                       pyatspi.ROLE_PUSH_BUTTON, r"^[1-6]$"))) == 6)
    horse_of_frame_1 = check_card(turf)
    check_nothing_hidden_showing(turf)

    # A ticket: bet window 1, one click on the win ticket, Bet.
    act(wait_for("frame button 1", lambda: find(turf, pyatspi.ROLE_PUSH_BUTTON, "1")), "Press")
    bet = wait_for("bet window 1 as a dialog",
                   lambda: top_level(app, "Bet On...", roles=(pyatspi.ROLE_DIALOG,)))
    check_bet_window(bet, horse_of_frame_1)
    act(wait_for("the win ticket", lambda: find(bet, pyatspi.ROLE_PUSH_BUTTON,
                                               pattern=r"^単勝 1 ")), "Press")
    wait_for("the pending stake named 賭け金 100", lambda: find(bet, pyatspi.ROLE_LABEL, "賭け金 100"))
    wait_for("the bet window's purse named 所持金 9900",
             lambda: find(bet, pyatspi.ROLE_LABEL, "所持金 9900"))
    act(wait_for("the Bet button", lambda: find(bet, pyatspi.ROLE_PUSH_BUTTON, "Bet")), "Press")
    wait_for("the bet window to close", lambda: top_level(app, "Bet On...") is None)
    wait_for("the purse less the stake", lambda: "9900" in " ".join(texts_of(turf)))
    check_purse(turf, 9900)
    check_view(app, turf, "馬券....", "馬券", [r"^馬券1 単1$", r"^賭け金 100$", r"^馬券2 なし$"])
    check_view(app, turf, "オッズ表....", "Odds",
               [r"^単勝 1 \d+(\.\d)?倍$", r"^連複 1-2 \d+(\.\d)?倍$", r"^連複 5-6 \d+(\.\d)?倍$"])

    del EVENTS[:]
    act(start, "Press")
    places = wait_for("three places", lambda: (lambda p: p if len(p) == 3 else None)(
        find_all(turf, pyatspi.ROLE_LABEL, r"^[1-3]着 [1-6]\.")), timeout=240)
    names = [p.name for p in places]
    if [n[0] for n in names] != ["1", "2", "3"] or len({n[3] for n in names}) != 3:
        fail("places are not three ranks of three different frames: %r" % names)
    print("places: " + " / ".join(names), flush=True)
    # Each place reached the bus as it filled, first place first.
    filled = wait_for("the places' name changes on the bus", lambda: (
        lambda a: a if len(a) == 3 else None)(announced(
            "object:property-change:accessible-name", pyatspi.ROLE_LABEL, r"^[1-3]着 ")))
    if filled != names:
        fail("the bus announced the places as %r, not %r" % (filled, names))

    payout = wait_for("the 払戻 box", lambda: top_level(app, "払戻"), timeout=60)
    text = " ".join(texts_of(payout))
    winner = names[0][3]
    if not re.search(r"単勝\s+%s\s+\d+" % winner, text) or "連複" not in text:
        fail("the 払戻 box does not read the payouts: %r" % text)
    print("払戻: " + text.replace("\r", " / ").replace("\n", " / "), flush=True)
    act(find(payout, pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")
    if winner == "1":
        cash = wait_for("the 換金 box", lambda: top_level(app, "換金"))
        act(find(cash, pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")
    back = wait_for("the race button back",
                    lambda: find(turf, pyatspi.ROLE_PUSH_BUTTON, "出走馬"))
    # The race button, where the focus returns, tells the standings of the race and
    # the purse after it.
    purse = wait_for("the purse after the race", lambda: find(
        turf, pyatspi.ROLE_LABEL, pattern=r"^所持金 \d+$"))
    if back.description != " ".join(names + [purse.name]):
        fail("the race button tells %r, not the places %r and %r"
             % (back.description, names, purse.name))
    check_nothing_hidden_showing(turf)
    check_commentary_without_a_voice(turf)


def check_commentary_without_a_voice(turf):
    """This session has no speech service: switched on, 「実況」 is disabled, and a screen
    reader reading the menu hears why, as the entry's description."""
    def entry():
        return (find(turf, pyatspi.ROLE_CHECK_MENU_ITEM, "実況", visible=False)
                or find(turf, pyatspi.ROLE_MENU_ITEM, "実況", visible=False))
    act(wait_for("the menu entry 実況", entry), "Press")
    disabled = wait_for("実況 disabled for want of a speech service", lambda: (
        lambda e: e if e and not e.getState().contains(pyatspi.STATE_ENABLED) else None)(entry()))
    if not disabled.description.startswith("音声合成サービスが使えません"):
        fail("the disabled 実況 tells %r, not why it is disabled" % disabled.description)
    print("実況: disabled, described %r" % disabled.description, flush=True)


if __name__ == "__main__":
    main()
