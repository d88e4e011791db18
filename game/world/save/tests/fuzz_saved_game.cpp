// Fuzz target: LoadGameBytes on arbitrary bytes. A refused file must leave
// the running game exactly as it was; a loaded one must save again.
#include "GameUiRecorder.h"
#include "SaveFixture.h"
#include "SavedGame.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::vector<BYTE> world = [] {
        BuildSmallWorld();
        return WorldBytes();
    }();
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    if (LoadGameBytes(data, size)) {
        world = WorldBytes();
    } else if (WorldBytes() != world || ui.Entries().size() != 1) {
        std::abort();
    }
    return 0;
}
