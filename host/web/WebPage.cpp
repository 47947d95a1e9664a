// The web host's calls into the page's JavaScript.
#include "host/web/WebPage.h"

#include <emscripten.h>

// Writes of the user data folder are copied to the browser's storage one at a time: a copy
// asked for while one runs is made once that one ends, so the last write always lands.
EM_JS(void, trb_mount_user_data, (const char* dir), {
    const path = UTF8ToString(dir);
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    let running = false, again = false;
    Module.trbPersistedCount = 0;
    Module.trbPersist = function() {
        if (running) { again = true; return; }
        running = true;
        FS.syncfs(false, function(err) {
            running = false;
            if (err) console.warn("tiny-road-buddy: cannot keep the settings in this browser:", err);
            else Module.trbPersistedCount++;
            if (again) { again = false; Module.trbPersist(); }
        });
    };
    FS.syncfs(true, function(err) {
        if (err) console.warn("tiny-road-buddy: cannot read the stored settings:", err);
        if (Module.trbStorageReady) Module.trbStorageReady();
    });
});

EM_JS(void, trb_frame_drawn, (), {
    if (!Module.trbFrames) {
        Module.trbFrames = 0;
        Module.trbFirstFrameAt = performance.now();
    }
    Module.trbFrames++;
});

void mountUserData() { trb_mount_user_data(kWebDataDir); }

void notifyFrameDrawn() { trb_frame_drawn(); }
