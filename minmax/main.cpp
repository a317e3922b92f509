// minmax on the terminal.
#include "console/terminal/run_on_terminal.h"
#include "minmax/minmax.h"

int main() { return console::run_on_terminal("minmax", minmax::run); }
