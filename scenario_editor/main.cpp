// Scenwright.exe: the scenario editor.
#include "ScenwrightApp.h"

CScenwrightApp theApp;

int WINAPI WinMain(HINSTANCE h, HINSTANCE p, LPSTR cmd, int show) { return AfxWinMain(h, p, cmd, show); }
