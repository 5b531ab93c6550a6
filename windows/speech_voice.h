// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The race commentary's voice: the desktop's speech service through Qt TextToSpeech.
//
// It keeps up with the race. Each utterance comes with its kind, and the voice keeps to
// the rules of game/rules/speech_queue.h: the race's own events are said first and cut
// short what is less urgent, what the race has overtaken is dropped rather than queued,
// places are told together when they fill faster than they are said. Qt 6.4 has no
// queue of its own (its say() cuts off whatever is being said), so the voice hands the
// engine one utterance at a time and the next once the engine is free again.
//
// The engine lives on a thread of its own: speech-dispatcher answers every utterance
// over its socket and may take seconds to start, and no race tick waits for that.
//
// What the voice is told, says, cuts short and drops goes to the gallopa.speech log at
// debug level, which the real-speech test reads to measure how far the voice lags.

#include "game/model/speaker.h"
#include "game/rules/speech_queue.h"
#include "game/words/language.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <memory>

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

// A speech engine as the voice drives it: one utterance at a time, stopped on demand,
// saying when speech begins and when it is over (ended, or stopped).
class SpeechEngine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Opens the engine: why it cannot speak, or empty.
    virtual QString open() = 0;
    virtual void say(const QString& text, Language language) = 0;
    virtual void stop() = 0;

signals:
    void began();
    void over();
    void failed(const QString& why);
};

// The desktop's engine: QTextToSpeech over speech-dispatcher, in the voice of the
// utterance's language when the service has one.
class DesktopSpeechEngine final : public SpeechEngine {
    Q_OBJECT
public:
    using SpeechEngine::SpeechEngine;
    QString open() override;
    void say(const QString& text, Language language) override;
    void stop() override;

private:
    void speakIn(Language language);

    QTextToSpeech* tts_ = nullptr;
    std::optional<Language> language_;
};

// How long the voice waits on the engine. Qt's engine says when speech begins and ends
// but not which utterance it means, and tells nothing of one stopped before it began.
struct VoicePatience {
    // After stopping an utterance that had not begun: how long a late beginning and end
    // of it may still come, before the next is handed over.
    std::chrono::milliseconds settle{250};
    // An utterance that never begins is given up after this (the service's first
    // utterance may take seconds while it starts its voice).
    std::chrono::milliseconds begin{15000};
};

// The queue and the engine, on the voice's own thread. It tells the voice of a trouble
// by a signal, which reaches the voice only while the voice still exists.
class VoiceWorker : public QObject {
    Q_OBJECT
public:
    explicit VoiceWorker(VoicePatience patience = {}, QObject* parent = nullptr);
    // Takes the engine and opens it.
    void open(std::unique_ptr<SpeechEngine> engine);
    // An utterance told now, in the language it is worded in.
    void tell(const SpokenLine& line);

signals:
    void troubleFound(const QString& why);

private:
    void scheduleNext();
    void speakNext();
    void cutShort();
    void began();
    void finished();
    void report(const QString& why);

    VoicePatience patience_;
    SpeechEngine* engine_ = nullptr;
    SpeechQueue queue_;
    // Children, so that they move to the voice's thread with it.
    QTimer* settle_;
    QTimer* beginWatch_;
    // An utterance handed to the engine and not yet over, and whether it has begun.
    bool handed_ = false;
    bool begun_ = false;
    bool nextScheduled_ = false;
    bool broken_ = false;
};

// The desktop's voice: Japanese or English, as the game speaks, when the engine has it.
class DesktopVoice final : public SpeechVoice {
    Q_OBJECT
public:
    explicit DesktopVoice(QObject* parent = nullptr);
    ~DesktopVoice() override;

    void say(const Utterance& utterance) override;
    QString trouble() const override { return trouble_; }

private:
    void noteTrouble(const QString& why);

    QThread* thread_;
    VoiceWorker* worker_ = nullptr;
    QString trouble_;
};

} // namespace gallopa
