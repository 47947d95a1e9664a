// The car radio through real taps on the drive, heard in the recorded audio: the start 2 s in
// on rock, classic or the farm song at part 1 to 5, each channel's ring of six clips one every
// 10 s, tuning while the ring runs, switching off meaning silence at once (the searching noise
// and a pending start too), the knob's own choice before the start, and leaving the drive.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "ScriptedRandom.h"
#include "engine/backend/Backend.h"
#include "engine/nodes/Sprite.h"
#include "scenes/drive/TestDriveScene.h"

using namespace engine;

namespace {

const char* const kGenres[] = {"latin", "rock", "classic", "mc"};

std::string clip(int channel, int part) { return std::string("car_radio_") + kGenres[channel] + std::to_string(part) + ".mp3"; }

// A radio sound as the recorded audio heard it.
struct Heard {
    double start;
    double end;  // when it stopped or ran out
    std::string file;
};

// A sound file's length in seconds, decoded once.
double lengthOf(const std::string& file) {
    static std::map<std::string, double> lengths;
    auto it = lengths.find(file);
    if (it != lengths.end()) return it->second;
    double length = 0;
    EXPECT_TRUE(probeSoundFile(std::string(TRB_ASSET_DIR) + "/" + file, &length)) << file;
    return lengths[file] = length;
}

std::string field(const std::string& line, const std::string& name) {
    const auto at = line.find("\"" + name + "\":");
    if (at == std::string::npos) return "";
    std::string v = line.substr(at + name.size() + 3);
    if (!v.empty() && v[0] == '"') return v.substr(1, v.find('"', 1) - 1);
    return v.substr(0, v.find_first_of(",}"));
}

class DriveRadioTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        d = startScene<TestDriveScene>();
        ASSERT_NE(d, nullptr);
        entered = now();
    }
    // Lets the drive run until just before the radio's own start and gives its two draws.
    void startWith(uint32_t channelDraw, uint32_t partDraw) {
        seconds(1.9);
        Clocks::setRandom(std::make_unique<ScriptedRandom>(std::vector<uint32_t>{channelDraw, partDraw}));
        seconds(0.2);
        Clocks::setRandom(std::make_unique<SeededRandom>(7));
        ASSERT_TRUE(d->radio.radioOn);
    }
    // Every radio sound so far, with when it ended: stopped, all effects stopped, or its length.
    static std::vector<Heard> heard() {
        std::vector<Heard> out;
        std::map<std::string, size_t> byId;
        for (const auto& l : EventLog::instance().lines()) {
            const std::string type = field(l, "type");
            const double t = timeOf(l);
            if (type == "effect.play" && field(l, "file").rfind("car_radio", 0) == 0) {
                const std::string file = field(l, "file");
                byId[field(l, "id")] = out.size();
                out.push_back({t, t + lengthOf(file), file});
            } else if (type == "effect.stop" && field(l, "stopped") == "true") {
                auto it = byId.find(field(l, "id"));
                if (it != byId.end() && t < out[it->second].end) out[it->second].end = t;
            } else if (type == "effect.stop_all") {
                for (Heard& h : out) h.end = std::min(h.end, t);
            }
        }
        return out;
    }
    // The radio sounds still sounding at a time.
    static std::vector<std::string> soundingAt(double t) {
        std::vector<std::string> out;
        for (const Heard& h : heard())
            if (h.start <= t && h.end > t) out.push_back(h.file);
        return out;
    }
    static std::vector<Heard> startedAfter(double t) {
        std::vector<Heard> out;
        for (const Heard& h : heard())
            if (h.start > t) out.push_back(h);
        return out;
    }
    Vec2 panelFace() const {
        const Size s = d->cockpit.radioPanel->getContentSize();
        return d->cockpit.radioPanel->convertToWorldSpace(Vec2(0.8f * s.width, 0.5f * s.height));
    }
    void tune() { tap(panelFace()); }
    void knob() { tapNode(d->cockpit.radioKnob); }
    TestDriveScene* d = nullptr;
    double entered = 0;
};

TEST_F(DriveRadioTest, ItSwitchesItselfOnAfterTwoSecondsNeverOnLatin) {
    struct Case {
        uint32_t channelDraw, partDraw;
        int channel, part;
    };
    const Case cases[] = {{0, 0, 1, 1},        {1, 4, 2, 5},  {2, 5, 3, 1},
                          {5, 9, 3, 5},        {3, 3, 1, 4},  {4294967295u, 4294967294u, 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(clip(c.channel, c.part));
        TearDown();
        SetUp();
        EXPECT_FALSE(d->radio.radioOn);
        startWith(c.channelDraw, c.partDraw);
        const auto plays = heard();
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].file, clip(c.channel, c.part));
        EXPECT_NEAR(plays[0].start - entered, 2.0, 0.05);
        EXPECT_EQ(d->radio.radioChannel, c.channel);
        EXPECT_EQ(d->cockpit.radioPanel->getImageName(), "radio" + std::to_string(c.channel + 1) + ".png");
        // The knob turns to 120 degrees in 1 s.
        seconds(0.4);
        EXPECT_GT(d->cockpit.radioKnob->getRotation(), 30);
        EXPECT_LT(d->cockpit.radioKnob->getRotation(), 90);
        seconds(0.6);
        EXPECT_FLOAT_EQ(d->cockpit.radioKnob->getRotation(), 120);
    }
}

// A minute on each channel the radio can start on, from part 5: one clip every 10 s, in order,
// 6 after 5 and 1 after 6, none cut short, all of them effects.
TEST_F(DriveRadioTest, EachChannelRingsItsSixClipsOneEveryTenSeconds) {
    for (int channel = 1; channel <= 3; ++channel) {
        SCOPED_TRACE(kGenres[channel]);
        TearDown();
        SetUp();
        startWith(static_cast<uint32_t>(channel - 1), 4);
        const double first = heard().front().start;
        seconds(62);
        const auto plays = heard();
        ASSERT_EQ(plays.size(), 7u);
        const int parts[] = {5, 6, 1, 2, 3, 4, 5};
        for (size_t i = 0; i < plays.size(); ++i) {
            EXPECT_EQ(plays[i].file, clip(channel, parts[i])) << i;
            EXPECT_NEAR(plays[i].start - first, 10.0 * static_cast<double>(i), 0.02) << i;
            if (i + 1 < plays.size()) {
                EXPECT_DOUBLE_EQ(plays[i].end - plays[i].start, lengthOf(plays[i].file)) << i;
            }
        }
        EXPECT_TRUE(events("music.play").empty());
        EXPECT_TRUE(events("music.resume").empty());
    }
}

// A tap on the panel while a clip plays: the clip stops at once, the searching noise plays for
// 1.5 s with the next channel's picture, then the next channel starts at part 1 to 5. Latin
// comes only after the farm song.
TEST_F(DriveRadioTest, ATapOnThePanelTunesWhileTheRingRuns) {
    startWith(0, 0);  // rock, part 1
    seconds(13);      // part 2 is playing
    ASSERT_FALSE(soundingAt(now()).empty());
    const int order[] = {2, 3, 0, 1, 2};
    for (int next : order) {
        SCOPED_TRACE(kGenres[next]);
        const double at = now() - 0.001;
        tune();
        EXPECT_EQ(d->radio.radioChannel, next);
        EXPECT_EQ(d->cockpit.radioPanel->getImageName(), "radio" + std::to_string(next + 1) + ".png");
        const auto sounding = soundingAt(now());
        ASSERT_EQ(sounding.size(), 1u);
        EXPECT_EQ(sounding[0], "car_radio_searching.mp3");
        seconds(1.45);
        EXPECT_EQ(startedAfter(at).size(), 1u) << "only the search so far";
        seconds(0.1);
        const auto after = startedAfter(at);
        ASSERT_EQ(after.size(), 2u);
        EXPECT_EQ(after[1].file.rfind(std::string("car_radio_") + kGenres[next], 0), 0u) << after[1].file;
        EXPECT_NEAR(after[1].start - after[0].start, 1.5, 0.02);
        EXPECT_NE(after[1].file[after[1].file.size() - 5], '6') << "a channel never starts at part 6";
        seconds(4);
    }
    // A tap during the search tunes once more: the skipped channel never plays.
    const double at = now() - 0.001;
    tune();
    seconds(0.5);
    tune();
    seconds(2);
    const auto after = startedAfter(at);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].file, "car_radio_searching.mp3");
    EXPECT_EQ(after[1].file, "car_radio_searching.mp3");
    EXPECT_LE(after[0].end, after[1].start) << "the first search stops at the second tap";
    EXPECT_EQ(after[2].file.rfind("car_radio_latin", 0), 0u) << "the farm song was skipped: " << after[2].file;
}

// The knob switches the radio off only once it rests at 120 degrees, and off is silent at once:
// the clip, the searching noise and any pending start.
TEST_F(DriveRadioTest, SwitchingOffIsSilentAtOnce) {
    struct Case {
        const char* name;
        double after;   // seconds after the start
        bool searching;  // the panel was tapped 0.5 s before
    };
    const Case cases[] = {
        {"during a clip", 25, false},
        {"just after a part change", 10.03, false},
        {"during the search", 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        startWith(1, 0);
        const double first = heard().front().start;
        seconds(c.after - (now() - first) - (c.searching ? 0.5 : 0));
        if (c.searching) {
            tune();
            seconds(0.5 - 2.0 / 60);
        }
        ASSERT_FALSE(soundingAt(now()).empty());
        const double off = now();
        knob();
        EXPECT_FALSE(d->radio.radioOn);
        EXPECT_TRUE(soundingAt(off + 0.001).empty()) << soundingAt(off + 0.001).front();
        seconds(0.55);
        EXPECT_FLOAT_EQ(d->cockpit.radioKnob->getRotation(), 0);
        EXPECT_EQ(d->cockpit.radioPanel->getImageName(), "radio.png");
        seconds(40);
        EXPECT_TRUE(startedAfter(off).empty());
        // The panel no longer tunes while off.
        tune();
        EXPECT_TRUE(startedAfter(off).empty());
        EXPECT_EQ(d->cockpit.radioPanel->getImageName(), "radio.png");
    }
}

TEST_F(DriveRadioTest, TheKnobIsDeafWhileTurningAndSwitchesBackOnAtADrawnChannel) {
    startWith(2, 1);  // the farm song, part 2
    seconds(0.3);     // the knob is still turning on
    clearEvents();
    knob();
    EXPECT_TRUE(d->radio.radioOn);
    EXPECT_EQ(d->radio.radioChannel, 3) << "a tap on the turning knob does not tune either";
    EXPECT_TRUE(heard().empty());
    seconds(1);
    knob();
    ASSERT_FALSE(d->radio.radioOn);
    seconds(0.3);  // turning off
    knob();
    EXPECT_FALSE(d->radio.radioOn);
    seconds(0.5);
    const double on = now();
    Clocks::setRandom(std::make_unique<ScriptedRandom>(std::vector<uint32_t>{0, 2}));
    knob();
    Clocks::setRandom(std::make_unique<SeededRandom>(7));
    EXPECT_TRUE(d->radio.radioOn);
    const auto after = startedAfter(on - 0.001);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].file, clip(1, 3));
    EXPECT_EQ(d->cockpit.radioPanel->getImageName(), "radio2.png");
    seconds(1.05);
    EXPECT_FLOAT_EQ(d->cockpit.radioKnob->getRotation(), 120);
}

// The child's own turn of the knob before the 2 s start is not undone by it.
TEST_F(DriveRadioTest, AKnobTurnedBeforeTheStartKeepsItsChoice) {
    seconds(0.3);
    knob();
    ASSERT_TRUE(d->radio.radioOn);
    seconds(2.5);
    EXPECT_TRUE(d->radio.radioOn);
    EXPECT_EQ(heard().size(), 1u) << "one start only";

    TearDown();
    SetUp();
    seconds(0.2);
    knob();
    seconds(1.1);
    knob();
    ASSERT_FALSE(d->radio.radioOn);
    const double off = now();
    seconds(2.0);
    EXPECT_FALSE(d->radio.radioOn);
    EXPECT_TRUE(startedAfter(off).empty());
}

// Leaving while the ring runs, by the back key or the home button: nothing of the radio sounds
// afterwards.
TEST_F(DriveRadioTest, LeavingTheDriveSilencesTheRadio) {
    for (bool home : {false, true}) {
        SCOPED_TRACE(home ? "home button" : "back key");
        TearDown();
        SetUp();
        startWith(0, 0);
        seconds(20.5);
        if (home) tapNode(d->homeButton);
        else keyBack();
        frames(1);
        const double left = now();
        EXPECT_TRUE(soundingAt(left).empty());
        seconds(30);
        EXPECT_TRUE(startedAfter(left - 0.05).empty());
        EXPECT_EQ(currentSceneName(), "MainScene");
    }
}

}  // namespace
