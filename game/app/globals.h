// The process-wide variables as the hosts and tests reach them: the kit defines them and their
// launch values (game/kit/globals.h, with resetGlobals), the mute flags' effect is mute_state.h.
#pragma once

#include "game/kit/globals.h"
#include "game/kit/mute_state.h"
