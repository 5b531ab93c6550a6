// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/speech_voice.h"

#include "game/files/logging.h"
#include "game/words/window_words.h"

#include <QLocale>
#include <QTextToSpeech>

#include <deque>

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
} // namespace

QString MissingSpeechEngine() {
    return QTextToSpeech::availableEngines().isEmpty() ? NoSpeechEngineText() : QString();
}

void VoiceWorker::open() {
    if (const QString missing = MissingSpeechEngine(); !missing.isEmpty()) {
        report(missing);
        return;
    }
    tts_ = new QTextToSpeech(chosenEngine(), this);
    if (tts_->state() == QTextToSpeech::Error) {
        report(serviceTrouble(tts_->errorString()));
        return;
    }
    connect(tts_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        if (state == QTextToSpeech::Error) {
            report(serviceTrouble(tts_->errorString()));
        } else if (state == QTextToSpeech::Ready && speaking_) {
            speaking_ = false;
            speakNext();
        }
    });
    speakNext();
}

void VoiceWorker::speakIn(Language language) {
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

void VoiceWorker::enqueue(const QString& text, Language language) {
    queue_.push_back({text, language});
    if (!speaking_) {
        speakNext();
    }
}

void VoiceWorker::speakNext() {
    if (!tts_ || broken_ || queue_.empty() || speaking_) {
        return;
    }
    speaking_ = true;
    const Utterance next = queue_.front();
    queue_.pop_front();
    speakIn(next.language);
    tts_->say(next.text);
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
    QMetaObject::invokeMethod(worker_, [worker = worker_] { worker->open(); });
}

DesktopVoice::~DesktopVoice() {
    // An idle voice stops at once. One held up inside the speech service is left to
    // finish on its own thread, which then cleans up after itself: switching the
    // commentary off must not stop the race.
    thread_->quit();
    thread_->wait(200);
}

void DesktopVoice::say(const QString& text) {
    if (trouble_.isEmpty()) {
        // Worded in the language the game speaks now, and said in it even when the player
        // switches while it waits in the queue.
        const Language language = CurrentLanguage();
        QMetaObject::invokeMethod(
            worker_, [worker = worker_, text, language] { worker->enqueue(text, language); });
    }
}

void DesktopVoice::noteTrouble(const QString& why) {
    trouble_ = why;
    emit troubleFound(why);
}

} // namespace gallopa
