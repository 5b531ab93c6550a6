// A file format that reaches up into a rule of the game.
#include "game/rules/settlement.h"
