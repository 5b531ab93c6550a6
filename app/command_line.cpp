// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"

#include "game/words/command_line_words.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace gallopa {

namespace {

// What the command line asks for, read by the game's own options alone.
struct Reading {
    enum Kind { Play, Help, Version, Refused } kind = Play;
    QString why;
};

// What a stray argument is called in the error: the option as the player typed it, with
// its dashes and without a value given to it.
QString AsTyped(const QStringList& arguments, const QString& unknownName) {
    for (const QString& a : arguments) {
        if (a == QStringLiteral("--")) {
            break;
        }
        if (a.startsWith(QStringLiteral("--")) && a.mid(2).section(u'=', 0, 0) == unknownName) {
            return QStringLiteral("--") + unknownName;
        }
    }
    return QStringLiteral("-") + unknownName;
}

Reading Read(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("show this help and exit"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("show the version and exit"));
    parser.addOption(help);
    parser.addOption(version);
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            return {Reading::Refused, QStringLiteral("unknown option '%1'")
                                          .arg(AsTyped(arguments.mid(1), unknown.first()))};
        }
        QString why = parser.errorText();
        if (why.endsWith(u'.')) {
            why.chop(1);
        }
        return {Reading::Refused, why.left(1).toLower() + why.mid(1)};
    }
    if (!parser.positionalArguments().isEmpty()) {
        return {
            Reading::Refused,
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first())};
    }
    if (parser.isSet(help)) {
        return {Reading::Help, {}};
    }
    if (parser.isSet(version)) {
        return {Reading::Version, {}};
    }
    return {};
}

int Answer(const Reading& reading) {
    switch (reading.kind) {
    case Reading::Help:
        std::fputs(CommandLineHelp(TerminalLanguage()).toLocal8Bit().constData(), stdout);
        return 0;
    case Reading::Version:
        std::printf("gallopa %s\n", GALLOPA_VERSION);
        return 0;
    case Reading::Refused:
        std::fprintf(stderr, "gallopa: %s\nTry 'gallopa --help' for more information.\n",
                     qPrintable(reading.why));
        return 2;
    case Reading::Play:
        break;
    }
    return -1;
}

} // namespace

int AnswerWithoutDisplay(int argc, char** argv) {
    const Reading reading = Read(argc, argv);
    // A refusal waits for QApplication: what the game does not know may be Qt's.
    if (reading.kind == Reading::Help || reading.kind == Reading::Version) {
        return Answer(reading);
    }
    return -1;
}

int AnswerWhatQtLeft(int argc, char** argv) {
    return Answer(Read(argc, argv));
}

} // namespace gallopa
