/* The floor of the start-up measurements: the least a static C program can do to give
   the answer of `brickwise build`. Only the C runtime's own start-up and exit remain. On
   Windows the word goes out with WriteFile, as the program writes it. */
#ifdef _WIN32
#include <windows.h>

int main(void) {
  static const char kWord[] = "Build.";
  DWORD written = 0;
  return WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), kWord, sizeof kWord - 1, &written, NULL) &&
                 written == sizeof kWord - 1
             ? 0
             : 1;
}
#else
#include <unistd.h>

int main(void) {
  static const char kWord[] = "Build.";
  return write(STDOUT_FILENO, kWord, sizeof kWord - 1) == (ssize_t)(sizeof kWord - 1) ? 0 : 1;
}
#endif
