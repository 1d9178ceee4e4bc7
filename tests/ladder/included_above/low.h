// Breaks the ladder: includes a module above it.
#pragma once

#include "high.h"
