// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The race commentary's voice: the desktop's speech service through Qt TextToSpeech.
//
// Utterances are queued, not replaced. Each one is a fact the player has no other way
// to hear while the race runs (a place, a ticket, a payout), and they come in bursts:
// the second and third places often fill a tick after the first, so replacing would
// drop all but the last. Qt 6.4's say() cuts off whatever is still being spoken, so the
// queue is the voice's own; the next utterance goes out once the engine is ready again.
//
// The engine lives on a thread of its own: speech-dispatcher answers every utterance
// over its socket and may take seconds to start, and no race tick waits for that.

#include "game/model/speaker.h"
#include "game/words/language.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <deque>
#include <optional>

class QTextToSpeech;

namespace gallopa {

class SpeechVoice : public QObject, public Speaker {
    Q_OBJECT
public:
    using QObject::QObject;
    // Why the voice cannot speak, worded for the player; empty while it can (or may).
    virtual QString trouble() const = 0;

signals:
    void troubleFound(const QString& why);
};

// Why no voice can be had at all, before any is opened: no speech engine is installed.
// Empty when one is.
QString MissingSpeechEngine();

// The engine and the queue, on the voice's own thread. It tells the voice of a trouble
// by a signal, which reaches the voice only while the voice still exists.
class VoiceWorker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void open();
    // An utterance in the language it is worded in: the voice of that language says it.
    void enqueue(const QString& text, Language language);

signals:
    void troubleFound(const QString& why);

private:
    void speakNext();
    void report(const QString& why);
    void speakIn(Language language);

    struct Utterance {
        QString text;
        Language language;
    };
    QTextToSpeech* tts_ = nullptr;
    std::optional<Language> language_;
    std::deque<Utterance> queue_;
    bool speaking_ = false;
    bool broken_ = false;
};

// The desktop's voice: Japanese or English, as the game speaks, when the engine has it.
class DesktopVoice final : public SpeechVoice {
    Q_OBJECT
public:
    explicit DesktopVoice(QObject* parent = nullptr);
    ~DesktopVoice() override;

    void say(const QString& text) override;
    QString trouble() const override { return trouble_; }

private:
    void noteTrouble(const QString& why);

    QThread* thread_;
    VoiceWorker* worker_ = nullptr;
    QString trouble_;
};

} // namespace gallopa
