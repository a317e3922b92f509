// ohms on the terminal.
#include "console/terminal/run_on_terminal.h"
#include "ohms/ohms.h"

int main() { return console::run_on_terminal("ohms", ohms::run); }
