#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Gallopa developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A betting race heard through the game's own commentary (実況) on the real speech
service: the game runs with the commentary on, is played through the accessibility bus,
and the sound the voice writes is measured as the race runs, up to the 払戻 box. With
--english the player chose English in an earlier run: the game is played by its English
captions, and the service must have been told English words in an English voice.

Usage: hear_a_race.py [--english] GAME_BINARY
  (inside run_with_accessibility.sh and run_with_speech.sh, which set GALLOPA_SPEECH_OUT
  and GALLOPA_SPEECH_LOG)
"""

import glob
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import play_by_ear as ear  # noqa: E402
import pyatspi  # noqa: E402

SOUND = os.environ["GALLOPA_SPEECH_OUT"]
BYTES_PER_SECOND = 22050 * 2

ENGLISH = "--english" in sys.argv[1:]
# What the player reads in the game's language.
WORDS = {
    "commentary": "Commentary" if ENGLISH else "実況",
    "fastest": "0.3 s" if ENGLISH else "0.3秒",
    "draw": "Next Race" if ENGLISH else "出走馬",
    "start": "Start" if ENGLISH else "発走",
    "place": r"^(1st|2nd|3rd) [1-6]\." if ENGLISH else r"^[1-3]着 [1-6]\.",
    "payouts": "Payouts" if ENGLISH else "払戻",
}


def sound_bytes():
    try:
        return os.path.getsize(SOUND)
    except OSError:
        return 0


def seconds(n):
    return n / BYTES_PER_SECOND


def rms(start, end):
    """The RMS amplitude of the sound written between two offsets, as sox measures it."""
    with open(SOUND, "rb") as f:
        f.seek(start)
        part = f.read(end - start)
    with tempfile.NamedTemporaryFile(suffix=".raw") as piece:
        piece.write(part)
        piece.flush()
        stat = subprocess.run(["sox", "-t", "raw", "-r", "22050", "-e", "signed", "-b", "16",
                               "-c", "1", piece.name, "-n", "stat"],
                              capture_output=True, text=True, check=True).stderr
    for line in stat.splitlines():
        if line.startswith("RMS     amplitude"):
            return float(line.split(":")[1])
    ear.fail("sox gave no RMS amplitude: %r" % stat)


def grows_within(before, what, timeout=5.0):
    return ear.wait_for(what, lambda: sound_bytes() > before, timeout=timeout)


def commentary_switched_on(home):
    """The player switched the commentary on in an earlier run, and chose English."""
    os.makedirs(os.path.join(home, ".config", "gallopa"))
    with open(os.path.join(home, ".config", "gallopa", "gallopa.conf"), "w") as f:
        f.write("[commentary]\nenabled=true\n")
        if ENGLISH:
            f.write("[language]\ncode=en\n")


def told_the_service():
    """What the game sent the speech service, by its log: the languages and the texts."""
    said = ""
    for log in glob.glob(os.path.join(os.environ["GALLOPA_SPEECH_LOG"], "*.log")):
        with open(log, encoding="utf-8", errors="replace") as f:
            said += f.read()
    return said


def main():
    binary = [a for a in sys.argv[1:] if not a.startswith("--")][0]
    ear.run_game(binary, listen_to_a_race, prepare=commentary_switched_on)
    if ENGLISH:
        said = told_the_service()
        for heard in ("SET SELF LANGUAGE en", "|And they're off!", "|First past the post, number "):
            if heard not in said:
                ear.fail("the speech service was not told %r" % heard)
        if "|はっそう" in said:
            ear.fail("the English game spoke Japanese")
    print("PASS: a race heard through the game's commentary%s"
          % (" in English" if ENGLISH else ""), flush=True)


def listen_to_a_race(game):
    app = ear.wait_for("the game on the accessibility bus", lambda: ear.game_app(game.pid))
    turf = ear.wait_for("the race window", lambda: ear.top_level(app, ear.GAME_TITLE))
    entry = ear.wait_for("the menu entry " + WORDS["commentary"], lambda: ear.find(
        turf, pyatspi.ROLE_CHECK_MENU_ITEM, WORDS["commentary"], visible=False)
        or ear.find(turf, pyatspi.ROLE_MENU_ITEM, WORDS["commentary"], visible=False))
    state = entry.getState()
    if not state.contains(pyatspi.STATE_CHECKED) or not state.contains(pyatspi.STATE_ENABLED):
        ear.fail("the commentary switch is not on: %r" % entry.description)

    fastest = ear.wait_for("the speed entry " + WORDS["fastest"], lambda: ear.find(
        turf, pyatspi.ROLE_MENU_ITEM, WORDS["fastest"], visible=False))
    ear.act(fastest, "Press")

    before_card = sound_bytes()
    ear.act(ear.wait_for("the race button", lambda: ear.find(
        turf, pyatspi.ROLE_PUSH_BUTTON, WORDS["draw"])), "Press")
    start = ear.wait_for("the start button of the drawn card",
                         lambda: ear.find(turf, pyatspi.ROLE_PUSH_BUTTON, WORDS["start"]))
    grows_within(before_card, "the card told aloud", timeout=30)
    # The card is told in full before the start: seven utterances.
    time.sleep(2)
    at_start = sound_bytes()
    print("card: %.1f s of speech" % seconds(at_start - before_card), flush=True)

    ear.act(start, "Press")
    started = time.monotonic()
    # The sound as the race runs: the voice writes as fast as it speaks, so what was said
    # by a moment is in the file by then.
    before_places = None
    after_places = None
    third_seen = None
    box = None
    while box is None:
        if time.monotonic() - started > 240:
            ear.fail("the race did not end")
        ear.pump()
        now = sound_bytes()
        places = ear.find_all(turf, pyatspi.ROLE_LABEL, WORDS["place"])
        if not places:
            before_places = now
        elif len(places) == 3 and third_seen is None:
            third_seen = time.monotonic()
            names = [p.name for p in places]
            print("places at %.1f s: %s" % (third_seen - started, " / ".join(names)), flush=True)
        if third_seen is not None and after_places is None and time.monotonic() - third_seen > 3:
            after_places = now
        box = ear.top_level(app, WORDS["payouts"])
        time.sleep(0.05)
    at_box = sound_bytes()
    if before_places is None or after_places is None:
        ear.fail("the places did not fill well before the 払戻 box")
    during = at_box - at_start
    loudness = rms(at_start, at_box) if during > 0 else 0.0
    print("race: %.1f s of speech from 発走 to the 払戻 box, RMS amplitude %.3f; "
          "%.1f s before the first place, %.1f s as the places filled"
          % (seconds(during), loudness, seconds(before_places - at_start),
             seconds(after_places - before_places)), flush=True)
    # はっそう and the leader at the bends before any place; then the three places,
    # each a couple of seconds of speech, all before the 払戻 box.
    if seconds(before_places - at_start) < 1.0:
        ear.fail("the race was silent until the first place")
    if seconds(after_places - before_places) < 3.0:
        ear.fail("the places were not told as they filled")
    if loudness < 0.01:
        ear.fail("the race's speech is silence: RMS %.3f" % loudness)
    ear.act(ear.find(box, pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")


if __name__ == "__main__":
    main()
