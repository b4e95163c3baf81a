/*
 * Sets up the two lists and their texture managers, and runs the per-frame steps shared by the
 * platform renderers. These steps fill the lists from the sources and draw each text entry through
 * the subclass.
 */
#include "graphics/GameGraphics.h"

#include "text/GameText.h"

void GameGraphics::initGraphicsLists(int32_t width, int32_t height) {
  screenWidth = width;
  screenHeight = height;
  guiRenderList = std::make_unique<RenderList>(GUI_LIST_CAPACITY);
  guiTextureManager = createTextureManager();
  worldRenderList = std::make_unique<RenderList>(WORLD_LIST_CAPACITY);
  worldTextureManager = createTextureManager();
}

void GameGraphics::fillRenderLists() {
  // Before initGraphicsLists the lists are null and filling is skipped.
  if (!worldRenderList || !guiRenderList) return;
  for (RenderItemSource* source : renderItemSources) source->addRenderItems(*worldRenderList, *guiRenderList);
}

void GameGraphics::clearWorldTextures() {
  if (worldTextureManager) worldTextureManager->clearAllTextures();
  if (worldRenderList) worldRenderList->clear();
}

void GameGraphics::renderText() {
  // The index order of the text entries is the drawing order.
  for (size_t i = 0; i < text.getNumberOfTextEntries(); ++i) renderTextToDraw(text.getTextEntry(i));
}
