// Breaks the ladder the other way round: includes the module above it in angle brackets.
#pragma once

#include <high.h>
