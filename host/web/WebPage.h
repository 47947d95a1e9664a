// What the web host asks of the page around it: the stored user data and the frame counter.
#pragma once

// The folder of the settings and the analytics log, kept in the browser's storage.
inline constexpr const char* kWebDataDir = "/data";

// Mounts the browser's storage at kWebDataDir and reads it back; when that is done the page
// is told (Module.trbStorageReady) and shows its start picture.
void mountUserData();

// Counts a drawn frame for the page (Module.trbFrames; the first frame's time in
// Module.trbFirstFrameAt, milliseconds since the page started loading).
void notifyFrameDrawn();
