// Data asset of one kind of pick-up.
#pragma once

#include "fish/modifier_setup.h"

class Modifier {
  public:
    ModifierSetup modifierSetup;
};
