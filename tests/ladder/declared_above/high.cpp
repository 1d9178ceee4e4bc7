// Above low.h: defines what low.h declares.
#include "low.h"

int answerFromAbove(int question, int hint) {
  return question + hint;
}
