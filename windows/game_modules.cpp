// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/game_modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHash>
#include <QLibrary>

namespace gallopa {

// Finds shared libraries by folder, resolves a factory function in them by name, and wraps the
// result so callers get a working object either way. ModuleEntry walks the folders listed here in
// order and remembers the outcome per module name, failures included. Sounds go through a wrapper
// that asks for its module on first use, while the chart's module is asked for as soon as a chart
// is made.
QStringList ModuleFolders() {
    QStringList folders;
    if (const QString set = qEnvironmentVariable("GALLOPA_MODULE_DIR"); !set.isEmpty()) {
        folders << set;
    }
    const QString program = QCoreApplication::applicationDirPath();
    // cleanPath folds the ".." as text, without asking the disk: a program in /b/app gives
    // /b/modules.
    folders << QDir::cleanPath(program + u'/' + QLatin1String(GALLOPA_MODULES_FROM_PROGRAM))
            << QDir::cleanPath(program + QStringLiteral("/../modules"));
    return folders;
}

QFunctionPointer ModuleEntry(const QString& name, const char* entry) {
    // Each module is tried once: one that is missing is not looked for at every sound.
    static QHash<QString, QLibrary*> loaded;
    auto found = loaded.find(name);
    if (found == loaded.end()) {
        QLibrary* library = nullptr;
        QStringList faults;
        for (const QString& folder : ModuleFolders()) {
            const QString path = folder + QStringLiteral("/lib") + name + QStringLiteral(".so");
            // An absent file is no fault, so an empty fault list below means that no folder had
            // the file.
            if (!QFile::exists(path)) {
                continue;
            }
            // Never unloaded: the objects it made live until the game ends. (Going with the
            // application does not unload it either.)
            auto* candidate = new QLibrary(path, QCoreApplication::instance());
            if (candidate->load()) {
                library = candidate;
                break;
            }
            // A file that fails to load does not end the search; its error is taken before the
            // delete, which would lose it.
            faults << candidate->errorString();
            delete candidate;
        }
        if (!library) {
            qWarning("gallopa: the module %s could not be loaded (%s); the game plays on "
                     "without it",
                     qPrintable(name),
                     faults.isEmpty() ? qPrintable(QStringLiteral("not found in ") +
                                                   ModuleFolders().join(QStringLiteral(", ")))
                                      : qPrintable(faults.join(QStringLiteral("; "))));
        }
        // A null is stored too, which is what stops a second search and a second warning.
        found = loaded.insert(name, library);
    }
    // Null either for a module that did not load or for a loaded one without this entry; the
    // latter gives no warning.
    return *found ? (*found)->resolve(entry) : nullptr;
}

namespace {

// Loads the sound module when a race is first to be heard: the switch turned off keeps it
// unloaded for good.
class ModuleSounds final : public SoundOutput {
public:
    void prepare() override {
        if (SoundOutput* output = loaded()) {
            output->prepare();
        }
    }
    void play(RaceSound sound) override {
        if (SoundOutput* output = loaded()) {
            output->play(sound);
        }
    }
    void silence() override {
        // Asks output_ rather than loaded(), so silencing never loads the module.
        if (output_) {
            output_->silence();
        }
    }

private:
    SoundOutput* loaded() {
        if (!tried_) {
            // Set before the attempt, so a failure is final for this object and later calls do
            // nothing.
            tried_ = true;
            using Make = SoundOutput* (*)();
            // The cast is unchecked: the module's function must have exactly this signature.
            if (auto make = reinterpret_cast<Make>(
                    ModuleEntry(QStringLiteral("gallopa_sounds"), "gallopa_desktop_sounds"))) {
                output_.reset(make());
            }
        }
        return output_.get();
    }

    bool tried_ = false;
    std::unique_ptr<SoundOutput> output_;
};

class NoChart final : public PurseChart {
public:
    explicit NoChart(QWidget* parent) : frame_(new QFrame(parent)) {
        frame_->setFrameShape(QFrame::StyledPanel);
    }
    QWidget* widget() override { return frame_; }
    void show(const PurseChartData&) override {}

private:
    // Not owned here: the parent widget deletes the frame.
    QFrame* frame_;
};

} // namespace

std::unique_ptr<SoundOutput> DesktopSoundOutput() {
    return std::make_unique<ModuleSounds>();
}

std::unique_ptr<PurseChart> MakePurseChart(QWidget* parent) {
    using Make = PurseChart* (*)(QWidget*);
    if (auto make = reinterpret_cast<Make>(
            ModuleEntry(QStringLiteral("gallopa_chart"), "gallopa_purse_chart"))) {
        return std::unique_ptr<PurseChart>(make(parent));
    }
    return std::make_unique<NoChart>(parent);
}

} // namespace gallopa
