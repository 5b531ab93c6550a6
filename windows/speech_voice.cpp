// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/speech_voice.h"

#include "game/files/logging.h"
#include "game/words/window_words.h"

#include <QLocale>
#include <QTextToSpeech>

namespace gallopa {

namespace {
// speech-dispatcher, the desktop's own service, is the one Debian's voices speak through.
QString chosenEngine() {
    const QStringList engines = QTextToSpeech::availableEngines();
    return engines.contains(QStringLiteral("speechd")) ? QStringLiteral("speechd")
                                                       : engines.value(0);
}

QString serviceTrouble(const QString& detail) {
    qCWarning(lcSpeech, "the speech service cannot speak: %s", qPrintable(detail));
    return SpeechServiceTroubleText(detail);
}

void logLine(const char* what, const Utterance& u) {
    qCDebug(lcSpeech, "%s %s: %s", what, KindName(u.kind), qPrintable(u.text));
}
} // namespace

QString MissingSpeechEngine() {
    return QTextToSpeech::availableEngines().isEmpty() ? NoSpeechEngineText() : QString();
}

QString DesktopSpeechEngine::open() {
    if (const QString missing = MissingSpeechEngine(); !missing.isEmpty()) {
        return missing;
    }
    tts_ = new QTextToSpeech(chosenEngine(), this);
    if (tts_->state() == QTextToSpeech::Error) {
        return serviceTrouble(tts_->errorString());
    }
    connect(tts_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        switch (state) {
        case QTextToSpeech::Speaking:
            emit began();
            break;
        case QTextToSpeech::Ready:
            emit over();
            break;
        case QTextToSpeech::Error:
            emit failed(serviceTrouble(tts_->errorString()));
            break;
        case QTextToSpeech::Paused:
            break;
        }
    });
    return {};
}

void DesktopSpeechEngine::speakIn(Language language) {
    if (language_ == language) {
        return;
    }
    language_ = language;
    // Japanese words are kana, which only a Japanese voice reads; English wants an English
    // voice, which reads the numbers and the names in romaji as they are written.
    const QLocale::Language wanted =
        language == Language::English ? QLocale::English : QLocale::Japanese;
    for (const QLocale& locale : tts_->availableLocales()) {
        if (locale.language() == wanted) {
            tts_->setLocale(locale);
            qCDebug(lcSpeech, "speaking in %s", qPrintable(locale.name()));
            return;
        }
    }
    qCWarning(lcSpeech, "the speech service has no voice for %s",
              qPrintable(LanguageCode(language)));
}

void DesktopSpeechEngine::say(const QString& text, Language language) {
    speakIn(language);
    tts_->say(text);
}

void DesktopSpeechEngine::stop() {
    tts_->stop();
}

VoiceWorker::VoiceWorker(VoicePatience patience, QObject* parent)
    : QObject(parent), patience_(patience), settle_(new QTimer(this)),
      beginWatch_(new QTimer(this)) {
    settle_->setSingleShot(true);
    beginWatch_->setSingleShot(true);
    connect(settle_, &QTimer::timeout, this, [this] {
        if (handed_ && !begun_) {
            finished();
        }
    });
    connect(beginWatch_, &QTimer::timeout, this, [this] {
        if (handed_ && !begun_) {
            qCWarning(lcSpeech, "the speech service never began an utterance; going on");
            finished();
        }
    });
}

void VoiceWorker::open(std::unique_ptr<SpeechEngine> engine) {
    qCDebug(lcSpeech, "opening the speech service");
    if (const QString trouble = engine->open(); !trouble.isEmpty()) {
        report(trouble);
        return;
    }
    engine_ = engine.release();
    engine_->setParent(this);
    connect(engine_, &SpeechEngine::began, this, &VoiceWorker::began);
    connect(engine_, &SpeechEngine::over, this, [this] {
        // The engine names no utterance: an end before this one began is the end of the
        // one it cut short.
        if (handed_ && begun_) {
            finished();
        }
    });
    connect(engine_, &SpeechEngine::failed, this, &VoiceWorker::report);
    qCDebug(lcSpeech, "the speech service is open");
    scheduleNext();
}

void VoiceWorker::tell(const SpokenLine& line) {
    if (broken_) {
        return;
    }
    const SpeechQueue::Verdict verdict = queue_.add(line);
    for (const Utterance& u : verdict.dropped) {
        logLine("dropped", u);
    }
    if (verdict.cutShort && handed_) {
        cutShort();
    }
    scheduleNext();
}

void VoiceWorker::scheduleNext() {
    // Utterances told in one go (places filled in one tick, the card's frames) reach this
    // thread together: all of them are put in order before any is handed over.
    if (!nextScheduled_ && !handed_) {
        nextScheduled_ = true;
        QTimer::singleShot(0, this, &VoiceWorker::speakNext);
    }
}

void VoiceWorker::speakNext() {
    nextScheduled_ = false;
    if (!engine_ || broken_ || handed_) {
        return;
    }
    const std::optional<SpokenLine> next = queue_.next();
    if (!next) {
        return;
    }
    handed_ = true;
    begun_ = false;
    logLine("saying", next->utterance);
    beginWatch_->start(patience_.begin);
    engine_->say(next->utterance.text, next->language);
}

void VoiceWorker::cutShort() {
    qCDebug(lcSpeech, "cut short");
    engine_->stop();
    if (!begun_) {
        // Stopped before it began, it may say nothing of itself at all.
        settle_->start(patience_.settle);
    }
}

void VoiceWorker::began() {
    if (handed_ && !begun_) {
        begun_ = true;
        beginWatch_->stop();
        qCDebug(lcSpeech, "began");
    }
}

void VoiceWorker::finished() {
    handed_ = false;
    begun_ = false;
    settle_->stop();
    beginWatch_->stop();
    qCDebug(lcSpeech, "over");
    speakNext();
}

void VoiceWorker::report(const QString& why) {
    broken_ = true;
    queue_.clear();
    emit troubleFound(why);
}

DesktopVoice::DesktopVoice(QObject* parent) : SpeechVoice(parent), thread_(new QThread) {
    thread_->setObjectName(QStringLiteral("voice"));
    worker_ = new VoiceWorker;
    worker_->moveToThread(thread_);
    connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
    connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
    connect(worker_, &VoiceWorker::troubleFound, this, &DesktopVoice::noteTrouble);
    thread_->start();
    QMetaObject::invokeMethod(
        worker_, [worker = worker_] { worker->open(std::make_unique<DesktopSpeechEngine>()); });
}

DesktopVoice::~DesktopVoice() {
    // An idle voice stops at once. One held up inside the speech service is left to
    // finish on its own thread, which then cleans up after itself: switching the
    // commentary off must not stop the race.
    thread_->quit();
    thread_->wait(200);
}

void DesktopVoice::say(const Utterance& utterance) {
    if (trouble_.isEmpty()) {
        // The moment of the race's event: the log's time of it is what the voice's lag
        // is measured from.
        logLine("told", utterance);
        // Worded in the language the game speaks now, and said in it even when the player
        // switches while it waits.
        const SpokenLine line{utterance, CurrentLanguage()};
        QMetaObject::invokeMethod(worker_, [worker = worker_, line] { worker->tell(line); });
    }
}

void DesktopVoice::noteTrouble(const QString& why) {
    trouble_ = why;
    emit troubleFound(why);
}

} // namespace gallopa
