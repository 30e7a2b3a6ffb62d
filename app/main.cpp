#include "engine/platform/OSMain.h"

int main() { return OSMain(); }
