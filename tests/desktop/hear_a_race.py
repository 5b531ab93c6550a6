#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Gallopa developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A betting race heard through the game's own commentary (実況) on the real speech
service, in real time: speech-dispatcher speaks through a PulseAudio server of the
test's own, whose null sink plays at the pace a desktop's loudspeaker does, and the test
records what it plays. The game runs with the commentary on at the fastest race speed
and is played through the accessibility bus as a player who hears it would: a card, a
ticket bought while the card is still being told (two clicks, then Bet), the start
while the card is still being told, the race, the settlement's boxes.

The game's voice logs (gallopa.speech, debug) when each utterance was told it, which is
the moment of the race's event, and when it handed each to the speech service; the
recording gives when each was heard. The test prints the lag from event to speech of
every utterance. A lag is a measure, not a verdict: the test fails only on what cannot
come from a slow machine, an event never heard or heard many seconds late.

With --english the player chose English in an earlier run: the game is played by its
English captions, and the service must have been told English words in an English
voice.

Usage: hear_a_race.py [--english] GAME_BINARY
  (inside run_with_accessibility.sh, run_with_sound.sh and run_with_speech.sh)
  GALLOPA_SPEECH_KEEP=PATH keeps the game's log (PATH.log), the recording (PATH.raw, raw
  signed 16-bit samples, 22050 Hz, mono) and the monotonic time of its first sample
  (PATH.origin).
"""

import array
import glob
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import play_by_ear as ear  # noqa: E402
import pyatspi  # noqa: E402

RATE = 22050
BYTES_PER_SECOND = RATE * 2
WINDOW = 0.005  # seconds of sound judged loud or quiet at once
# The null sink plays digital silence; espeak-ng's quietest sounds are far above this.
LOUD = 200
# An event heard later than this is no slow machine: the voice did not keep up.
GROSS_LAG = 5.0

ENGLISH = "--english" in sys.argv[1:]
# What the player reads in the game's language.
WORDS = {
    "commentary": "Commentary" if ENGLISH else "実況",
    "fastest": "0.3 s" if ENGLISH else "0.3秒",
    "draw": "Next Race" if ENGLISH else "出走馬",
    "start": "Start" if ENGLISH else "発走",
    "win ticket": r"^(Win|単勝) 1 ",
    "place": r"^(1st|2nd|3rd) [1-6]\." if ENGLISH else r"^[1-3]着 [1-6]\.",
    "payouts": "Payouts" if ENGLISH else "払戻",
    "cash in": "Cash In" if ENGLISH else "換金",
}

# The kinds of utterance that tell an event, held to the lag; a card's frames and the
# purse read on from the utterance before them, as soon as the voice is free.
EVENTS = ("card", "stake", "ticket", "start", "leader", "place", "payout")


class Recording:
    """What the sound server plays, recorded from its monitor as it plays. The time of a
    sample is found from when the recorder handed it over: the earliest any chunk came
    after its sound, which leaves out no more than the recorder's own latency."""

    def __init__(self):
        env = dict(os.environ, PULSE_SERVER=os.environ["GALLOPA_SOUND_SERVER"])
        self.process = subprocess.Popen(
            ["parecord", "--raw", "--format=s16le", "--rate=%d" % RATE, "--channels=1",
             "--latency-msec=10", "--device=gallopa_listen"],
            stdout=subprocess.PIPE, env=env)
        self.data = bytearray()
        self.origin = None
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        fd = self.process.stdout.fileno()
        while True:
            chunk = os.read(fd, 4096)
            if not chunk:
                return
            now = time.monotonic()
            with self.lock:
                self.data += chunk
                began = now - len(self.data) / BYTES_PER_SECOND
                self.origin = began if self.origin is None else min(self.origin, began)

    def stop(self):
        self.process.terminate()
        self.process.wait()
        self.reader.join()
        with self.lock:
            samples = array.array("h")
            samples.frombytes(bytes(self.data[:len(self.data) // 2 * 2]))
        step = int(RATE * WINDOW)
        self.loud = [max(map(abs, samples[i:i + step])) > LOUD
                     for i in range(0, len(samples) - step + 1, step)]
        self.samples = samples

    def index(self, t):
        return max(0, int((t - self.origin) / WINDOW))

    def time(self, i):
        return self.origin + i * WINDOW

    def onset_after(self, t):
        """When an utterance handed to the speech service at t was first heard: the
        first sound after a quiet moment, from t on. The sound still playing then, the
        end of what was cut short for it, stops before it begins."""
        i = max(1, self.index(t - WINDOW))
        while i < len(self.loud) and not (self.loud[i] and not self.loud[i - 1]):
            i += 1
        return self.time(i) if i < len(self.loud) else None

    def speech_seconds(self, t0, t1):
        return sum(self.loud[self.index(t0):self.index(t1)]) * WINDOW

    def longest_pause(self, t0, t1):
        """The longest quiet stretch between two sounds from t0 to t1."""
        longest = run = 0
        sounded = False
        for loud in self.loud[self.index(t0):self.index(t1)]:
            if loud:
                if sounded:
                    longest = max(longest, run)
                sounded, run = True, 0
            else:
                run += 1
        return longest * WINDOW

    def rms(self, t0, t1):
        """The RMS amplitude of what was played from t0 to t1, as sox measures it."""
        step = int(RATE * WINDOW)
        part = self.samples[self.index(t0) * step:self.index(t1) * step]
        with tempfile.NamedTemporaryFile(suffix=".raw") as piece:
            piece.write(part.tobytes())
            piece.flush()
            stat = subprocess.run(["sox", "-t", "raw", "-r", str(RATE), "-e", "signed", "-b",
                                   "16", "-c", "1", piece.name, "-n", "stat"],
                                  capture_output=True, text=True, check=True).stderr
        for line in stat.splitlines():
            if line.startswith("RMS     amplitude"):
                return float(line.split(":")[1])
        ear.fail("sox gave no RMS amplitude: %r" % stat)


LOG_LINE = re.compile(r"^\s*(\d+\.\d+) gallopa\.speech: "
                      r"(?:(told|saying|dropped) (\w+): (.*)|(cut short|began|over))$")


def voice_log(path):
    """What the game's voice did, in order: (time, what, kind, text)."""
    lines = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = LOG_LINE.match(line.rstrip("\n"))
            if m:
                lines.append((float(m.group(1)), m.group(2) or m.group(5), m.group(3),
                              m.group(4)))
    return lines


def heard(log, recording):
    """For each utterance told the voice: its kind, its text, when it was told, and when
    it was first heard (None: dropped, or never heard)."""
    told = []
    for i, (t, what, kind, text) in enumerate(log):
        if what != "told":
            continue
        onset = None
        fate = "never heard"
        for j in range(i + 1, len(log)):
            t2, what2, kind2, text2 = log[j]
            if what2 == "dropped" and text2 == text:
                fate = "dropped, overtaken"
                break
            if what2 != "saying" or not (text2 == text or (kind == "place" and text in text2)):
                continue
            # What the voice did next: an utterance cut short before its sound came was
            # not heard, and may be said again later.
            after = next((log[k] for k in range(j + 1, len(log))
                          if log[k][1] in ("cut short", "saying")), None)
            sound = recording.onset_after(t2)
            if after and after[1] == "cut short" and (sound is None or sound > after[0] + 0.05):
                fate = "cut short before it was heard"
                continue
            onset = sound
            break
        told.append((kind, text, t, onset, fate))
    return told


def report(told, presses):
    """Prints the lag of every utterance; fails on an event never heard or grossly late.
    `presses` holds, by kind, when the test pressed what made each event of that kind:
    the lag the player hears from the press is printed beside it."""
    print("event-to-speech lag of every utterance, race speed 0.3 s, real-time sink:",
          flush=True)
    card_began = None
    over_a_second = []
    pressed = {kind: list(times) for kind, times in presses.items()}
    for kind, text, t, onset, fate in told:
        if kind == "card":
            card_began = onset
        press = pressed[kind].pop(0) if pressed.get(kind) else None
        if onset is None:
            line = fate
        elif kind in EVENTS:
            lag = onset - t
            line = "%5.2f s" % lag
            if press is not None:
                line += " (%.2f s from the press)" % (onset - press)
            if lag > 1.0:
                over_a_second.append((kind, text, lag))
            if lag > GROSS_LAG:
                ear.fail("%s heard %.1f s after it happened: %s" % (kind, lag, text))
        elif kind == "frame" and card_began is not None:
            line = "reads on, %.1f s into the card" % (onset - card_began)
        else:
            line = "reads on, %.1f s after it was told" % (onset - t)
        print("  %-7s %-40s %s" % (kind, line, text), flush=True)
    for kind in ("card", "ticket", "start", "place", "payout"):
        if not any(k == kind and onset is not None for k, _, _, onset, _ in told):
            ear.fail("no %s was heard" % kind)
    for kind, text, t, onset, fate in told:
        if kind in ("ticket", "start", "place") and onset is None:
            ear.fail("the %s was never heard: %s (%s)" % (kind, text, fate))
    if over_a_second:
        print("over 1 s: " + "; ".join("%s %.2f s" % (k, lag) for k, _, lag in over_a_second),
              flush=True)
    else:
        print("none over 1 s", flush=True)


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
    if not os.environ.get("GALLOPA_SOUND_SERVER"):
        ear.fail("no sound server: run inside run_with_sound.sh, which plays in real time")
    binary = [a for a in sys.argv[1:] if not a.startswith("--")][0]
    game_log = tempfile.NamedTemporaryFile(prefix="gallopa-voice-", suffix=".log")
    recording = Recording()
    moments = {}
    ear.run_game(binary, lambda game: listen_to_a_race(game, game_log.name, moments),
                 prepare=commentary_switched_on,
                 env={"QT_LOGGING_RULES": "gallopa.speech.debug=true",
                      "QT_MESSAGE_PATTERN": "%{time boot} %{category}: %{message}"},
                 stderr=game_log)
    recording.stop()
    keep = os.environ.get("GALLOPA_SPEECH_KEEP")
    if keep:
        subprocess.run(["cp", game_log.name, keep + ".log"], check=True)
        with open(keep + ".raw", "wb") as f:
            f.write(recording.samples.tobytes())
        with open(keep + ".origin", "w") as f:
            f.write(repr(recording.origin))
    with open(game_log.name, encoding="utf-8", errors="replace") as f:
        for line in f:
            if "gallopa.speech:" not in line:
                print("game: " + line.rstrip("\n"), flush=True)
    told = heard(voice_log(game_log.name), recording)
    report(told, {"card": moments["card"], "stake": moments["stake"],
                  "ticket": moments["ticket"], "start": moments["start press"]})

    print("card: %.1f s of speech before 発走; race: %.1f s of speech from 発走 to the "
          "payouts box, RMS amplitude %.3f"
          % (recording.speech_seconds(moments["draw"], moments["start"]),
             recording.speech_seconds(moments["start"], moments["box"]),
             recording.rms(moments["start"], moments["box"])), flush=True)
    if recording.rms(moments["start"], moments["box"]) < 0.01:
        ear.fail("the race's speech is silence")
    ticket = next(((t, onset) for kind, _, t, onset, _ in told if kind == "ticket" and onset),
                  None)
    if ticket:
        # The ticket's frame and stake are two numbers in a row, kept apart by a pause.
        print("ticket: the longest pause inside it %.0f ms"
              % (1000 * recording.longest_pause(ticket[1], ticket[1] + 2.5)), flush=True)

    if ENGLISH:
        said = told_the_service()
        for words in ("SET SELF LANGUAGE en", "|And they're off!",
                      "|First past the post, number "):
            if words not in said:
                ear.fail("the speech service was not told %r" % words)
        if "|はっそう" in said:
            ear.fail("the English game spoke Japanese")
    print("PASS: a race heard through the game's commentary%s"
          % (" in English" if ENGLISH else ""), flush=True)


def press(node):
    """Presses a button through the bus; the moment just before the press."""
    pressed = time.monotonic()
    ear.act(node, "Press")
    return pressed


def listen_to_a_race(game, game_log, moments):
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

    # Opening the speech service takes its time (it lists every voice it has) once, as
    # the game starts; a player takes longer than that to find the first button.
    opened = ear.wait_for("the game's voice open", lambda: re.search(
        r"(\d+\.\d+) gallopa\.speech: opening.*\n(?:.*\n)*?\s*(\d+\.\d+) gallopa\.speech: "
        r"the speech service is open", open(game_log).read()), timeout=30)
    print("the speech service opened in %.1f s"
          % (float(opened.group(2)) - float(opened.group(1))), flush=True)
    moments["draw"] = press(ear.wait_for("the race button", lambda: ear.find(
        turf, pyatspi.ROLE_PUSH_BUTTON, WORDS["draw"])))
    moments["card"] = [moments["draw"]]
    start = ear.wait_for("the start button of the drawn card",
                         lambda: ear.find(turf, pyatspi.ROLE_PUSH_BUTTON, WORDS["start"]))
    # The card is being told (the first time the service is asked, it starts its voice).
    ear.wait_for("the card being told", lambda: " began" in open(game_log).read(), timeout=30)
    time.sleep(3)

    # A ticket while the card is still being told: two clicks on the win ticket, Bet.
    ear.act(ear.wait_for("frame button 1",
                         lambda: ear.find(turf, pyatspi.ROLE_PUSH_BUTTON, "1")), "Press")
    bet = ear.wait_for("bet window 1", lambda: ear.top_level(app, "Bet On...",
                                                            roles=(pyatspi.ROLE_DIALOG,)))
    win = ear.wait_for("the win ticket",
                       lambda: ear.find(bet, pyatspi.ROLE_PUSH_BUTTON, pattern=WORDS["win ticket"]))
    moments["stake"] = [press(win)]
    time.sleep(0.5)
    moments["stake"].append(press(win))
    time.sleep(1.5)
    moments["ticket"] = [press(ear.wait_for(
        "the Bet button", lambda: ear.find(bet, pyatspi.ROLE_PUSH_BUTTON, "Bet")))]
    ear.wait_for("the bet window to close", lambda: ear.top_level(app, "Bet On...") is None)
    time.sleep(2)

    # The start while the card is still being told.
    moments["start"] = press(start)
    moments["start press"] = [moments["start"]]
    box = None
    while box is None:
        if time.monotonic() - moments["start"] > 240:
            ear.fail("the race did not end")
        ear.pump()
        box = ear.top_level(app, WORDS["payouts"])
        time.sleep(0.05)
    moments["box"] = time.monotonic()
    places = ear.find_all(turf, pyatspi.ROLE_LABEL, WORDS["place"])
    print("places: %s" % " / ".join(p.name for p in places), flush=True)
    ear.act(ear.find(box, pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")
    time.sleep(1)
    cash = ear.top_level(app, WORDS["cash in"])
    if cash:
        ear.act(ear.find(cash, pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")
    # The settlement's words end with the purse.
    ear.wait_for("the purse told", lambda: re.search(
        r"saying purse: .*\n(.*\n)*.* over", open(game_log).read()), timeout=60)


if __name__ == "__main__":
    main()
