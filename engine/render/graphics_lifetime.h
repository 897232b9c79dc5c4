// How the render system follows the director: what it drops when a scene has gone, and what it
// keeps and makes again when the GL context is lost (see Director's graphics section).
//
//   scene gone          TextureCache::beginReleasingUnused, ImagePreloader::sceneChanged
//   frame ended         TextureCache::releaseUnusedStep (a few megabytes of unused textures a
//                       frame, once a scene has gone), ImagePreloader::pump (decodes ahead
//                       where there is no worker thread)
//   preserve            RenderTexture::preserveAll (render target contents into memory)
//   reload              textures, shader programs, render targets, the renderer's buffers, in
//                       that order: a target's framebuffer is made around its new texture
#pragma once

namespace engine {

// Installs the render system's hooks in the director; every renderer does it when it is made.
void installGraphicsLifetime();

}  // namespace engine
