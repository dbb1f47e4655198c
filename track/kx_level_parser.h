// The hook where a level read from a file would enter the track. Levels are generated, so the
// hook does nothing and nothing calls it.
#pragma once

class KxLevelParser {
  public:
    static void ParseLevelJson();
};
