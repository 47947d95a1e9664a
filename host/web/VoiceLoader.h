// The spoken names of a language other than English reach the browser only once that language
// is read from the settings or chosen: the page's first visit carries English alone.
#pragma once

// Hands the game a loader that fetches voices/LANGUAGE/files.txt beside the page, then every
// clip it lists into the assets folder, where the game finds them from then on.
void installVoiceLoader();
