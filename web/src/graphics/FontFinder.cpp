#include "graphics/FontFinder.h"

namespace FontFinder {
// A browser has no fontconfig: the page's data holds the face at this path (web/Web.cmake ships it).
std::string find() { return "/fonts/DejaVuSansMono-Bold.ttf"; }
}  // namespace FontFinder
