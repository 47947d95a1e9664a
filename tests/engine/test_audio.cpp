// Effect ids of both audio engines: a stale or zero id never stops another effect, a full mixer
// drops the new effect, missing sounds are logged once. The SDL_mixer engine runs on SDL's silent
// "dummy" driver, so no sound card is needed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/Duck.h"
#include "engine/audio/LoggingAudio.h"
#include "engine/backend/Backend.h"
#include "engine/core/Clock.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Puts the recording engine and the mixer engine through the same cases, each wrapped in
// LoggingAudio, and judges them by returned ids and by what the logs say. The fixture writes its
// own WAV files to a temporary directory and builds the engine named by the test parameter.
// EventLog and Log are shared by the whole process, so they are cleared before use, and the event
// log is switched off again afterwards. The tests after the parameterized ones check duck timing,
// clip lengths and the sound probe in directories of their own.
constexpr int kChannels = 64;

// A mono 16-bit WAV file of silence.
void writeSilentWav(const std::string& path, int sampleRate, double seconds) {
    // Two bytes a sample: 2 seconds at 22050 Hz make 44100 samples and 88200 data bytes.
    const uint32_t samples = static_cast<uint32_t>(sampleRate * seconds);
    const uint32_t dataBytes = samples * 2;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The size of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk with
    // its header, 8 for the data chunk's header, then the samples.
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(sampleRate));
    // Bytes per second, then below it bytes per sample frame and bits per sample; the three must
    // agree with each other.
    u32(static_cast<uint32_t>(sampleRate) * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    std::string zeros(dataBytes, '\0');
    f.write(zeros.data(), zeros.size());
}

// Whether the last "effect.stop" in the log actually stopped something.
bool lastStopStopped() {
    auto lines = EventLog::instance().linesOfType("effect.stop");
    // Only the newest stop is looked at, so call this straight after the stopEffect in question. A
    // log without any stop counts as nothing stopped.
    if (lines.empty()) return false;
    return lines.back().find("\"stopped\":true") != std::string::npos;
}

// The low byte of an id holds the channel plus one, so 0x105 is on channel 4. Id 0, the answer to
// a failed play, gives -1 and matches no channel.
int channelOf(EffectId id) { return static_cast<int>(id & 0xFF) - 1; }

class AudioTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/trb-audio-XXXXXX";
        // mkdtemp fills in the X's in place, so the template has to be a writable array.
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        writeSilentWav(dir + "/long.wav", 22050, 30.0);
        writeSilentWav(dir + "/short.wav", 22050, 0.2);
        std::ofstream(dir + "/broken.wav") << "not a sound at all";
        Log::clearCaptured();
        Log::setPrintLevel(LogLevel::Error);
        EventLog::instance().clear();
        EventLog::instance().setEnabled(true);
        // The driver has to be chosen in the environment before createMixerAudio opens the device.
        if (std::string(GetParam()) == "mixer") {
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::string error;
            auto mixer = createMixerAudio(dir, &error);
            // Skipping returns with audio still null, and TearDown runs all the same, which is why
            // it checks the pointer.
            if (!mixer) GTEST_SKIP() << "no SDL_mixer device on the dummy driver: " << error;
            audio = std::make_unique<LoggingAudio>(std::move(mixer));
        } else {
            audio = std::make_unique<LoggingAudio>(createRecordingAudio(dir));
        }
    }
    void TearDown() override {
        // The engine is ended and destroyed before its log is switched off and its sound files are
        // deleted.
        if (audio) audio->end();
        audio.reset();
        EventLog::instance().setEnabled(false);
        EventLog::instance().clear();
        fs::remove_all(dir);
    }
    // Plays looping effects until one lands on the given channel.
    EffectId playOnChannel(int channel) {
        // A try that lands elsewhere is stopped at once, so at most the wanted effect is left
        // playing. The 256 tries give an engine that cycles through its channels time to come
        // round; 0 means that it never did.
        for (int i = 0; i < 4 * kChannels; ++i) {
            EffectId id = audio->playEffect("long.wav", true);
            if (channelOf(id) == channel) return id;
            audio->stopEffect(id);
        }
        return 0;
    }
    std::string dir;
    std::unique_ptr<AudioEngine> audio;
};

TEST_P(AudioTest, StaleIdNeverStopsTheEffectThatReusedItsChannel) {
    EffectId first = audio->playEffect("long.wav", true);
    ASSERT_NE(first, 0u);
    audio->stopEffect(first);
    EXPECT_TRUE(lastStopStopped());

    // Gets the old channel back in use, so both ids have the same low byte and only the bits above
    // it tell them apart.
    EffectId second = playOnChannel(channelOf(first));
    ASSERT_NE(second, 0u) << "the channel was never reused";
    EXPECT_NE(second, first);

    audio->stopEffect(first);
    EXPECT_FALSE(lastStopStopped()) << "a stale id stopped the effect on its old channel";
    audio->stopEffect(second);
    EXPECT_TRUE(lastStopStopped()) << "the current effect did not survive the stale stop";
    audio->stopEffect(second);
    EXPECT_FALSE(lastStopStopped()) << "an ended effect was stopped twice";
}

TEST_P(AudioTest, StoppingIdZeroOrForeignIdsDoesNothing) {
    EffectId playing = audio->playEffect("long.wav", true);
    ASSERT_NE(playing, 0u);
    // Ids with no channel, with a channel beyond the last, with the right channel but other upper
    // bits, and with another channel. For a playing id of 0x101 the last two are 0x201 (still
    // channel 0) and 0x13E (channel 61).
    const EffectId foreign[] = {0u, 0xFFu, 0x100u, 0xFFFFFFFFu, playing + 0x100u, playing ^ 0x3Fu};
    for (EffectId id : foreign) {
        // One of the fixed numbers could happen to be the id in use.
        if (id == playing) continue;
        audio->stopEffect(id);
        EXPECT_FALSE(lastStopStopped()) << "id " << id;
    }
    audio->stopEffect(playing);
    EXPECT_TRUE(lastStopStopped());
}

TEST_P(AudioTest, IdsAreUniqueAndNeverZero) {
    std::set<EffectId> seen;
    // 320 plays on 64 channels have to reuse channels, so uniqueness must come from the bits above
    // the low byte.
    for (int i = 0; i < 5 * kChannels; ++i) {
        EffectId id = audio->playEffect("long.wav", true);
        ASSERT_NE(id, 0u);
        EXPECT_TRUE(seen.insert(id).second) << "id " << id << " handed out twice";
        // Frees the channel again; otherwise the mixer would fill up and hand out 0.
        audio->stopEffect(id);
    }
}

TEST_P(AudioTest, FullMixerDropsTheNewEffectAndKeepsThePlayingOnes) {
    std::vector<EffectId> ids;
    for (int i = 0; i < kChannels; ++i) {
        // Looping effects do not run out, so each channel stays taken until it is stopped.
        ids.push_back(audio->playEffect("long.wav", true));
        ASSERT_NE(ids.back(), 0u) << "effect " << i;
    }
    Log::clearCaptured();
    EXPECT_EQ(audio->playEffect("short.wav"), 0u);
    EXPECT_TRUE(Log::contains("dropped \"short.wav\""));
    // The dropped play is still logged, as the newest event and with id 0.
    EXPECT_NE(EventLog::instance().lines().back().find("\"id\":0"), std::string::npos);

    audio->stopEffect(ids[10]);
    EXPECT_TRUE(lastStopStopped());
    EffectId next = audio->playEffect("short.wav");
    EXPECT_NE(next, 0u);
    // The channel just freed is the only one open, so the new effect must land there.
    EXPECT_EQ(channelOf(next), channelOf(ids[10]));
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i == 10) continue;
        // A stop that takes effect shows that the effect was still playing after the drop and the
        // reuse.
        audio->stopEffect(ids[i]);
        EXPECT_TRUE(lastStopStopped()) << "effect " << i << " was lost";
    }
}

TEST_P(AudioTest, MissingAndBrokenSoundsAreLoggedOnceAndIgnored) {
    const bool mixer = std::string(GetParam()) == "mixer";
    for (const char* file : {"missing.wav", "broken.wav"}) {
        if (!mixer && std::string(file) == "broken.wav") continue;  // the recorder does not decode
        SCOPED_TRACE(file);
        Log::clearCaptured();
        EXPECT_EQ(audio->playEffect(file), 0u);
        // The second failure has to stay silent: the count below allows one log line for both
        // plays.
        EXPECT_EQ(audio->playEffect(file), 0u);
        int lines = 0;
        for (auto& l : Log::captured())
            if (l.find(file) != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1);
    }
    audio->playBackgroundMusic("missing.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // The failures must leave the engine able to play a good file.
    EXPECT_NE(audio->playEffect("short.wav"), 0u);
}

TEST_P(AudioTest, EveryCallIsRecorded) {
    audio->setEffectsVolume(0.5f);
    EffectId id = audio->playEffect("short.wav", false);
    audio->stopEffect(id);
    audio->stopAllEffects();
    audio->playBackgroundMusic("long.wav", true);
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->setBackgroundMusicVolume(0.25f);
    audio->stopBackgroundMusic();
    const char* expected[] = {"effects.volume", "effect.play", "effect.stop", "effect.stop_all", "music.play",
                              "music.pause",    "music.resume", "music.volume", "music.stop"};
    auto& lines = EventLog::instance().lines();
    // Also guards the indexing below. One event per call is expected, so an extra line fails as
    // surely as a missing one.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(lines[i].find(std::string("\"type\":\"") + expected[i] + "\""), std::string::npos) << lines[i];
    // The id in the log has to be the one the caller was given.
    EXPECT_NE(lines[1].find("\"file\":\"short.wav\",\"id\":" + std::to_string(id) + ",\"loop\":false"),
              std::string::npos)
        << lines[1];
    EXPECT_NE(lines[0].find("\"value\":0.5"), std::string::npos);
    EXPECT_EQ(audio->getEffectsVolume(), 0.5f);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.25f);
}

// Words over the radio: the radio's clips (by prefix) and the music go down while the words
// sound, the rest stays; stopping the words, or everything, brings them back, and the log says
// when the duck starts (with what it ducked) and ends.
TEST_P(AudioTest, WordsDuckTheRadioAndMusicUntilTheyStop) {
    // SetUp does not make this file, so it has to be written before the first play asks for it.
    writeSilentWav(dir + "/radio_part.wav", 22050, 30.0);
    // Matched against the start of the file name: radio_part.wav is ducked, long.wav is not.
    audio->setDuckedPrefixes({"radio_"});
    audio->playBackgroundMusic("long.wav", true);
    EffectId radio = audio->playEffect("radio_part.wav", true);
    const EffectId other = audio->playEffect("long.wav", true);
    ASSERT_NE(radio, 0u);
    ASSERT_NE(other, 0u);
    EXPECT_FALSE(audio->isDucking());
    EXPECT_TRUE(audio->duckedEffects().empty());

    // The first run ends the words with stopEffect, the second with stopAllEffects; both must lift
    // the duck.
    for (int run = 0; run < 2; ++run) {
        // Cleared for each run, so that the counts of one and then two duck events hold both
        // times.
        EventLog::instance().clear();
        const EffectId words = audio->playOverEffect("long.wav", 1.0f);
        ASSERT_NE(words, 0u);
        EXPECT_TRUE(audio->isDucking());
        EXPECT_EQ(audio->duckedEffects(), std::vector<EffectId>{radio});
        auto on = EventLog::instance().linesOfType("audio.duck");
        ASSERT_EQ(on.size(), 1u);
        EXPECT_NE(on[0].find("\"on\":true,\"db\":-10,\"music\":true,\"effects\":[" + std::to_string(radio) + "]"),
                  std::string::npos)
            << on[0];
        // The words last 30 seconds, so an update this early must not end the duck.
        audio->update();
        EXPECT_TRUE(audio->isDucking());
        if (run == 0) audio->stopEffect(words);
        else audio->stopAllEffects();
        EXPECT_FALSE(audio->isDucking());
        EXPECT_TRUE(audio->duckedEffects().empty());
        auto off = EventLog::instance().linesOfType("audio.duck");
        ASSERT_EQ(off.size(), 2u);
        EXPECT_NE(off[1].find("\"on\":false"), std::string::npos) << off[1];
        // Only after the first run, since stopAllEffects has ended the radio in the second. The
        // stop proves that the radio outlived the words, and the replay gives the next run a new
        // id to expect.
        if (run == 0) {
            EXPECT_TRUE(audio->stopEffect(radio)) << "the radio stopped with the words";
            radio = audio->playEffect("radio_part.wav", true);
        }
    }
    // Missing words duck nothing.
    EXPECT_EQ(audio->playOverEffect("missing.wav", 1.0f), 0u);
    EXPECT_FALSE(audio->isDucking());
}

// The same strings pick the engine in SetUp and become the ends of the test names, so they must be
// valid in a gtest name.
INSTANTIATE_TEST_SUITE_P(Engines, AudioTest, ::testing::Values("recording", "mixer"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The silent engine ends the words by the clip's length on engine time, as the mixer does by
// playing them out; the director's frame notices it.
TEST(RecordingDuckTest, WordsEndAfterTheirClipsLength) {
    char tmpl[] = "/tmp/trb-duck-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    writeSilentWav(dir + "/words.wav", 22050, 0.5);
    EventLog::instance().clear();
    EventLog::instance().setEnabled(true);
    LoggingAudio audio(createRecordingAudio(dir));
    audio.playOverEffect("words.wav", 1.0f);
    // Time is moved by hand: 0.45 seconds is short of the 0.5 second clip, and the further 0.1
    // makes 0.55, past its end. The change shows only after update().
    Clocks::advanceEngineTime(0.45);
    audio.update();
    EXPECT_TRUE(audio.isDucking());
    Clocks::advanceEngineTime(0.1);
    audio.update();
    EXPECT_FALSE(audio.isDucking());
    auto duck = EventLog::instance().linesOfType("audio.duck");
    // One event for the start and one for the end, so the repeated update added none.
    ASSERT_EQ(duck.size(), 2u);
    EXPECT_NE(duck[1].find("\"on\":false"), std::string::npos);
    audio.end();
    EventLog::instance().setEnabled(false);
    EventLog::instance().clear();
    fs::remove_all(dir);
}

// Clip lengths from the headers: a WAV, an MP3 of the game (as long as the decoder's count of
// its frames), a file that is neither.
TEST(ClipSecondsTest, ReadsWavAndMp3Headers) {
    char tmpl[] = "/tmp/trb-len-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    writeSilentWav(dir + "/two.wav", 22050, 2.0);
    std::ofstream(dir + "/junk.mp3") << "not a sound at all";
    EXPECT_NEAR(duck::clipSeconds(dir + "/two.wav"), 2.0, 0.001);
    // A file that cannot be read as a sound, or is not there, gives a length of 0.
    EXPECT_EQ(duck::clipSeconds(dir + "/junk.mp3"), 0.0);
    EXPECT_EQ(duck::clipSeconds(dir + "/missing.mp3"), 0.0);
    double probed = 0;
    const std::string mp3 = std::string(TRB_ASSET_DIR) + "/horn-Gain_196-04.mp3";
    ASSERT_TRUE(probeSoundFile(mp3, &probed));
    // The two ways of measuring may differ a little; 0.08 seconds is about three MP3 frames of
    // 1152 samples at 44.1 kHz.
    EXPECT_NEAR(duck::clipSeconds(mp3), probed, 0.08);
    fs::remove_all(dir);
}

TEST(SoundProbeTest, DecodesWithoutASoundCard) {
    char tmpl[] = "/tmp/trb-probe-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    writeSilentWav(dir + "/two.wav", 22050, 2.0);
    // Starts with the letters of an ID3 tag but holds no audio frames, so a look at the first
    // bytes alone would not be enough to turn it down.
    std::ofstream(dir + "/broken.mp3") << "ID3 but nothing else";
    double seconds = 0;
    EXPECT_TRUE(probeSoundFile(dir + "/two.wav", &seconds));
    // Checked before the failing probes, which are judged by their return value alone.
    EXPECT_NEAR(seconds, 2.0, 0.01);
    EXPECT_FALSE(probeSoundFile(dir + "/broken.mp3", &seconds));
    EXPECT_FALSE(probeSoundFile(dir + "/missing.wav", &seconds));
    fs::remove_all(dir);
}

}  // namespace
