/*
 * Holds a screen's buttons and images; mouse-over, firing and drawing walk the buttons in the
 * order added.
 */
#include "gui/ScreenGUI.h"

#include <utility>

#include "graphics/RenderList.h"

void ScreenGUI::addButton(std::unique_ptr<Button> button) { buttons.push_back(std::move(button)); }

void ScreenGUI::addOverlayImage(std::unique_ptr<OverlayImage> image) {
  // The pointer is taken before the move, which leaves `image` empty; it stays valid as
  // ownedImages grows, since the image itself does not move.
  overlayImages.push_back(image.get());
  ownedImages.push_back(std::move(image));
}

void ScreenGUI::addOverlayImage(OverlayImage& image) { overlayImages.push_back(&image); }

void ScreenGUI::registerButtonEventHandler(ButtonEventHandler* handler) {
  for (const auto& button : buttons) button->setEventHandler(handler);
}

void ScreenGUI::updateMouseOver(int32_t mouseX, int32_t mouseY) {
  for (const auto& button : buttons) button->updateMouseOver(mouseX, mouseY);
}

bool ScreenGUI::fireButtonCommand() {
  for (const auto& button : buttons) {
    // When buttons overlap, the one added earliest wins.
    if (button->isMouseOver()) {
      button->fireEvent();
      return true;
    }
  }
  return false;
}

void ScreenGUI::addRenderItemsToRenderList(RenderList& list) const {
  for (const OverlayImage* image : overlayImages) {
    list.addRenderItem(image->imageId, image->x, image->y, image->z, image->alpha, image->width, image->height);
  }
  for (const auto& button : buttons) button->addRenderItemToRenderList(list);
}
