#pragma once

class RenderList;

// Something that puts its items on the renderer's lists once a frame: the running level, the GUI.
// Sources are filled in the order they were added, so the level goes under the GUI.
class RenderItemSource {
 public:
  virtual ~RenderItemSource() = default;
  virtual void addRenderItems(RenderList& worldList, RenderList& guiList) = 0;
};
