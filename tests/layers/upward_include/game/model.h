// A rule that reaches up into a window.
#include "windows/race_window.h"
