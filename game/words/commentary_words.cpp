// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/words/commentary_words.h"

#include "game/files/text_rules.h"
#include "game/words/counts.h"
#include "game/words/language.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace gallopa {

namespace {

struct Commentary {
    Q_DECLARE_TR_FUNCTIONS(Commentary)
};

// The Japanese voice's reading of numbers: no word to translate, the sounds themselves.
const std::array<QString, 10> kDigits{QString(),
                                      QStringLiteral("いち"),
                                      QStringLiteral("に"),
                                      QStringLiteral("さん"),
                                      QStringLiteral("よん"),
                                      QStringLiteral("ご"),
                                      QStringLiteral("ろく"),
                                      QStringLiteral("なな"),
                                      QStringLiteral("はち"),
                                      QStringLiteral("きゅう")};

// d × 1000 and d × 100 as they are read, sound changes and all.
const std::array<QString, 10> kThousands{QString(),
                                         QStringLiteral("せん"),
                                         QStringLiteral("にせん"),
                                         QStringLiteral("さんぜん"),
                                         QStringLiteral("よんせん"),
                                         QStringLiteral("ごせん"),
                                         QStringLiteral("ろくせん"),
                                         QStringLiteral("ななせん"),
                                         QStringLiteral("はっせん"),
                                         QStringLiteral("きゅうせん")};
const std::array<QString, 10> kHundreds{QString(),
                                        QStringLiteral("ひゃく"),
                                        QStringLiteral("にひゃく"),
                                        QStringLiteral("さんびゃく"),
                                        QStringLiteral("よんひゃく"),
                                        QStringLiteral("ごひゃく"),
                                        QStringLiteral("ろっぴゃく"),
                                        QStringLiteral("ななひゃく"),
                                        QStringLiteral("はっぴゃく"),
                                        QStringLiteral("きゅうひゃく")};

QString tensAndOnesWord(int v) {
    const int tens = v / 10;
    QString word;
    if (tens == 1) {
        word = QStringLiteral("じゅう");
    } else if (tens > 1) {
        word = kDigits[static_cast<std::size_t>(tens)] + QStringLiteral("じゅう");
    }
    return word + kDigits[static_cast<std::size_t>(v % 10)];
}

// The words of 1 .. 9999: thousands, hundreds, and tens with ones.
QStringList groupWords(int v) {
    QStringList words;
    if (v >= 1000) {
        words.append(kThousands[static_cast<std::size_t>(v / 1000)]);
    }
    if (v % 1000 >= 100) {
        words.append(kHundreds[static_cast<std::size_t>(v % 1000 / 100)]);
    }
    if (v % 100 > 0) {
        words.append(tensAndOnesWord(v % 100));
    }
    return words;
}

// The sound before a hard consonant doubles: いち → いっ, じゅう → じゅっ (いっちょう,
// じゅってん); which endings do so depends on the sound that follows.
QString doubled(QString word, const QStringList& endings) {
    for (const QString& end : endings) {
        if (word.endsWith(end)) {
            word.chop(end.size());
            return word + end.left(end.size() - 1) + QStringLiteral("っ");
        }
    }
    return word;
}

QString withUnit(const QString& group, int unit) {
    switch (unit) {
    case 1:
        return group + QStringLiteral("まん");
    case 2:
        return group + QStringLiteral("おく");
    case 3:
        return doubled(group,
                       {QStringLiteral("いち"), QStringLiteral("はち"), QStringLiteral("じゅう")}) +
               QStringLiteral("ちょう");
    default:
        return doubled(group,
                       {QStringLiteral("いち"), QStringLiteral("ろく"), QStringLiteral("はち"),
                        QStringLiteral("じゅう"), QStringLiteral("ゃく")}) +
               QStringLiteral("けい");
    }
}

} // namespace

QString KanaNumber(qint64 n) {
    if (n == 0) {
        return QStringLiteral("ぜろ");
    }
    // The magnitude as unsigned: the most negative number has no positive twin.
    quint64 rest = n < 0 ? 0 - static_cast<quint64>(n) : static_cast<quint64>(n);
    std::array<int, 5> groups{};
    for (int& g : groups) {
        g = static_cast<int>(rest % 10000);
        rest /= 10000;
    }
    QStringList words;
    if (n < 0) {
        words.append(QStringLiteral("まいなす"));
    }
    for (int unit = static_cast<int>(groups.size()) - 1; unit >= 1; --unit) {
        if (const int g = groups[static_cast<std::size_t>(unit)]; g != 0) {
            words.append(withUnit(groupWords(g).join(QString()), unit));
        }
    }
    words.append(groupWords(groups[0]));
    return words.join(QLatin1Char(' '));
}

QString KanaOdds(qint64 tenths) {
    const qint64 whole = tenths / 10;
    const int tenth = static_cast<int>(std::abs(tenths % 10));
    if (tenth == 0) {
        return KanaNumber(whole);
    }
    QString spoken = whole == 0 ? QStringLiteral("れい") : KanaNumber(whole);
    if (tenths < 0 && whole == 0) {
        spoken = QStringLiteral("まいなす ") + spoken;
    }
    return doubled(spoken,
                   {QStringLiteral("いち"), QStringLiteral("はち"), QStringLiteral("じゅう")}) +
           QStringLiteral("てん") + kDigits[static_cast<std::size_t>(tenth)];
}

bool IsKana(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x3041 && u <= 0x3096) || (u >= 0x30A1 && u <= 0x30FA) || u == 0x30FC;
    });
}

namespace {

// Hepburn romaji of the katakana U+30A1 .. U+30F4, by code point; the small kana and the
// doubled consonant are put together with their neighbours below.
constexpr const char* kKatakana[] = {
    "a",  "a",  "i",  "i",  "u",   "u",  "e",  "e",   "o",   "o",  "ka", "ga", "ki", "gi",
    "ku", "gu", "ke", "ge", "ko",  "go", "sa", "za",  "shi", "ji", "su", "zu", "se", "ze",
    "so", "zo", "ta", "da", "chi", "ji", "",   "tsu", "zu",  "te", "de", "to", "do", "na",
    "ni", "nu", "ne", "no", "ha",  "ba", "pa", "hi",  "bi",  "pi", "fu", "bu", "pu", "he",
    "be", "pe", "ho", "bo", "po",  "ma", "mi", "mu",  "me",  "mo", "ya", "ya", "yu", "yu",
    "yo", "yo", "ra", "ri", "ru",  "re", "ro", "wa",  "wa",  "i",  "e",  "o",  "n",  "vu",
};

char16_t katakanaOf(QChar c) {
    const char16_t u = c.unicode();
    // Hiragana sit 0x60 below the katakana of the same sound.
    return u >= 0x3041 && u <= 0x3094 ? static_cast<char16_t>(u + 0x60) : u;
}

bool isSmallVowel(char16_t k) {
    return k == u'ァ' || k == u'ィ' || k == u'ゥ' || k == u'ェ' || k == u'ォ';
}
bool isSmallY(char16_t k) {
    return k == u'ャ' || k == u'ュ' || k == u'ョ';
}
bool isVowel(QChar c) {
    return QStringLiteral("aiueo").contains(c);
}

} // namespace

QString Romaji(const QString& kana) {
    QString out;
    bool doubleNext = false;
    bool afterN = false;
    for (QChar c : kana) {
        const char16_t k = katakanaOf(c);
        if (k == u'ッ') {
            doubleNext = true;
            continue;
        }
        if (k < u'ァ' || k > u'ヴ') {
            continue; // the long vowel mark, and anything that is no kana
        }
        const QString sound = QString::fromLatin1(kKatakana[k - u'ァ']);
        if (isSmallY(k) && out.endsWith(u'i')) {
            // キャ kya, シャ sha, チャ cha, ジャ ja.
            out.chop(1);
            const bool hushed = out.endsWith(QStringLiteral("sh")) ||
                                out.endsWith(QStringLiteral("ch")) || out.endsWith(u'j');
            out += hushed ? sound.mid(1) : sound;
            continue;
        }
        if (isSmallVowel(k) && !out.isEmpty() && isVowel(out.back())) {
            // ファ fa, ティ ti, シェ she, ウィ wi: the vowel before gives way to the small one.
            const bool lone = out.size() == 1 || isVowel(out.at(out.size() - 2));
            const bool wasU = out.back() == u'u';
            out.chop(1);
            if (wasU && lone) {
                out += u'w';
            }
            out += sound;
            continue;
        }
        if (afterN && (isVowel(sound.front()) || sound.front() == u'y')) {
            out += u'\''; // ン before a vowel or a y: "Jun'ichi", not "Junichi"
        }
        if (doubleNext && !isVowel(sound.front())) {
            out += sound.startsWith(QStringLiteral("ch")) ? QChar(u't') : sound.front();
        }
        doubleNext = false;
        afterN = k == u'ン';
        out += sound;
    }
    if (!out.isEmpty()) {
        out[0] = out[0].toUpper();
    }
    return out;
}

namespace {
bool isEnglish() {
    return CurrentLanguage() == Language::English;
}

// A name the English voice reads as it stands: Latin letters, digits, spaces and the
// marks that go with them.
bool IsPlainLatin(const QString& name) {
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() < 0x80 &&
               (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'\'' || c == u'.');
    });
}

// The name as the voice can say it, or nothing when it cannot.
QString sayableName(const QString& name) {
    if (isEnglish()) {
        return IsKana(name) ? Romaji(name) : IsPlainLatin(name) ? name : QString();
    }
    return IsKana(name) ? name : QString();
}
} // namespace

QString SpokenNumber(qint64 n) {
    return isEnglish() ? QString::number(n) : KanaNumber(n);
}

QString SpokenOdds(qint64 tenths) {
    return isEnglish() ? TenthsToText(tenths) : KanaOdds(tenths);
}

QString SpokenRunner(int frame, const QString& name) {
    //: A frame as the commentary calls it: %1 is the frame's number, spoken
    const QString called = Commentary::tr("%1わく").arg(SpokenNumber(frame));
    const QString said = sayableName(name);
    //: A frame and its horse: %1 the frame as called above, %2 the horse's name
    return said.isEmpty() ? called : Commentary::tr("%1 %2", "frame and name").arg(called, said);
}

QString SpokenSelection(Selection selection) {
    if (selection.isPair()) {
        //: A quinella ticket on two frames, spoken
        return Commentary::tr("れんぷく %1の %2")
            .arg(SpokenNumber(selection.low), SpokenNumber(selection.high));
    }
    //: A win ticket on one frame, spoken
    return Commentary::tr("たんしょう %1").arg(SpokenNumber(selection.low));
}

QString CardHeadingUtterance(RaceMode mode, race::Course course) {
    QString heading;
    if (mode == RaceMode::SpecialRace) {
        //: Said before the frames of a newly drawn card: the own horse's special race
        heading = Commentary::tr("とくべつレース しゅつばひょう");
    } else if (mode == RaceMode::NormalRace) {
        //: The own horse's normal race
        heading = Commentary::tr("ノーマルレース しゅつばひょう");
    } else {
        //: An ordinary betting race
        heading = Commentary::tr("しゅつばひょう");
    }
    if (course == race::Course::Course1600) {
        //: %1 is the heading above; the card runs on the 1600 metre course
        heading = Commentary::tr("%1 せんろっぴゃくメートル").arg(heading);
    }
    return heading;
}

QString SpokenCondition(Condition condition) {
    // As the voice reads them: the card's own words are kanji, which the Japanese voice
    // cannot read.
    switch (condition) {
    case Condition::Zekkouchou:
        //: The conditions of the day as the commentary says them (絶好調, 好気配, まずまず,
        //: 変化なし, 馬体太め, 元気ない, イレ込み), in words of a sentence
        return Commentary::tr("ぜっこうちょう");
    case Condition::Koukihai:
        return Commentary::tr("こうけはい");
    case Condition::Mazumazu:
        return Commentary::tr("まずまず");
    case Condition::HenkaNashi:
        break;
    case Condition::BataiFutome:
        return Commentary::tr("ばたいふとめ");
    case Condition::GenkiNai:
        return Commentary::tr("げんきない");
    case Condition::Irekomi:
        return Commentary::tr("いれこみ");
    }
    return Commentary::tr("へんかなし");
}

QString CardFrameUtterance(const RaceCard& card, const Odds& odds, RaceMode mode, int frame) {
    const Entrant& entrant = card.frame(frame);
    QString said = SpokenRunner(frame, entrant.record.name);
    if (card.ownFrame == frame) {
        //: %1 a frame and its horse: the player's own horse
        said = Commentary::tr("%1 じぶんのうま").arg(said);
    }
    //: %1 a frame and its horse, %2 its condition of the day
    said = Commentary::tr("%1 %2", "runner and condition")
               .arg(said, SpokenCondition(entrant.condition));
    if (mode == RaceMode::Betting && odds.winOf(frame) > 0) {
        //: %1 a frame, its horse and its condition, %2 its win odds
        said = Commentary::tr("%1 たんしょう %2ばい").arg(said, SpokenOdds(odds.winOf(frame)));
    }
    return said;
}

QString TicketUtterance(const Ticket& ticket, qint64 purseLeft) {
    // The frame and the stake are two numbers in a row: the 「、」 is the voice's pause,
    // without which "たんしょう ご ひゃく" is heard as one number.
    //: A ticket bought: %1 what it is on, %2 its stake, %3 the coins left in hand
    return Commentary::tr("ばけん %1、%2 しょじきん %3")
        .arg(SpokenSelection(ticket.selection), SpokenNumber(ticket.stake),
             SpokenNumber(purseLeft));
}

QString StakeUtterance(qint64 stake, qint64 purseLeft) {
    //: A ticket button clicked in a bet window: %1 the stake so far, %2 the window's purse
    return Commentary::tr("かけきん %1 しょじきん %2")
        .arg(SpokenNumber(stake), SpokenNumber(purseLeft));
}

QString SpokenTogether(const QString& first, const QString& then, Language language) {
    // The voices' own pause marks, not words: the Japanese voice pauses at 「、」, the
    // English one at a full stop.
    return first + (language == Language::English ? QStringLiteral(". ") : QStringLiteral("、")) +
           then;
}

QString StartUtterance() {
    //: The race starts
    return Commentary::tr("はっそう");
}

QString LeaderUtterance(RaceLeg leg, const RaceCard& card, int frame) {
    const QString leader = SpokenRunner(frame, card.frame(frame).record.name);
    switch (leg) {
    case RaceLeg::FirstBend:
        //: %1, a frame and its horse, leads at the first bend
        return Commentary::tr("だいいちコーナー せんとうは %1").arg(leader);
    case RaceLeg::SecondBend:
        //: %1 leads at the second bend
        return Commentary::tr("だいにコーナー せんとうは %1").arg(leader);
    case RaceLeg::Start:
    case RaceLeg::LastStraight:
        break;
    }
    //: %1 leads on the last straight
    return Commentary::tr("さいごの ちょくせん せんとうは %1").arg(leader);
}

QString PlaceUtterance(int rank, const RaceCard& card, int frame) {
    const QString runner = SpokenRunner(frame, card.frame(frame).record.name);
    switch (rank) {
    case 1:
        //: %1, a frame and its horse, passed the post first
        return Commentary::tr("いっちゃく %1").arg(runner);
    case 2:
        //: %1 passed the post second
        return Commentary::tr("にちゃく %1").arg(runner);
    default:
        //: %1 passed the post third
        return Commentary::tr("さんちゃく %1").arg(runner);
    }
}

} // namespace gallopa
