// Mapwright.exe: the province-map editor.
#include "MapwrightApp.h"

CMapwrightApp theApp;

int WINAPI WinMain(HINSTANCE h, HINSTANCE p, LPSTR cmd, int show) { return AfxWinMain(h, p, cmd, show); }
