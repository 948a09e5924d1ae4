#pragma once

#include "game/alpha/Alpha.h"
