/* Runs a program and says the most memory it held. wait4 gives the largest
   resident set of a child, and on Linux that counts the child as it was
   before it ran the program: a copy of whoever forked it. Forked from this
   small program rather than from the benchmark, the figure is the program's
   own. Its standard streams are the program's; after it ends one more line
   goes to standard output.

     bench_peak_memory PROGRAM ARGUMENT...

   prints "peak_resident_kib N" and ends with the program's status. */
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const pid_t pid = fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  if (wait4(pid, &status, 0, &usage) != pid) return 1;
  printf("peak_resident_kib %ld\n", usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
