#pragma once

// The program's entry: starts the SDL host, installs the message box and the crash handler,
// runs the application and returns its exit code (1 when there is no display).
int OSMain();
