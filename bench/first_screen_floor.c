/* The start-up floor: what any program must do to show ohms' first screen,
   in C with nothing but the C library. It takes the terminal into raw mode,
   writes its one argument (the benchmark passes exactly the bytes ohms sends
   for its modes and first screen) in one write, waits for a key and gives
   the terminal back.

     bench_first_screen_floor BYTES */
#include <errno.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

static int write_all(const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t put = write(STDOUT_FILENO, bytes, size);
    if (put > 0) {
      bytes += put;
      size -= (size_t)put;
    } else if (put < 0 && errno != EINTR) {
      return 0;
    }
  }
  return 1;
}

int main(int argc, char** argv) {
  struct termios saved;
  struct termios raw;
  char key = 0;
  if (argc != 2 || tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
  raw = saved;
  cfmakeraw(&raw);
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return 1;
  const int shown = write_all(argv[1], strlen(argv[1]));
  while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
  }
  tcsetattr(STDIN_FILENO, TCSADRAIN, &saved);
  return shown ? 0 : 1;
}
