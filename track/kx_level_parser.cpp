/*
 * Holds only an empty function body, so calling it changes nothing.
 */
#include "track/kx_level_parser.h"

void KxLevelParser::ParseLevelJson() {}
