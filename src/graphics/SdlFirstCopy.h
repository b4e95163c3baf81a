#pragma once

struct SDL_Renderer;
struct SDL_Texture;

// SDL's software renderer works out how to copy a texture to a target, and allocates for it, at
// the texture's first copy there (and again whenever the texture changes between fading or not,
// tinted or not, or its blend mode). Made at a load rather than in play: one pixel of the texture
// is copied, as it is set, to the top-left corner of the renderer's target. On the screen,
// between frames: every frame draws over the whole screen, cleared or covered by opaque items.
namespace SdlFirstCopy {
void make(SDL_Renderer& renderer, SDL_Texture& texture);
}
