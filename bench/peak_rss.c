/* peak_rss PROGRAM [ARGUMENT...]: runs PROGRAM with an empty environment and its standard
   output on /dev/null, and prints its peak resident set size in KiB.

   The figure is VmHWM from /proc/PID/status, read while the finished process is held at
   its exit by ptrace, so every page it had is still counted. The kernel's rusage figure
   (GNU time's %M) comes from per-CPU counters that are not summed at exit and reads
   100 KiB and more too low here, which is most of the margin between small programs. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

static long statusField(pid_t pid, const char* field) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
  FILE* status = fopen(path, "r");
  if (status == NULL) {
    return -1;
  }
  const size_t fieldLength = strlen(field);
  char line[256];
  long value = -1;
  while (fgets(line, sizeof line, status) != NULL) {
    if (strncmp(line, field, fieldLength) == 0 && line[fieldLength] == ':') {
      value = strtol(line + fieldLength + 1, NULL, 10);
      break;
    }
  }
  fclose(status);
  return value;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fputs("usage: peak_rss PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
  }
  const pid_t child = fork();
  if (child < 0) {
    perror("peak_rss: fork");
    return 2;
  }
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(null, STDOUT_FILENO) < 0 || ptrace(PTRACE_TRACEME, 0, NULL, NULL) < 0) {
      _exit(127);
    }
    char* emptyEnvironment[] = {NULL};
    execve(argv[1], argv + 1, emptyEnvironment);
    _exit(127);
  }

  int status = 0;
  /* The child stops at its exec; from there on it is held once more, at its exit. */
  if (waitpid(child, &status, 0) < 0 || !WIFSTOPPED(status) ||
      ptrace(PTRACE_SETOPTIONS, child, NULL, (void*)(long)PTRACE_O_TRACEEXIT) < 0) {
    fprintf(stderr, "peak_rss: could not start %s\n", argv[1]);
    kill(child, SIGKILL);
    return 2;
  }
  long peak = -1;
  int signalToPass = 0;
  for (;;) {
    if (ptrace(PTRACE_CONT, child, NULL, (void*)(long)signalToPass) < 0 ||
        waitpid(child, &status, 0) < 0) {
      break;
    }
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      break;
    }
    signalToPass = 0;
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      peak = statusField(child, "VmHWM");
    } else if (WIFSTOPPED(status)) {
      signalToPass = WSTOPSIG(status);
    }
  }
  if (peak < 0) {
    fprintf(stderr, "peak_rss: no figure for %s\n", argv[1]);
    return 2;
  }
  printf("%ld\n", peak);
  return 0;
}
