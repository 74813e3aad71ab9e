#pragma once

// The program's version, shared by the program and the command-line tool.
const char *mevoltaVersion();
