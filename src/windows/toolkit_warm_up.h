#pragma once

namespace valmora {

// Makes the toolkit load what it loads only for the first control of a kind and the first
// icon looked up: the style, the fonts and the icon theme. Called while the catalog is still
// being read, so that this work overlaps it instead of following.
void WarmUpToolkit();

}  // namespace valmora
