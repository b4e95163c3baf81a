#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <array>
#include <string>
#include <vector>

#include "data/WideText.h"
#include "graphics/OutlinedText.h"
#include "graphics/SdlGlyphAtlas.h"
#include "support/TestEnvironment.h"
#include "text/GameText.h"

namespace {

constexpr uint32_t BACKGROUND = SdlGraphics::CLEAR_COLOR;
constexpr const char* FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";  // fonts-dejavu-core

// Texts laid out from the atlas are SDL_ttf's own rendering, pixel for pixel, at both of the
// game's font sizes: overhanging glyphs, line breaks (an empty line kept, a last one dropped),
// Latin-1 letters.
TEST(GlyphAtlas, LaysTextsOutAsSdlTtfRendersThem) {
  ASSERT_EQ(TTF_Init(), 0);
  for (const int size : {18, 27}) {
    TTF_Font* font = TTF_OpenFont(FONT, size);
    ASSERT_NE(font, nullptr) << FONT;
    SdlGlyphAtlas atlas(*font);
    for (const std::wstring text : {L"Ammo: 30/180", L"MW\nMMMMWj", L"A\n\nB", L"Volume 5/8\n", L"\xe9t\xe9 \xc6"}) {
      SDL_Surface* expected = TTF_RenderUTF8_Blended_Wrapped(font, WideText::toUtf8(text).c_str(), SDL_Color{255, 255, 255, 255}, 0);
      ASSERT_NE(expected, nullptr);
      const SdlGlyphAtlas::Size measured = atlas.measure(text);
      EXPECT_EQ(measured.height, expected->h) << size << " " << WideText::toUtf8(text);
      std::vector<uint8_t> coverage(static_cast<size_t>(expected->w * expected->h), 0);
      atlas.draw(text, coverage.data(), expected->w, expected->w, expected->h, 0, 0);
      int differing = 0;
      for (int y = 0; y < expected->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(expected->pixels) + y * expected->pitch);
        for (int x = 0; x < expected->w; ++x) differing += (row[x] >> 24) != coverage[static_cast<size_t>(y * expected->w + x)];
      }
      EXPECT_EQ(differing, 0) << size << " " << WideText::toUtf8(text);
      // SDL_ttf counts the advance of a last line break; the atlas draws nothing for it.
      if (text.back() != L'\n') {
        EXPECT_EQ(measured.width, expected->w) << size << " " << WideText::toUtf8(text);
      }
      SDL_FreeSurface(expected);
    }
    TTF_CloseFont(font);
  }
  TTF_Quit();
}

// One fully covered pixel in a 3 x 3 square: it keeps its colour, its four neighbours are the
// outline at full opacity, the corners stay clear. A half-covered pixel over a half-covered
// outline gives what blending the outline and then the glyph over any ground gives.
TEST(OutlinedText, GlyphsLieOverTheirOutlineAsBlendedOneAfterTheOther) {
  std::array<uint8_t, 9> coverage{};
  std::array<uint32_t, 9> pixels{};
  coverage[4] = 255;
  OutlinedText::compose(coverage.data(), 3, 3, 0x20C040, pixels.data());
  EXPECT_EQ(pixels[4], 0xFF20C040u);
  for (const size_t side : {1u, 3u, 5u, 7u}) EXPECT_EQ(pixels[side], 0xFF101010u) << side;
  for (const size_t corner : {0u, 2u, 6u, 8u}) EXPECT_EQ(pixels[corner], 0u) << corner;

  std::array<uint8_t, 2> half{128, 128};
  std::array<uint32_t, 2> mixed{};
  OutlinedText::compose(half.data(), 2, 1, 0xFFFFFF, mixed.data());
  for (const double ground : {0.0, 96.0, 255.0}) {
    const double fill = 128.0 / 255.0;
    const double outlined = ground + (OutlinedText::SHADE - ground) * fill;  // the right pixel's outline
    const double blended = outlined + (255.0 - outlined) * fill;
    const double alpha = static_cast<double>(mixed[0] >> 24) / 255.0;
    const double composed = ground + (static_cast<double>(mixed[0] & 0xFF) - ground) * alpha;
    EXPECT_NEAR(composed, blended, 1.5) << ground;
  }
}

class TextDrawing : public ::testing::Test {
 protected:
  TextEntry& add(const std::wstring& text, Colour colour) {
    GameText& gameText = *scene.game().getText();
    TextEntry& entry = gameText.getTextEntry(gameText.addColoredText(&text, 20, 20, 160, 40, colour));
    entry.fading = false;
    return entry;
  }
  Pixels frame() {
    scene.drawFrame();
    return scene.screen();
  }

  TestEnvironment scene{200, 100};
};

// A text that shrinks is drawn into the texture the longer one left: nothing of the longer one
// shows; a colour change shows the new colour.
TEST_F(TextDrawing, ChangedTextsAndColoursShowNothingOfWhatWasThere) {
  std::wstring ammo = L"Ammo: 130/180";
  TextEntry& entry = add(ammo, {255, 255, 255});
  const Pixels longer = frame();
  EXPECT_TRUE(longer.any(120, 20, 60, 25, 0xFFFFFFFF));
  ammo = L"Ammo: 9";
  const Pixels shorter = frame();
  EXPECT_TRUE(shorter.any(20, 20, 80, 25, 0xFFFFFFFF));
  EXPECT_TRUE(shorter.all(120, 10, 80, 50, BACKGROUND)) << "the longer text's end still shows";
  entry.colour.red = 0;
  entry.colour.blue = 0;
  const Pixels green = frame();
  EXPECT_TRUE(green.any(20, 20, 80, 25, 0xFF00FF00));
  EXPECT_FALSE(green.any(20, 20, 80, 25, 0xFFFFFFFF));
}

// Faded, the text and its outline fade together: nothing is darker than the outline's shade
// blended at the text's alpha, and nothing is as bright as the glyphs.
TEST_F(TextDrawing, AFadedTextFadesItsOutlineWithIt) {
  std::wstring words = L"MOOR";
  TextEntry& entry = add(words, {255, 255, 255});
  entry.alpha = 128;
  const Pixels faded = frame();
  const uint32_t darkest = 0x60 + (OutlinedText::SHADE - 0x60) * 128 / 255;
  for (int y = 15; y < 50; ++y) {
    for (int x = 15; x < 100; ++x) {
      ASSERT_GE(faded.at(x, y) & 0xFF, darkest - 2) << x << "," << y;
      ASSERT_LT(faded.at(x, y) & 0xFF, 0xF0u) << x << "," << y;
    }
  }
}

// Optimised, a faded text is drawn through a staging texture on the software renderer: at every
// alpha, the same pixels as its own texture faded.
TEST_F(TextDrawing, AFadedTextIsDrawnPixelForPixelAsItsOwnTextureFaded) {
  std::wstring words = L"Reedwater\nCrossing";
  TextEntry& entry = add(words, {250, 200, 40});
  for (const int32_t alpha : {1, 77, 128, 200, 254, 255}) {
    entry.alpha = alpha;
    scene.graphics().setDrawOptimised(false);
    const Pixels plain = frame();
    scene.graphics().setDrawOptimised(true);
    const Pixels optimised = frame();
    int differing = 0;
    for (int y = 0; y < plain.height(); ++y) {
      for (int x = 0; x < plain.width(); ++x) differing += plain.at(x, y) != optimised.at(x, y);
    }
    EXPECT_EQ(differing, 0) << "alpha " << alpha;
    if (alpha >= 77) {
      EXPECT_FALSE(optimised.all(15, 15, 100, 50, BACKGROUND)) << "alpha " << alpha << ": nothing drawn";
    }
  }
}

}  // namespace
