// A computer racer's body-state hooks: the base's, unchanged.
#pragma once

#include "racers/kx_base_transition_controller.h"

class KxNpcTransitionController : public KxBaseTransitionController {};
