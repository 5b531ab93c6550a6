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
    // Play is the default, so a Reading returned as {} asks for nothing and Answer gives -1 for
    // it.
    enum Kind { Play, Help, Version, Refused } kind = Play;
    QString why;
};

// What a stray argument is called in the error: the option as the player typed it, with
// its dashes and without a value given to it.
QString AsTyped(const QStringList& arguments, const QString& unknownName) {
    // Stops at a bare "--", because what follows it is positional and cannot be the unknown
    // option.
    for (const QString& a : arguments) {
        if (a == QStringLiteral("--")) {
            break;
        }
        // For "--speed=3" the text after the dashes is cut at the first '=', leaving "speed" to
        // compare with the parser's name.
        if (a.startsWith(QStringLiteral("--")) && a.mid(2).section(u'=', 0, 0) == unknownName) {
            return QStringLiteral("--") + unknownName;
        }
    }
    return QStringLiteral("-") + unknownName;
}

// Qt's own options as Qt 6 on X11 and Wayland takes them out of the command line, with one
// dash or two: QGuiApplication and its platform plugin, QApplication, QCoreApplication.
const QStringList kQtOptionsWithValue{// QGuiApplication, and the platform plugins.
                                      "platform", "platformpluginpath", "platformtheme", "plugin",
                                      "qwindowgeometry", "geometry", "qwindowtitle", "title",
                                      "qwindowicon", "icon", "session", "style",
                                      // QApplication.
                                      "stylesheet",
                                      // xcb.
                                      "display", "name", "visual"};
const QStringList kQtFlags{"reverse", "testability", "widgetcount", "nograb",
                           "dograb",  "qdevel",      "qdebug"};
// The options Qt also takes as -option=value.
const QStringList kQtJoinedOptions{"style", "stylesheet", "qmljsdebugger"};

// The command line without Qt's own options and their values: what QApplication would
// leave of it, worked out before there is one, so a stray option is refused even where
// there is no display for QApplication to open.
QStringList WithoutQtOptions(const QStringList& arguments) {
    QStringList left;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (i == 0 || !a.startsWith(u'-') || a == QStringLiteral("--")) {
            left << a;
            continue;
        }
        const QString name = a.mid(a.startsWith(QStringLiteral("--")) ? 2 : 1);
        const QString joined = name.section(u'=', 0, 0);
        if (kQtFlags.contains(name) || (name.contains(u'=') && kQtJoinedOptions.contains(joined))) {
            continue;
        }
        if (kQtOptionsWithValue.contains(name) && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        left << a;
    }
    return left;
}

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

Reading Read(const QStringList& arguments) {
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
    return Answer(Read(WithoutQtOptions(ArgumentsOf(argc, argv))));
}

int AnswerWhatQtLeft(int argc, char** argv) {
    return Answer(Read(ArgumentsOf(argc, argv)));
}

} // namespace gallopa
