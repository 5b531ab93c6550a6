#include "windows/preferences.h"

#include <QStandardPaths>

namespace gallopa {

QString PreferencesPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/gallopa/gallopa.conf");
}

} // namespace gallopa
