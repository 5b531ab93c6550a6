// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of the game's start-up: a Qt window of the race window's size with nothing
// of the game in it. With --japanese it shows two lines in the face the game's captions
// use, one regular and one bold, so the font is found, loaded and shaped as the race
// window's first frame needs it.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool japanese = argc > 1 && std::strcmp(argv[1], "--japanese") == 0;
    QWidget window;
    window.setWindowTitle(QStringLiteral("GallopaVer2.2"));
    if (japanese) {
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 9));
        // Both weights the race window's first frame shows: the card in the regular
        // face, the purse in the bold one.
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("出走馬　1着 3.ライフサワー")));
        auto* purse = new QLabel(QStringLiteral("所持金 10000"));
        QFont bold = purse->font();
        bold.setBold(true);
        purse->setFont(bold);
        layout->addWidget(purse);
    }
    // The race window's outer size at scale 1.
    window.resize(1026, 758);
    window.show();
    return app.exec();
}
