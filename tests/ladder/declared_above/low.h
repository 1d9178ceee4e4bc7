// Breaks the ladder: declares a function that a module above it defines, without an include
// of that module.
#pragma once

[[nodiscard]] int answerFromAbove(int question, int hint);
