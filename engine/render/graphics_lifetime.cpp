/*
 * Connects the director's graphics events to the texture cache, preloader, render textures,
 * shaders and renderer.
 */
#include "engine/render/graphics_lifetime.h"

#include "engine/render/image_preloader.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"

namespace engine {

// The hooks capture nothing and look up the shared objects when they run, so installing them again
// for another renderer gives the same behaviour.
void installGraphicsLifetime() {
    Director::GraphicsHooks hooks;
    hooks.releaseUnused = [] {
        TextureCache::shared().beginReleasingUnused();
        ImagePreloader::shared().sceneChanged();
    };
    hooks.frameEnded = [] {
        TextureCache::shared().releaseUnusedStep();
        ImagePreloader::shared().pump();
    };
    hooks.preserve = [] { RenderTexture::preserveAll(); };
    hooks.discardPreserved = [] { RenderTexture::discardPreservedAll(); };
    hooks.reload = [] {
        Texture2D::reloadAll();
        ShaderProgram::reloadAll();
        RenderTexture::reloadAll();
        // There may be no current renderer when the reload comes.
        if (Renderer* renderer = Renderer::current()) renderer->reloadBuffers();
    };
    Director::instance().setGraphicsHooks(std::move(hooks));
}

}  // namespace engine
