// talmo2-peak CMD [ARG...]: runs CMD and, when it has ended, prints its peak
// resident memory in KiB as the last line of the standard output. The exit
// status is CMD's (128 + the signal when a signal ended it).
//
// The peak a process reports includes the memory of whoever started it
// (a child begins as a copy of its parent), so a script interpreter that
// measures a run itself never sees a run smaller than the interpreter. This
// small program keeps that floor low.
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: talmo2-peak CMD [ARG...]\n");
    return 2;
  }
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("talmo2-peak: fork");
    return 2;
  }
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    std::perror("talmo2-peak: exec");
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) {
    std::perror("talmo2-peak: wait");
    return 2;
  }
  std::printf("%ld\n", usage.ru_maxrss);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}
