#pragma once
// Base of world-space drawables: a sorting layer (by name) and an order in it.
#include <string>

#include "engine/render/Drawable.h"

namespace engine {

class Renderer : public Drawable {
 public:
  /// Layer by name (see SortingLayers); unknown names sort as "Default" (logged once).
  void setSortingLayer(std::string name) {
    layerValue_ = SortingLayers::resolve(name);
    layerName_ = std::move(name);
  }
  const std::string& sortingLayerName() const { return layerName_; }
  int sortingLayerValue() const { return layerValue_; }
  /// Order within the layer; higher draws on top.
  int sortingOrder = 0;
  SortKey sortKey() const { return {layerValue_, sortingOrder}; }

 private:
  std::string layerName_ = "Default";
  int layerValue_ = 0;
};

}  // namespace engine
