// Message-box hook only, so that the test entry links; the remaining services of dienste.h
// (boxes themselves, clock, help, folders) come with their own implementation.
#include "platform/dienste.h"

#include <utility>

namespace {
TMeldungshaken &haken()
{
    static TMeldungshaken h;
    return h;
}
} // namespace

void meldungshaken_setzen(TMeldungshaken neu) { haken() = std::move(neu); }

TMeldungshaken meldungshaken() { return haken(); }
