// The game on the headless host: only the test programs that test the game
// link it.
#include "support/test_support.h"

namespace zavik::testing {

Rig::Rig() {
    std::filesystem::create_directory(dir.path() / "data");
    game = std::make_unique<Game>(machine, DataDir(dir.path() / "data"), scores);
}

}  // namespace zavik::testing
