/* The start-up reference of resistor: a bare C program that prints one line,
   the first line of resistor's answer to 4k7. */
#include <stdio.h>

int main(void) {
  puts("value    4.7 k\xce\xa9 \xc2\xb1" "5 % (4K7J)");
  return 0;
}
