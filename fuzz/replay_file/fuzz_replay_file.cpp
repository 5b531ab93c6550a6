// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The kept race (もう一度見る): whatever bytes lie in its file, the reader either refuses
// them or gives a race that writes back to bytes it reads as the very same race, and
// that the engine runs to its end within the bounds. The input is tried as it stands and
// with a right check sum added, so the fuzzer gets past the sum into the lines.

#include "fuzz_support.h"
#include "game/files/replay_file.h"
#include "game/rules/race_replay.h"

#include <QCryptographicHash>

namespace {

using namespace gallopa;

void check(const QByteArray& bytes) {
    const std::optional<RaceReplay> replay = ParseReplay(bytes);
    if (!replay) {
        return;
    }
    const QByteArray written = FormatReplay(*replay);
    const std::optional<RaceReplay> again = ParseReplay(written);
    FUZZ_CHECK(again.has_value(), QString::fromUtf8(written.left(400)));
    FUZZ_CHECK(*again == *replay, QString());
    FUZZ_CHECK(FormatReplay(*again) == written, QString());
    FUZZ_CHECK(replay->steps.front().kind == ReplayStepKind::Start, QString());

    ReplayCursor cursor(*replay);
    int moments = 0;
    while (cursor.next()) {
        ++moments;
        FUZZ_CHECK(moments <= kMaxReplayPeriods + kMaxReplaySteps, QString());
    }
    for (int k = 1; k <= 6; ++k) {
        const race::Runner& r = cursor.field().runner(k);
        FUZZ_CHECK(r.steps <= kMaxReplayPeriods, QString::number(r.steps));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    check(input);
    // The body with a check sum that holds.
    QByteArray body = input;
    if (!body.isEmpty() && !body.endsWith('\n')) {
        body += '\n';
    }
    check(body + "sum " + QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex() +
          '\n');
    return 0;
}
