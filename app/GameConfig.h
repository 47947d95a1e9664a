// The addresses the game opens outside itself and the maker's other games, read once from
// "config.xml" in the asset folder. A missing or broken file, or an address that is not
// http or https, is logged and the built-in value is used instead.
#pragma once

#include <string>
#include <vector>

#include "app/Globals.h"

class GameConfig {
public:
    // The configuration, read from the asset folder on first use.
    static const GameConfig& get();
    // Reads the file at path (tests); a missing or broken file gives the defaults.
    static GameConfig load(const std::string& path);
    // The built-in values.
    static GameConfig defaults();
    // Forgets the cached configuration, so the next get() reads the file again (tests).
    static void reset();

    std::string storePage;      // the game's own page in the application store
    std::string facebookPage;   // the maker's page on the social network
    std::string twitterPage;    // the maker's page on the short-message network
    std::string instagramPage;  // the maker's page on the photo network
    std::vector<MoreApps> otherGames;
};
