#pragma once
// The modding kit's commands of zavik-data:
//   zavik-data check DIR
//   zavik-data scene-to-text FILE.ROM
//   zavik-data text-to-scene FILE.txt FILE.ROM
//   zavik-data from-png IN.png OUT.QPC [--palette-of OTHER.QPC] [--nearest]
#include <string_view>

namespace zavik::kit {

bool isKitCommand(std::string_view command);
// The lines of the kit's commands, for the tool's help.
const char* kitUsage();
// Exit status: 0 done, 1 the input has problems (each named on a line), 2 usage or file errors.
int runKitCommand(int argc, char** argv);

}  // namespace zavik::kit
