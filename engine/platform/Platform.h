// Services of the operating system: opening an address, the user's data folder.
#pragma once

#include <string>

namespace engine {

// Opens an http or https address with the desktop's opener (xdg-open started with an
// argument vector, never a shell; does not wait), or in a browser in a new tab. Other schemes are refused. Every request
// is logged and recorded in the EventLog as "url.open". Returns true if the opener started.
bool openURL(const std::string& url);

// True for an address that openURL accepts: http:// or https:// and no control characters.
bool isOpenableURL(const std::string& url);

// When set, openURL records the request but starts no program (tests, headless runs).
void setOpenURLDryRun(bool dryRun);

// The user's data folder for this game (created if needed), ending with '/'.
std::string userDataFolder();

// Makes what was just written to the user's data folder last: in a browser, copies the folder
// to the browser's storage (in the background); on the desktop the files are already on disk.
void persistUserData();

}  // namespace engine
