// zo_headless SCENARIO SEED CLAN MONTHS: runs months of a new game without a
// window and prints the months and the world's checksum.
#include "HeadlessRunner.h"

#include <cstdio>

int main(int argc, char** argv)
{
    return RunHeadless(argc - 1, argv + 1, stdout, stderr);
}
