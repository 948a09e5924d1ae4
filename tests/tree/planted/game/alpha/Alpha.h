#pragma once

#include "game/beta/Beta.h"
