// An engine file that needs Qt.
#include <QString>
