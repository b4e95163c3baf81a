/*
 * Asks fontconfig for the best match to FACE and returns its file path; the path is empty when
 * fontconfig cannot start or the match has no file.
 */
#include "graphics/FontFinder.h"

#include <fontconfig/fontconfig.h>

namespace FontFinder {
std::string find() {
  std::string file;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(FACE));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* path = nullptr;
    // Copied into the string before the match is destroyed, because the path points into the
    // match.
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return file;
}
}  // namespace FontFinder
