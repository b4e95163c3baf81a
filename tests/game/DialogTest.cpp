/*
 * Tests the dialog box, the chat lines and the player and sprite messages in a headless 800 x 600
 * game. Dialog writes its text into named text entries: "dialog0" to "dialog3" for the box, plus
 * "playerDialog" and "spriteDialog". The fixture resolves those names to TextEntry records so
 * tests can check text, place, colour and alpha. Tests also set alpha by hand to see which later
 * calls light a line up again.
 */
#include <gtest/gtest.h>

#include <SDL_render.h>

#include <string>

#include "game/hud/VexmoorTextGenerator.h"
#include "support/TestEnvironment.h"
#include "app/GameStateManager.h"
#include "gui/GameGUI.h"
#include "sprites/AnimatedSprite.h"
#include "sprites/SpriteManager.h"
#include "data/WideText.h"
#include "game/hud/Dialog.h"
#include "game/hud/Palette.h"
#include "game/hud/PlayOverlay.h"
#include "graphics/GameGraphics.h"
#include "graphics/Viewport.h"
#include "text/GameText.h"
#include "support/DiagnosticsCapture.h"
#include "text/TextGenerator.h"

namespace {

class DialogTest : public ::testing::Test {
 protected:
  // The file is written as chat.txt in the scratch folder, so diagnostics name it "chat.txt", as
  // the overlong-line test expects.
  void loadChat(const std::string& content) {
    dialog().loadChatLines(game(), env.scratch().write("chat.txt", content));
  }
  Game& game() { return env.game(); }
  Dialog& dialog() { return env.textGenerator().getDialog(); }
  TextGenerator& generator() { return *game().getText()->getTextGenerator(); }
  // Two steps: the generator maps the name to an index, then the game's text returns the entry at
  // that index. The returned reference lets tests change alpha in place.
  TextEntry& entry(const std::wstring& name) {
    return game().getText()->getTextEntry(static_cast<size_t>(generator().getNamedTextEntry(name)));
  }
  std::wstring boxLine(int line) { return generator().getNamedText(L"dialog" + std::to_wstring(line)); }
  void expectBox(const std::wstring (&lines)[4]) {
    for (int line = 0; line < 4; ++line) EXPECT_EQ(boxLine(line), lines[line]) << "box line " << line;
  }
  // Alpha 10 marks a faded line, so a later 255 shows that the call under test lit it up again.
  void fadeAll(const std::wstring& prefix, int count) {
    for (int line = 0; line < count; ++line) entry(prefix + std::to_wstring(line)).alpha = 10;
  }

  // The 800-pixel width is the cut length and the composed width in the overlong-line test.
  TestEnvironment env{800, 600};
};

// The file's first line is dropped as a header, so "A\nB\nC" gives B and C. Each call adds the
// next line at the bottom of the box and scrolls the rest up. After C it starts again at B.
TEST_F(DialogTest, ChatLinesSkipTheFirstLineAndStartAgainAfterTheLast) {
  loadChat("A\nB\nC");
  EXPECT_EQ(dialog().getChatLines(), (std::vector<std::wstring>{L"B", L"C"}));
  dialog().sayNextChatLine(game());
  expectBox({L"", L"", L"", L"B"});
  dialog().sayNextChatLine(game());
  expectBox({L"", L"", L"B", L"C"});
  dialog().sayNextChatLine(game());
  expectBox({L"", L"B", L"C", L"B"});
}

// The box starts at x 300, y 33 and steps 20 per line, so the bottom line sits at y 33 + 3 * 20 =
// 93.
TEST_F(DialogTest, TheBoxSitsAtItsPlaceInChatColourAndTheFifthLinePushesOutTheOldest) {
  loadChat("header\r\n");
  for (int line = 0; line < 4; ++line) {
    const TextEntry& box = entry(L"dialog" + std::to_wstring(line));
    EXPECT_EQ(box.x, 300);
    EXPECT_EQ(box.y, 33 + 20 * line);
  }
  for (const wchar_t* text : {L"one", L"two", L"three", L"four"}) dialog().addDialogLine(game(), text);
  expectBox({L"one", L"two", L"three", L"four"});
  fadeAll(L"dialog", 4);
  dialog().addDialogLine(game(), L"five");
  expectBox({L"two", L"three", L"four", L"five"});
  for (int line = 0; line < 4; ++line) {
    const TextEntry& box = entry(L"dialog" + std::to_wstring(line));
    EXPECT_EQ(box.alpha, 255) << "a line that moved lights up again";
    EXPECT_EQ(box.colour, (Colour{255, 76, 80}));
  }
}

// The fifth "same" leaves every line's text unchanged, so all alphas stay at 10. Lighting up
// follows a change of a line's text, not the call itself.
TEST_F(DialogTest, LinesThatStayTheSameKeepFading) {
  loadChat("header");
  for (int i = 0; i < 4; ++i) dialog().addDialogLine(game(), L"same");
  fadeAll(L"dialog", 4);
  dialog().addDialogLine(game(), L"same");
  for (int line = 0; line < 4; ++line) EXPECT_EQ(entry(L"dialog" + std::to_wstring(line)).alpha, 10);
}

// The trailing line break is kept as a final empty line rather than dropped.
TEST_F(DialogTest, AFinalLineBreakGivesAnEmptyChatLine) {
  loadChat("header\nfirst\n");
  EXPECT_EQ(dialog().getChatLines(), (std::vector<std::wstring>{L"first", L""}));
}

// After "first", the marker line stops the box for good, so three more calls show neither the
// marker, "last", nor a restart.
TEST_F(DialogTest, AChatLineEqualToTheEndMarkerStopsTheBoxForGood) {
  loadChat("header\nfirst\n" + WideText::narrow(Dialog::END_MARKER) + "\nlast");
  for (int i = 0; i < 4; ++i) dialog().sayNextChatLine(game());
  expectBox({L"", L"", L"", L"first"});
}

// The box entries exist even when the file cannot be read, so "dialog3" can still be looked up and
// drawn.
TEST_F(DialogTest, AMissingChatFileSaysNothingAndTheBoxStillExists) {
  DiagnosticsCapture diagnostics;
  dialog().loadChatLines(game(), L"no/such/ZombieChat.txt");
  EXPECT_TRUE(diagnostics.reported({"no/such/ZombieChat.txt: cannot be read"}));
  dialog().sayNextChatLine(game());
  EXPECT_TRUE(dialog().getChatLines().empty());
  EXPECT_TRUE(generator().hasNamedText(L"dialog3"));
  expectBox({L"", L"", L"", L""});
}

// A megabyte of one chat line: every overlong line is cut to as many characters as the screen has
// pixels across, the first named in one line; the box shows it, composed no wider than the screen
// nor than the renderer's largest texture.
TEST_F(DialogTest, AnOverlongChatLineIsCutOnceNamedAndShownWithinTheScreen) {
  DiagnosticsCapture diagnostics;
  loadChat("header\n" + std::string(1 << 20, 'W') + "\n" + std::string(801, 'x') + "\nshort");
  EXPECT_TRUE(diagnostics.reported({"chat.txt: chat line 2 is 1048576 characters; cut to the 800 that can show"}));
  EXPECT_EQ(dialog().getChatLines(), (std::vector<std::wstring>{std::wstring(800, L'W'), std::wstring(800, L'x'), L"short"}));

  dialog().sayNextChatLine(game());
  env.drawFrame();
  // The width is measured after a real frame has composed the entry's texture.
  const SDL_Point composed = env.graphics().drawnTextSize(entry(L"dialog3"));
  EXPECT_EQ(composed.x, 800);  // the screen's width (of which the 500 from x = 300 show), not 9600
  SDL_RendererInfo info{};
  ASSERT_EQ(SDL_GetRendererInfo(env.graphics().getRenderer(), &info), 0);
  // The texture limit is compared only when the renderer reports one.
  if (info.max_texture_width > 0) {
    EXPECT_LE(composed.x + 2, info.max_texture_width);
  }
  // An opaque ARGB pixel in the chat colour, the one the box's text is drawn in.
  const uint32_t chat = 0xFF000000u | Palette::CHAT_RED.red << 16 | Palette::CHAT_RED.green << 8 | Palette::CHAT_RED.blue;
  // Searches the bottom line's band, 500 pixels wide from x 300 to the screen's right edge.
  EXPECT_TRUE(env.screen().any(300, 33 + 3 * Dialog::BOX_LINE_HEIGHT, 500, Dialog::BOX_LINE_HEIGHT, chat, 8));
}

// The player is at world (500, 400) with the view at (100, 50), so it sits at screen (400, 350).
// The message goes 120 left and 50 up, to (280, 300).
TEST_F(DialogTest, PlayerMessageSitsAboveThePlayerAndLightsUpEachTime) {
  SpriteProperties& player = TestLevel::runningLevel(game()).getSprites().getPlayer().getProperties();
  player.x = 500.0f;
  player.y = 400.0f;
  Viewport& viewport = game().getViewport();
  viewport.setViewportX(100);
  viewport.setViewportY(50);
  dialog().showPlayerDialog(game(), L"Out of ammo!!", {255, 255, 255}, 255);
  TextEntry& message = entry(L"playerDialog");
  EXPECT_EQ(generator().getNamedText(L"playerDialog"), L"Out of ammo!!");
  EXPECT_EQ(message.x, 280);
  EXPECT_EQ(message.y, 300);
  EXPECT_EQ(message.width, 208);
  EXPECT_EQ(message.height, 20);
  // Unlike an unchanged box line, the same player message shown again returns to full alpha.
  message.alpha = 40;
  dialog().showPlayerDialog(game(), L"Out of ammo!!", {255, 255, 255}, 255);
  EXPECT_EQ(message.alpha, 255);
}

// Both coordinates move 30 back: x 410.5 - 30 = 380.5 is stored as 380, and y 240 - 30 = 210.
TEST_F(DialogTest, SpriteMessagePositionIsTruncatedTowardZero) {
  AnimatedSprite bot;
  bot.getProperties().x = 410.5f;
  bot.getProperties().y = 240.0f;
  dialog().showSpriteDialog(game(), bot, L"Argh......", {255, 50, 40}, 255);
  const TextEntry& message = entry(L"spriteDialog");
  EXPECT_EQ(message.x, 380);  // 410.5 - 3 * 10 = 380.5
  EXPECT_EQ(message.y, 210);
  EXPECT_EQ(message.colour.green, 50);
}

TEST_F(DialogTest, AMessageByTheScreensEdgeIsKeptInsideItAndClearOfTheDisplay) {
  env.startControlledLevel();
  // A step is needed before hudBackdrop gives a non-empty area.
  env.step();  // the display's lines are placed
  const ScreenArea display = PlayOverlay::hudBackdrop(game());
  ASSERT_FALSE(display.empty());
  SpriteProperties& player = env.sprites().getPlayer().getProperties();
  struct Case {
    float screenX, screenY;  // the player's place on the screen
  };
  // By each corner, where the message's designed place (120 left of, 50 above the player) is
  // partly off the screen or under the display at the top left.
  for (const Case& c : {Case{10, 10}, Case{790, 10}, Case{10, 590}, Case{790, 590}, Case{150, 70}}) {
    // A screen point becomes a world point by adding the view's origin.
    player.x = static_cast<float>(env.viewport().getViewportX()) + c.screenX;
    player.y = static_cast<float>(env.viewport().getViewportY()) + c.screenY;
    dialog().showPlayerDialog(game(), L"Invincible", {255, 255, 255}, 255);
    const TextEntry& message = entry(L"playerDialog");
    const GameGraphics::TextSize size = game().getGraphics()->measureText(message);
    // The area uses the measured text size, since that is what is actually drawn.
    const ScreenArea shown{message.x, message.y, message.x + size.width, message.y + size.height};
    EXPECT_GE(shown.left, 0) << c.screenX << ", " << c.screenY;
    EXPECT_GE(shown.top, 0) << c.screenX << ", " << c.screenY;
    EXPECT_LE(shown.right, 800) << c.screenX << ", " << c.screenY;
    EXPECT_LE(shown.bottom, 600) << c.screenX << ", " << c.screenY;
    EXPECT_FALSE(shown.overlaps(display)) << c.screenX << ", " << c.screenY;
  }
}

}  // namespace
