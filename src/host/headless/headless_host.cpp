#include "host/headless/headless_host.h"

namespace zavik {

void HeadlessHost::pollEvents(PollReason reason, std::vector<HostEvent>& out) {
    // Time passes between two polls of the mouse driver and while a key read
    // waits, as it did on the real machine; that lets scripted waits run out.
    if (reason == PollReason::mouseDriver || reason == PollReason::keyRead) clockMs_ += 1;
    poll(reason, clockMs_, out);
}

}  // namespace zavik
