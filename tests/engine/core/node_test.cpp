/*
 * Checks scene nodes in three areas: how position, anchor, scale, rotation and skew combine into a
 * transform and a bounding box, how a parent orders or refuses children, and when a node is freed.
 * The tests that build child nodes with create() but run no frames drain the release pool
 * themselves. The lifetime tests run on a fixture with a scene, where frames(1) lets go of the
 * creator's references, and they read a count of live objects to tell when a destructor has run.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "core_fixture.h"
#include "engine/action/actions.h"
#include "engine/scene/node.h"
#include "engine/scene/node_ref.h"

using namespace engine;
using engine::testing::CoreFixture;

namespace {

// Compares each component with an absolute tolerance, because sines, cosines and inverse
// transforms leave small float errors that an exact comparison would reject.
void expectNear(Vec2 got, Vec2 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

void expectRectNear(Rect got, Rect want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.origin.x, want.origin.x, tolerance);
    EXPECT_NEAR(got.origin.y, want.origin.y, tolerance);
    EXPECT_NEAR(got.size.width, want.size.width, tolerance);
    EXPECT_NEAR(got.size.height, want.size.height, tolerance);
}

// The anchor is a fraction of the content size, so {0.5, 0.5} puts the node's centre at its
// position. Rotation and skews are in degrees.
struct BoxCase {
    const char* what;
    Vec2 anchor;
    float scaleX, scaleY, rotation, skewX, skewY;
    Rect want;  // bounding box of a 100 x 50 node at (200, 300)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BoxCase.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.what; }

}  // namespace

class NodeBoundingBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(NodeBoundingBox, ContentRectThroughTheParentTransform) {
    const BoxCase& c = GetParam();
    // new gives the node its first reference and adopt takes that one over without adding another,
    // so the node is freed at the end of the test with no pool involved.
    RefPtr<Node> node = RefPtr<Node>::adopt(new Node);
    node->setContentSize({100, 50});
    node->setPosition(200, 300);
    node->setAnchorPoint(c.anchor);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    node->setSkewX(c.skewX);
    node->setSkewY(c.skewY);
    expectRectNear(node->boundingBox(), c.want);
}

// With the centre held at (200, 300), scaling by 2 and 0.5 gives 200 x 25, so the origin is (200 -
// 100, 300 - 12.5) = (100, 287.5). A quarter turn swaps the sides to 50 x 100, giving (175, 250).
// A skew x of 45 degrees moves the top edge by 50 * tan 45 = 50, widening the box from 100 to 150.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeBoundingBox,
    ::testing::Values(
        BoxCase{"bottom-left anchor", {0, 0}, 1, 1, 0, 0, 0, {200, 300, 100, 50}},
        BoxCase{"centre anchor", {0.5f, 0.5f}, 1, 1, 0, 0, 0, {150, 275, 100, 50}},
        BoxCase{"scaled about the centre", {0.5f, 0.5f}, 2, 0.5f, 0, 0, 0, {100, 287.5f, 200, 25}},
        BoxCase{"negative scale flips in place", {0.5f, 0.5f}, -1, 1, 0, 0, 0, {150, 275, 100, 50}},
        BoxCase{"quarter turn about the centre", {0.5f, 0.5f}, 1, 1, 90, 0, 0, {175, 250, 50, 100}},
        BoxCase{"scale 0 gives zero width", {0.5f, 0.5f}, 0, 1, 0, 0, 0, {200, 275, 0, 50}},
        BoxCase{"skew x of 45 degrees leans the top right", {0, 0}, 1, 1, 0, 45, 0, {200, 300, 150, 50}},
        BoxCase{"skew y of 45 degrees lifts the right side", {0, 0}, 1, 1, 0, 0, 45, {200, 300, 100, 150}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so all else becomes an
        // underscore. Two descriptions must not become equal this way, as names within a suite
        // have to be unique.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(NodeTransform, RotationIsClockwiseOnScreen) {
    RefPtr<Node> node = RefPtr<Node>::adopt(new Node);
    node->setRotation(90);
    // The node's x axis points down the screen after a clockwise quarter turn (y grows upward).
    expectNear(node->nodeToParentTransform().apply({1, 0}), {0, -1});
    // The two angles turn the axes separately: Y carries the x axis to (0, -1) while X at 0 leaves
    // the y axis upright. Both axes then lie on one line, so this transform has no inverse and is
    // only applied forwards.
    node->setRotationSkewX(0);
    node->setRotationSkewY(90);
    expectNear(node->nodeToParentTransform().apply({1, 0}), {0, -1});
    expectNear(node->nodeToParentTransform().apply({0, 1}), {0, 1});
}

TEST(NodeTransform, WorldConversionRoundTripsThroughNestedNodes) {
    RefPtr<Node> root = RefPtr<Node>::adopt(new Node);
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    middle->setPosition(100, 50);
    middle->setScale(2, 3);
    middle->setRotation(30);
    leaf->setPosition(10, 20);
    leaf->setSkewX(10);

    // The point passes through the leaf's skew and then the middle node's scale, rotation and
    // position. The way back must undo these in the opposite order to arrive at (5, 7).
    Vec2 world = leaf->convertToWorldSpace({5, 7});
    expectNear(leaf->convertToNodeSpace(world), {5, 7});
    // A leaf's origin sits at its position inside the middle node.
    expectNear(leaf->convertToWorldSpace({0, 0}), middle->convertToWorldSpace({10, 20}));
    ReleasePool::shared().drain();
}

TEST(NodeTransform, LayerScalesAboutItsCentreWhileSittingAtTheOrigin) {
    Director::instance().reset();
    // The view's width of 1024 is where the 512 in the expected values comes from, so it is set
    // before the layer is created.
    Director::instance().setView(View::create("t", {1024, 768}));
    RefPtr<Layer> layer(Layer::create());
    layer->setScaleX(0.75f);
    // Design x maps to 512 + (x - 512) * 0.75; y is unchanged.
    expectNear(layer->convertToWorldSpace({0, 100}), {512 - 512 * 0.75f, 100});
    // The inverse divides by the scale: 512 + (0 - 512) / 0.75 is about -170.67.
    expectNear(layer->convertToNodeSpace({0, 100}), {512 - 512 / 0.75f, 100});
    Director::instance().reset();
}

TEST(NodeTransform, ScaleZeroNodeConvertsWithoutInfinities) {
    RefPtr<Node> node = RefPtr<Node>::adopt(new Node);
    node->setContentSize({10, 10});
    node->setScale(0);
    // A scale of 0 has no inverse, so the test asks only for finite numbers and not for a
    // particular point.
    Vec2 p = node->convertToNodeSpace({3, 4});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    // The box has shrunk to zero size, and such a box contains not even its own origin.
    EXPECT_FALSE(node->boundingBox().containsPoint(node->boundingBox().origin));
}

TEST(NodeChildren, EqualZKeepsArrivalAndReorderMovesToTheTop) {
    RefPtr<Node> parent = RefPtr<Node>::adopt(new Node);
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* back = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 1);
    parent->addChild(c, 1);
    parent->addChild(back, -1);
    parent->sortAllChildren();
    // The lower z comes first even though that node was added last; among equal z the order of
    // adding decides.
    EXPECT_EQ(parent->children(), (std::vector<Node*>{back, a, b, c}));
    a->setLocalZOrder(1);  // same z again: now the latest arrival
    parent->sortAllChildren();
    EXPECT_EQ(parent->children(), (std::vector<Node*>{back, b, c, a}));
    ReleasePool::shared().drain();
}

TEST(NodeChildren, RefusesSecondParentCyclesAndNull) {
    RefPtr<Node> p1 = RefPtr<Node>::adopt(new Node);
    RefPtr<Node> p2 = RefPtr<Node>::adopt(new Node);
    Log::setEcho(false);
    Node* child = Node::create();
    p1->addChild(child);
    p2->addChild(child);
    EXPECT_EQ(child->parent(), p1.get());
    // p1 is already the child's parent, so accepting this would close a loop. The refusal shows in
    // p1 still having no parent.
    child->addChild(p1.get());
    EXPECT_EQ(p1->parent(), nullptr);
    p1->addChild(nullptr);
    EXPECT_EQ(p1->childCount(), 1u);
    Log::setEcho(true);
    ReleasePool::shared().drain();
}

TEST(NodeChildren, FindByNameIsDepthFirstInDrawOrder) {
    RefPtr<Node> root = RefPtr<Node>::adopt(new Node);
    Node* front = Node::create();
    Node* back = Node::create();
    Node* deep = Node::create();
    Node* shallow = Node::create();
    // The front node is added first and both targets sit at the same depth, so only searching by z
    // can find the one under the back node first.
    root->addChild(front, 5);
    root->addChild(back, 0);
    back->addChild(deep);
    front->addChild(shallow);
    deep->setName("Target");
    shallow->setName("Target");
    EXPECT_EQ(root->findByName("Target"), deep);  // back (z 0) is searched before front (z 5)
    EXPECT_EQ(root->findByName("Missing"), nullptr);
    ReleasePool::shared().drain();
}

class NodeLifetime : public CoreFixture {};

namespace {
// The count is shared by all tests in the process, so each test has to end with it at 0 for the
// next one's numbers to hold.
struct Tracked : Node {
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
};
}  // namespace

TEST_F(NodeLifetime, RemovedChildLivesUntilTheFrameEndsAndCleanupStopsItsWork) {
    auto* node = createNode<Tracked>();
    scene->addChild(node);
    frames(1);  // the creator's reference drains
    node->runAction(MoveBy::create(1, {10, 0}));
    int fired = 0;
    node->schedule([&](float) { ++fired; }, "tick");
    node->removeFromParent();
    // The creator's reference went in the frame before and the tree's goes with the removal, so
    // something must hold the node until this frame ends.
    EXPECT_EQ(Tracked::alive, 1);  // still usable in this frame
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("tick"));
    frames(1);
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(fired, 0);
}

TEST_F(NodeLifetime, ReplacedSceneReleasesItsWholeTree) {
    auto* node = createNode<Tracked>();
    scene->addChild(node);
    frames(1);
    Director::instance().replaceScene(Scene::create());
    frames(1);
    EXPECT_EQ(Tracked::alive, 0);
}

// A node that leaves the tree on its own (here by RemoveSelf) outlives the frame it left in while
// a NodeRef names it: what was set on it still reads back, and it is freed once the last
// reference goes.
TEST_F(NodeLifetime, NodeRefKeepsANodeThatRemovedItselfUntilTheRefLetsGo) {
    NodeRef<Tracked> kept = createNode<Tracked>();
    kept->setTag(7);
    scene->addChild(kept);
    kept->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create()}));
    frames(30);
    // Stops the test here on failure, because the lines below read through the reference.
    ASSERT_EQ(Tracked::alive, 1);
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(kept->tag(), 7);
    EXPECT_EQ(scene->childCount(), 0u);
    // No frame runs between this and the check: dropping the last reference frees the node at
    // once.
    kept = nullptr;
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(NodeLifetime, NodeRefReadsAsAPlainPointerAndTheTreeStillOwnsWhatItHolds) {
    NodeRef<Tracked> kept;
    EXPECT_FALSE(kept);
    Tracked* made = createNode<Tracked>();
    kept = made;
    Node* asBase = kept;
    EXPECT_EQ(asBase, made);
    EXPECT_TRUE(kept == made);
    scene->addChild(kept);
    frames(1);  // the creator's reference drains; the tree and the ref hold it
    EXPECT_EQ(kept->referenceCount(), 2u);
    // Another node in its place frees nothing the tree still owns; a node the ref alone held is
    // freed when the ref lets go of it.
    kept = createNode<Tracked>();
    // Takes away the creator's reference to the second node, leaving it to the ref alone, while
    // the first is left with the tree's single reference.
    frames(1);
    EXPECT_EQ(Tracked::alive, 2);
    EXPECT_EQ(made->referenceCount(), 1u);
    kept = nullptr;
    EXPECT_EQ(Tracked::alive, 1) << "the first node lives on in the tree";
    EXPECT_EQ(scene->childCount(), 1u);
    Director::instance().replaceScene(Scene::create());
    frames(1);
    EXPECT_EQ(Tracked::alive, 0);
}
