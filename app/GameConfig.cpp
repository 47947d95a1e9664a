// Reading the game's configuration file with pugixml.
#include "app/GameConfig.h"

#include <optional>

#include <pugixml.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

using namespace engine;

namespace {
constexpr const char* kConfigFile = "config.xml";
constexpr const char* kTag = "config";
// The parents' page shows the other games in one row; four fit across the design width.
constexpr size_t kMaxOtherGames = 4;

// Being a function-local static, it is built empty on the first call. Empty means "not read yet":
// get() fills it and reset() empties it.
std::optional<GameConfig>& cached() {
    static std::optional<GameConfig> config;
    return config;
}

// Takes the address from the element's "url" attribute when it is one the game may open.
void readAddress(const pugi::xml_node& node, const char* what, std::string& into) {
    // Both refusals return before the assignment, so the address already in `into` survives. A
    // null node is a normal input here, since pugixml's lookups return one when nothing matches.
    if (!node) {
        Log::warn(kTag, std::string("no ") + what + " in the configuration; using the built-in address");
        return;
    }
    std::string url = node.attribute("url").as_string();
    if (!isOpenableURL(url)) {
        Log::warn(kTag, std::string("refused ") + what + " address \"" + url + "\" (only http and https)");
        return;
    }
    into = url;
}

// An icon is a plain image file name in the asset folder: no folders, no way out of it.
bool isPlainImageName(const std::string& name) {
    // The leading dot rules out ".." as well as hidden files: "../a.png" fails here, "icons/a.png"
    // fails on the separator below, and "moreapps_icon1.png" passes.
    if (name.empty() || name[0] == '.') return false;
    return name.find_first_of("/\\") == std::string::npos;
}
}  // namespace

GameConfig GameConfig::defaults() {
    GameConfig c;
    c.storePage = "https://tinyroadbuddy.example/store";
    c.facebookPage = "https://tinyroadbuddy.example/social/friends";
    c.twitterPage = "https://tinyroadbuddy.example/social/news";
    c.instagramPage = "https://tinyroadbuddy.example/social/photos";
    c.otherGames = {
        {"Tiny Tractor Buddy", "moreapps_icon1.png", "https://tinyroadbuddy.example/games/tractor"},
        {"Tiny Train Buddy", "moreapps_icon2.png", "https://tinyroadbuddy.example/games/train"},
        {"Tiny Boat Buddy", "moreapps_icon3.png", "https://tinyroadbuddy.example/games/boat"},
        {"Tiny Plane Buddy", "moreapps_icon4.png", "https://tinyroadbuddy.example/games/plane"},
    };
    return c;
}

GameConfig GameConfig::load(const std::string& path) {
    // Starting from the built-in values means that each early return and each refused entry still
    // leaves a complete configuration.
    GameConfig c = defaults();
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    pugi::xml_node root = doc.child("config");
    // pugixml can keep the part of a broken document it read before the error, so finding the root
    // is not enough: the parse must have succeeded too.
    if (!parsed || !root) {
        Log::warn(kTag, "cannot read \"" + path + "\" (" + (parsed ? "no <config> element" : parsed.description()) +
                            "); using the built-in addresses");
        return c;
    }
    readAddress(root.child("store"), "store page", c.storePage);
    pugi::xml_node social = root.child("social");
    // Without a <social> element the search runs on a null node and gives a null node, so each
    // page logs its own warning and keeps its default.
    readAddress(social.find_child_by_attribute("page", "name", "facebook"), "social page", c.facebookPage);
    readAddress(social.find_child_by_attribute("page", "name", "twitter"), "short-message page", c.twitterPage);
    readAddress(social.find_child_by_attribute("page", "name", "instagram"), "photo page", c.instagramPage);

    pugi::xml_node games = root.child("games");
    if (!games) {
        Log::warn(kTag, "no other games in the configuration; using the built-in list");
        return c;
    }
    std::vector<MoreApps> list;
    for (pugi::xml_node g : games.children("game")) {
        // A missing attribute reads as an empty string, so the checks below also cover records
        // with absent fields.
        MoreApps app{g.attribute("title").as_string(), g.attribute("icon").as_string(), g.attribute("url").as_string()};
        if (app.title.empty() || !isPlainImageName(app.icon) || !isOpenableURL(app.link)) {
            Log::warn(kTag, "refused the other-games record \"" + app.title + "\" (needs a title, an icon file "
                            "name and an http or https address)");
            continue;
        }
        // Tested after the validity check, so refused records take no place. With six records and
        // the second refused, the first, third, fourth and fifth are kept and the sixth ends the
        // loop.
        if (list.size() == kMaxOtherGames) {
            Log::warn(kTag, "more than " + std::to_string(kMaxOtherGames) + " other games; the rest are left out");
            break;
        }
        list.push_back(std::move(app));
    }
    // The file's list replaces the built-in one whole, without merging: a single usable record
    // leaves one game in the row.
    if (list.empty()) Log::warn(kTag, "no usable other-games records; using the built-in list");
    else c.otherGames = std::move(list);
    return c;
}

// The reference points into the cache, so it must not be used after reset().
const GameConfig& GameConfig::get() {
    if (!cached()) cached() = load(assetPath(kConfigFile));
    return *cached();
}

void GameConfig::reset() { cached().reset(); }
