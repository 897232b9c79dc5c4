/*
 * Turns scene names into scene changes by asking the installed links for a new scene and giving it
 * to the director, and passes host calls to the same links. Each change to a named scene creates
 * that scene first and touches the director only if one came back, so a failed name leaves the
 * stack as it was. The expect functions leave the stack alone: they use the links' lists to start
 * parsing and decoding early for a scene that is created later.
 */
#include "game/kit/navigation.h"

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/render/transition_fade.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/kit/skeletons.h"

namespace game {
namespace {

// Returned by reference so that setAppLinks can write the one shared pointer, which stays null
// until then.
AppLinks*& installedLinks() {
    static AppLinks* links = nullptr;
    return links;
}

engine::Scene* createSceneNamed(const std::string& className) {
    if (AppLinks* links = installedLinks()) return links->createSceneNamed(className);
    engine::logError("no application to make the scene %s", className.c_str());
    return nullptr;
}

}  // namespace

void setAppLinks(AppLinks* links) { installedLinks() = links; }

AppLinks* appLinks() { return installedLinks(); }

void shareImage() {
    if (AppLinks* links = installedLinks()) links->shareImage();
}

void moreApps() {
    if (AppLinks* links = installedLinks()) links->moreApps();
}

void exitPopUp() {
    if (AppLinks* links = installedLinks()) links->exitPopUp();
}

void expectScene(const std::string& className) {
    AppLinks* links = installedLinks();
    if (!links || className.empty()) return;
    // The skeletons first: the building frame parses each before it loads its atlas pages.
    for (const SkeletonFiles& files : links->skeletonsOfScene(className)) parseSkeletonAhead(files.skeleton, files.atlas);
    engine::TextureCache::shared().decodeAhead(links->picturesOfScene(className));
}

void expectNextScene(const engine::Node* node) {
    AppLinks* links = installedLinks();
    if (!node || !links) return;
    // Up to the scene's top layer, whose type is the scene's class (a scene being built has no
    // engine scene above it yet).
    while (node->parent() && !dynamic_cast<const engine::Scene*>(node->parent())) node = node->parent();
    // A scene with no successor gives an empty name, which expectScene ignores.
    expectScene(links->sceneAfter(node->typeName()));
}

void replaceWithScene(const std::string& className) {
    if (engine::Scene* scene = createSceneNamed(className)) engine::Director::instance().replaceScene(scene);
}

void fadeToScene(const std::string& className, float seconds) {
    if (engine::Scene* scene = createSceneNamed(className))
        engine::Director::instance().replaceScene(engine::TransitionFade::create(seconds, scene));
}

void pushScene(const std::string& className) {
    if (engine::Scene* scene = createSceneNamed(className)) engine::Director::instance().pushScene(scene);
}

void popScene() { engine::Director::instance().popScene(); }

void replaceAllWithScene(const std::string& className) {
    // Made before anything is dropped: if the name is unknown, the covered scenes must stay, since
    // the running scene may still pop back to them.
    engine::Scene* scene = createSceneNamed(className);
    if (!scene) return;
    engine::Director& director = engine::Director::instance();
    director.dropCoveredScenes();
    director.replaceScene(scene);
}

void fadeAllToScene(const std::string& className, float seconds) {
    engine::Scene* scene = createSceneNamed(className);
    if (!scene) return;
    engine::Director& director = engine::Director::instance();
    // Drops only what lies below; the running scene stays for the fade to start from.
    director.dropCoveredScenes();
    director.replaceScene(engine::TransitionFade::create(seconds, scene));
}

}  // namespace game
