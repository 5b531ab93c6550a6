// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The JSON the command line prints: what a JSON reader reads back from it, and numbers
// in their shortest exact form.

#include "game/files/json_text.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

using namespace gallopa;

// Checks number text and whole documents from the JSON writer by parsing them again. The number
// rows pin the exact spelling and then turn it back into a double, while the document test sends
// one nested object through JsonText and Qt's own parser and compares the two objects. The layout
// is checked apart from the meaning, since a parser ignores white space.
class TestJsonText : public QObject {
    Q_OBJECT

private slots:
    void shortestNumber_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("a chance") << 0.13914 << "0.13914";
        // The sum is the double just above the one nearest to 0.3, so 17 significant digits are
        // needed to tell them apart.
        QTest::newRow("a sum that is not 0.3") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("whole") << 73262.0 << "73262";
        QTest::newRow("a round count") << 100000.0 << "100000";
        QTest::newRow("beyond whole doubles") << 1e21 << "1e+21";
        QTest::newRow("negative") << -2.5 << "-2.5";
        QTest::newRow("small") << 1e-05 << "1e-05";
        QTest::newRow("zero") << 0.0 << "0";
        // The sign is dropped in the text. The way back still matches, because 0.0 and -0.0
        // compare equal.
        QTest::newRow("minus zero") << -0.0 << "0";
    }
    void shortestNumber() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(ShortestNumber(value), text);
        QCOMPARE(text.toDouble(), value);
    }

    // Strings with quotes, backslashes, line ends and control characters, Japanese
    // text, empty containers and numbers that are not finite.
    void readsBack() {
        QJsonObject inner;
        inner[QStringLiteral("name")] = QStringLiteral("ア\"イ\\ウ\nエ\tオ\x01");
        inner[QStringLiteral("none")] = QJsonValue(QJsonValue::Null);
        QJsonObject root;
        root[QStringLiteral("horse")] = inner;
        root[QStringLiteral("numbers")] = QJsonArray{0.1, 1e-5, -3, 1e21, 7};
        root[QStringLiteral("empty")] = QJsonArray{};
        root[QStringLiteral("nothing")] = QJsonObject{};
        root[QStringLiteral("yes")] = true;
        root[QStringLiteral("infinite")] = std::numeric_limits<double>::infinity();
        const QByteArray text = JsonText(root);
        QVERIFY(text.endsWith("}\n"));
        QJsonParseError error{};
        const QJsonObject back = QJsonDocument::fromJson(text, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QJsonObject expected = root;
        // JSON has no form for infinity, so it is expected back as null; the other members must
        // come back unchanged.
        expected[QStringLiteral("infinite")] = QJsonValue(QJsonValue::Null);
        QCOMPARE(back, expected);
        // Pins the indent of four spaces a level: array elements inside the root object sit two
        // levels deep, so eight spaces. It also shows that 1e-5 is spelled 1e-05 here, as
        // ShortestNumber spells it.
        QVERIFY2(text.contains("\"numbers\": [\n        0.1,\n        1e-05,"), text.constData());
    }
};

GALLOPA_TEST_MAIN(QCoreApplication, TestJsonText)
#include "test_json_text.moc"
