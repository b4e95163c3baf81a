#include "game/screens/ObjectiveCard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/GameStateManager.h"
#include "data/ButtonCommands.h"
#include "data/WideText.h"
#include "game/hud/ObjectiveWords.h"
#include "game/save/KeyBindings.h"
#include "game/save/SettingsFile.h"
#include "graphics/OverlayImage.h"
#include "graphics/SdlGraphics.h"
#include "graphics/TextureManager.h"
#include "platform/KeyCodes.h"
#include "support/DiagnosticsCapture.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"
#include "text/GameText.h"
#include "script/TileEventScript.h"

namespace {

const std::string CARD_IMAGE = (TestEnvironment::SHIPPED_CONTENT / "textures/gui/objectives/objective_card.png").string();
constexpr uint32_t COLOUR_KEY = 0xFFFF00FF;
constexpr int OUTLINE = 1;    // pixels of dark outline round every text
constexpr int TOLERANCE = 24;  // a text's pixel differs from the card under it by more

// A rectangle of screen pixels, right and bottom excluded.
struct Area {
  int left, top, right, bottom;
  bool holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool inside(const Area& outer) const {
    return left >= outer.left && top >= outer.top && right <= outer.right && bottom <= outer.bottom;
  }
};

std::wstring joinedLines(std::wstring text) {
  for (wchar_t& character : text) {
    if (character == L'\n') character = L' ';
  }
  return text;
}

// The shipped game from its main menu through Start into the first level, the mouse moved off
// where the card shows so that the cursor does not cover it.
struct ObjectiveCards : testing::Test {
  ObjectiveCards() {
    env.loadShippedGame();
    env.input().mouse = env.buttonCentre(GS_MAIN_MENU, ButtonCommands::START);
    env.input().hold({KeyCodes::LEFT_BUTTON});
    env.step();
    env.input().hold({});
    env.input().mouse = MousePoint{4, 4};
    env.step();
  }

  // The running level's next marker under the player, and one frame played.
  void stepOntoMarker() {
    const SpriteProperties& player = env.sprites().getPlayer().getProperties();
    OverlayImage& marker = *env.state().getTileEvents()->getEventMarker();
    marker.x = static_cast<int32_t>(player.x) - 10;
    marker.y = static_cast<int32_t>(player.y) - 10;
    env.step();
  }
  void pressKey(int key) {
    env.input().hold({key});
    env.step();
    env.input().hold({});
    env.step();
  }

  // The entry the card draws at its place (x, y from the card's corner), or the one whose text
  // starts with the prefix.
  const TextEntry* entryAt(int32_t x, int32_t y) {
    const OverlayImage& card = env.state().getObjectiveOverlay();
    GameText& text = *env.game().getText();
    for (size_t i = 0; i < text.getNumberOfTextEntries(); ++i) {
      const TextEntry& entry = text.getTextEntry(i);
      if (entry.x == card.x + x && entry.y == card.y + y && entry.text && !entry.text->empty()) return &entry;
    }
    return nullptr;
  }
  const TextEntry* promptEntry() {
    GameText& text = *env.game().getText();
    for (size_t i = 0; i < text.getNumberOfTextEntries(); ++i) {
      const TextEntry& entry = text.getTextEntry(i);
      if (entry.text && entry.text->rfind(L"Press ", 0) == 0) return &entry;
    }
    return nullptr;
  }
  const TextEntry* wordsEntry() { return entryAt(ObjectiveCard::MARGIN, ObjectiveCard::WORDS_TOP); }

  // Where an entry's text is drawn now, its outline included.
  Area drawnArea(const TextEntry& entry) {
    const SDL_Point drawn = env.graphics().drawnTextSize(entry);
    return {entry.x - OUTLINE, entry.y - OUTLINE, entry.x + drawn.x + OUTLINE, entry.y + drawn.y + OUTLINE};
  }

  // The objective screen shows objective `number` of the running level, whose words with the
  // default keys are `expected`: every word is drawn, inside the card's margins, above the
  // prompt and clear of it; on the screen, every pixel of the card that is not the plain card's
  // belongs to one of the three texts.
  void expectTheCardHolds(int32_t number, const std::wstring& expected) {
    ASSERT_TRUE(env.state().isObjectiveShown());
    const OverlayImage& card = env.state().getObjectiveOverlay();
    const std::optional<Pixels> plain = Pixels::load(CARD_IMAGE);
    ASSERT_TRUE(plain.has_value());
    ASSERT_EQ(plain->width(), card.width);
    ASSERT_EQ(plain->height(), card.height);
    const TextEntry* heading = entryAt(ObjectiveCard::MARGIN, ObjectiveCard::HEADING_TOP);
    const TextEntry* words = wordsEntry();
    const TextEntry* prompt = promptEntry();
    ASSERT_TRUE(heading && words && prompt);

    const std::string level = WideText::narrow(env.state().getCurrentLevelName());
    const std::string objective = "OBJECTIVE " + std::to_string(number) + " OF 3";
    EXPECT_NE(WideText::narrow(*heading->text).find(objective), std::string::npos) << *heading->text << " " << objective;
    EXPECT_EQ(joinedLines(*words->text), expected) << level << " " << objective;
    EXPECT_EQ(*prompt->text, L"Press Tab to continue");
    // Not cut by its rectangle: the whole text is drawn.
    const SDL_Point drawn = env.graphics().drawnTextSize(*words);
    const GameGraphics::TextSize whole = env.graphics().measureString(*words->text, words->largeFont);
    EXPECT_EQ(drawn.x, whole.width) << level << " " << objective;
    EXPECT_EQ(drawn.y, whole.height) << level << " " << objective;

    const Area inner{card.x + ObjectiveCard::MARGIN - OUTLINE, card.y + 4,
                     card.x + card.width - ObjectiveCard::MARGIN + OUTLINE, card.y + card.height - 4};
    const Area texts[] = {drawnArea(*heading), drawnArea(*words), drawnArea(*prompt)};
    for (const Area& text : texts) EXPECT_TRUE(text.inside(inner)) << level << " " << objective;
    EXPECT_LE(texts[0].bottom, texts[1].top) << level << " " << objective;
    EXPECT_LE(texts[1].bottom + ObjectiveCard::PROMPT_GAP - 2 * OUTLINE, texts[2].top) << level << " " << objective;

    const Pixels screen = env.screen();
    int stray = 0;
    int shown[3] = {0, 0, 0};
    for (int y = 0; y < card.height; ++y) {
      for (int x = 0; x < card.width; ++x) {
        const uint32_t under = plain->at(x, y);
        if (under == COLOUR_KEY || Pixels::near(screen.at(card.x + x, card.y + y), under, TOLERANCE)) continue;
        bool claimed = false;
        for (int i = 0; i < 3 && !claimed; ++i) {
          claimed = texts[i].holds(card.x + x, card.y + y);
          if (claimed) ++shown[i];
        }
        if (!claimed) ++stray;
      }
    }
    EXPECT_EQ(stray, 0) << level << " " << objective;
    for (const int count : shown) EXPECT_GT(count, 50) << level << " " << objective;
  }

  // The shipped text of the running level's objective, read with the default keys.
  std::wstring shippedWords(int32_t number) {
    std::wstring words;
    ObjectiveWords::expand(env.loader().getObjectiveTexts().at(static_cast<size_t>(number - 1)), KeyBindings{}, words);
    return words;
  }

  TestEnvironment env{TestEnvironment::shippedGame()};
  DiagnosticsCapture diagnostics;
};

// Every objective of the nine shipped levels, on the card as the player meets it: the first
// level's first over its start (it opens into play, so the screen is called up here), every other
// one by walking onto the marker before it, and each level's first as the level opens.
TEST_F(ObjectiveCards, EveryShippedObjectiveFitsItsCardAboveThePrompt) {
  GameStateManager& states = env.state();
  OverlayImage& card = states.getObjectiveOverlay();
  card.imageId = env.game().getGraphics()->getGUITextureManager()->loadTexture(states.getTileEvents()->getObjectivePath());
  states.setCurrentState(GS_OBJECTIVE);
  env.step();
  expectTheCardHolds(1, shippedWords(1));
  pressKey(KeyCodes::TAB);
  const uint32_t levels = states.getLevels().size();
  ASSERT_EQ(levels, 9u);
  for (uint32_t level = 0; level < levels; ++level) {
    SCOPED_TRACE(WideText::narrow(states.getCurrentLevelName()));
    ASSERT_TRUE(states.isGameInProgress());
    for (int32_t number = 2; number <= TileEventScript::EVENTS_PER_LEVEL; ++number) {
      stepOntoMarker();
      expectTheCardHolds(number, shippedWords(number));
      pressKey(KeyCodes::TAB);
    }
    stepOntoMarker();
    ASSERT_TRUE(states.isLevelComplete());
    env.step(GameStateManager::LEVEL_COMPLETE_FRAMES);
    if (level + 1 == levels) break;
    ASSERT_EQ(states.getCurrentLevel(), level + 1);
    expectTheCardHolds(1, shippedWords(1));
    pressKey(KeyCodes::TAB);
  }
  EXPECT_EQ(states.getCurrentState(), GS_GAME_END);
  EXPECT_EQ(promptEntry(), nullptr) << "the card's words go with it";
  EXPECT_TRUE(diagnostics.reported({}));
}

// The first level's second objective tells how to call a helper: with summoning moved to F the
// card says F, and the prompt names the pause key moved to P; moved back while the card shows,
// the words change on the screen at once.
TEST_F(ObjectiveCards, TheCardNamesTheKeysBoundNow) {
  KeyBindings& keys = env.settings().values().keys;
  ASSERT_EQ(keys.bind(KeyBindings::SUMMON, 0, 'F').outcome, KeyBindings::Change::BOUND);
  ASSERT_EQ(keys.bind(KeyBindings::PAUSE, 0, 'P').outcome, KeyBindings::Change::BOUND);
  stepOntoMarker();
  ASSERT_TRUE(env.state().isObjectiveShown());
  const std::wstring withF = joinedLines(*wordsEntry()->text);
  EXPECT_NE(withF.find(L"F calls a helper drone"), std::wstring::npos) << withF;
  EXPECT_EQ(withF.find(L"Space"), std::wstring::npos) << withF;
  EXPECT_EQ(withF.find(L"{"), std::wstring::npos) << withF;
  EXPECT_EQ(*promptEntry()->text, L"Press P to continue");
  const Area words = drawnArea(*wordsEntry());
  const Pixels before = env.screen();

  ASSERT_EQ(keys.bind(KeyBindings::SUMMON, 0, KeyCodes::SPACE).outcome, KeyBindings::Change::BOUND);
  ASSERT_EQ(keys.bind(KeyBindings::PAUSE, 0, KeyCodes::TAB).outcome, KeyBindings::Change::BOUND);
  env.step();
  ASSERT_TRUE(env.state().isObjectiveShown());
  EXPECT_NE(joinedLines(*wordsEntry()->text).find(L"Space calls a helper drone"), std::wstring::npos);
  const Pixels after = env.screen();
  int changed = 0;
  for (int y = words.top; y < words.bottom; ++y) {
    for (int x = words.left; x < words.right; ++x) changed += before.at(x, y) != after.at(x, y) ? 1 : 0;
  }
  EXPECT_GT(changed, 100);
  expectTheCardHolds(2, shippedWords(2));
}

TEST(ObjectiveWords, AKeyInBracesIsNamedAsBoundAndAnythingElseStaysAsWritten) {
  const KeyBindings defaults;
  KeyBindings twoKeys;
  twoKeys.bind(KeyBindings::SUMMON, 0, 'F');
  twoKeys.bind(KeyBindings::SUMMON, 1, 'G');
  const struct {
    const wchar_t* source;
    const KeyBindings& keys;
    const wchar_t* words;
  } cases[] = {
      {L"{KEY_SUMMON} calls a helper", defaults, L"Space calls a helper"},
      {L"{KEY_SUMMON} calls a helper", twoKeys, L"F or G calls a helper"},
      {L"Reload with {KEY_RELOAD}, pause with {KEY_PAUSE}.", defaults, L"Reload with R, pause with Tab."},
      {L"{PAD_SUMMON} on a gamepad", defaults, L"a on a gamepad"},
      {L"Shoot with {KEY_SHOOT}", defaults, L"Shoot with {KEY_SHOOT}"},  // no key bound
      {L"{key_summon} and {SUMMON} and {}", defaults, L"{key_summon} and {SUMMON} and {}"},
      {L"an open {KEY_SUMMON", defaults, L"an open {KEY_SUMMON"},
      {L"{{KEY_SUMMON}}", defaults, L"{{KEY_SUMMON}}"},
      {L"", defaults, L""},
  };
  for (const auto& c : cases) {
    std::wstring words = L"left over";
    ObjectiveWords::expand(c.source, c.keys, words);
    EXPECT_EQ(words, c.words) << WideText::narrow(c.source);
  }
}

}  // namespace
