/* A raw echo that makes the system calls the console's terminal host makes
   for each key and its answer, and nothing else: a poll on the terminal and
   a pipe (the host's signals arrive through one), the read, the stop signals
   held off around a look at the terminal's foreground group and the write,
   which goes to a second, non-blocking descriptor of the terminal. Beside
   the plain echo it shows what those calls cost apart from the program's own
   work. It says "ready" once raw mode is on and ends after a q. */
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

int main(void) {
  struct termios saved;
  struct termios raw;
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
  raw = saved;
  cfmakeraw(&raw);
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return 1;
  char name[PATH_MAX];
  const int quick = ttyname_r(STDOUT_FILENO, name, sizeof name) == 0
                        ? open(name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)
                        : -1;
  int wake[2];
  if (quick < 0 || pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) return 1;
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTSTP);
  sigaddset(&stops, SIGTTIN);
  sigaddset(&stops, SIGTTOU);
  const pid_t own_group = getpgrp();
  if (write(quick, "ready", 5) != 5) return 1;
  char buffer[4096];
  for (;;) {
    struct pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wake[0], POLLIN, 0}};
    if (poll(watched, 2, -1) < 0 && errno != EINTR) break;
    if (!(watched[0].revents & POLLIN)) continue;
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &stops, &previous);
    const ssize_t put = tcgetpgrp(STDIN_FILENO) == own_group ? write(quick, buffer, (size_t)got) : got;
    sigprocmask(SIG_SETMASK, &previous, NULL);
    if (put != got || buffer[got - 1] == 'q') break;
  }
  tcsetattr(STDIN_FILENO, TCSADRAIN, &saved);
  return 0;
}
