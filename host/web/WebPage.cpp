// The web host's calls into the page's JavaScript.
#include "host/web/WebPage.h"

#include <emscripten.h>

// Writes of the user data folder are copied to the browser's storage one at a time: a copy
// asked for while one runs is made once that one ends, so the last write always lands. A browser
// that refuses its storage (a private window, storage blocked) is said once to the page, and the
// game plays on with its settings in memory.
EM_JS(void, trb_mount_user_data, (const char* dir), {
    const path = UTF8ToString(dir);
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    let running = false, again = false, told = false;
    Module.trbPersistedCount = 0;
    const failed = function(err) {
        if (told) return;
        told = true;
        if (Module.trbStorageFailed) Module.trbStorageFailed(err);
    };
    Module.trbPersist = function() {
        if (running) { again = true; return; }
        running = true;
        FS.syncfs(false, function(err) {
            running = false;
            if (err) failed(err);
            else Module.trbPersistedCount++;
            if (again) { again = false; Module.trbPersist(); }
        });
    };
    FS.syncfs(true, function(err) {
        if (err) failed(err);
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
