// Services of the operating system: opening an address, the user's data folder.
#pragma once

#include <string>

namespace engine {

// Opens an http or https address with the desktop's opener (xdg-open started with an
// argument vector, never a shell; does not wait). Other schemes are refused. Every request
// is logged and recorded in the EventLog as "url.open". Returns true if the opener started.
bool openURL(const std::string& url);

// True for an address that openURL accepts: http:// or https:// and no control characters.
bool isOpenableURL(const std::string& url);

// When set, openURL records the request but starts no program (tests, headless runs).
void setOpenURLDryRun(bool dryRun);

// The user's data folder for this game (created if needed), ending with '/'.
std::string userDataFolder();

}  // namespace engine
