// The settings page's row of spoken languages.
#include "scenes/front/LanguageRow.h"

#include "app/Globals.h"
#include "app/SpokenNames.h"
#include "engine/store/SettingsStore.h"

using namespace engine;

namespace {
// Draws one coloured entry per spoken language and keeps the choice. create builds the entries,
// place centres them and showChoice paints them; entryAt turns a touch into an index for choose.
// entries_ and labels_ share the order of spokenLanguages(), so one index serves all three.
constexpr const char* kFont = "Righteous-Regular.ttf";
constexpr float kEntryW = 176, kEntryH = 58, kGap = 18;
constexpr float kFontSize = 30;
// The chosen language sits on the knobs' yellow, the others on a pale grey (solid, so the
// clouds' outlines do not show through).
const Color3B kChosen(255, 214, 72), kOther(236, 240, 244);
const Color3B kText(40, 70, 120);
// Said in the new language once it is chosen, so the parent hears the voice.
constexpr const char* kSample = "seering wheel-Gain_207-04.mp3";
}  // namespace

// Appends to entries_ and labels_ without clearing them, so call it once per row; place alone
// moves an existing row.
void LanguageRow::create(Node* layer, float y) {
    const auto& all = spokenLanguages();
    const float w = designX(kEntryW), h = designY(kEntryH);
    for (size_t i = 0; i < all.size(); ++i) {
        LayerColor* e = LayerColor::create(Color4B(255, 255, 255, 255), w, h);
        layer->addChild(e, 0);
        Label* l = Label::createWithTTF(all[i].label, kFont, designY(kFontSize));
        l->setPosition(w / 2, h / 2);
        l->setColor(kText);
        e->addChild(l);
        entries_.push_back(e);
        labels_.push_back(l);
    }
    place(y);
    showChoice();
}

void LanguageRow::place(float y) {
    const float n = static_cast<float>(entries_.size());
    const float w = designX(kEntryW), h = designY(kEntryH), gap = designX(kGap);
    // With three entries at design scale the row is 3 * 176 + 2 * 18 = 564 wide, so it starts 282
    // left of the centre.
    const float left = viewPoint(568, 0).x - (n * w + (n - 1) * gap) / 2;
    for (size_t i = 0; i < entries_.size(); ++i)
        entries_[i]->setPosition(left + static_cast<float>(i) * (w + gap), viewPoint(0, y).y - h / 2);
}

// Returns -1 for a point in a gap or outside the row, which choose ignores.
int LanguageRow::entryAt(const Vec2& point) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->getBoundingBox().containsPoint(point)) return static_cast<int>(i);
    return -1;
}

void LanguageRow::choose(int i) {
    const auto& all = spokenLanguages();
    if (i < 0 || static_cast<size_t>(i) >= all.size()) return;
    language = all[static_cast<size_t>(i)].key;
    SettingsStore::get().setStringForKey(kKeyLanguage, language);
    SettingsStore::get().flush();
    // Comes before speakName, so the sample is asked for only once the new language is prepared.
    prepareLanguage(language);
    showChoice();
    speakName(kSample);
}

void LanguageRow::showChoice() {
    // Compares with the key of the entry the lookup returns, not with the stored setting itself.
    const std::string chosen = spokenLanguage(language).key;
    const auto& all = spokenLanguages();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const bool on = chosen == all[i].key;
        entries_[i]->setColor(on ? kChosen : kOther);
        labels_[i]->setScale(on ? 1.1f : 1.0f);
    }
}
