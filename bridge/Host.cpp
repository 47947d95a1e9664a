// The installed host.
#include "bridge/Host.h"

namespace {
// Owns the installed host; installing another destroys it, ending earlier pointers.
std::unique_ptr<Host> gHost;
}

Host* Host::get() { return gHost.get(); }
void Host::install(std::unique_ptr<Host> host) { gHost = std::move(host); }
