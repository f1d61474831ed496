// Layout files: the tree they build, clear errors for bad ones; node lookup order; asset paths.
#include "engine/FileUtils.h"
#include "engine/LayoutLoader.h"
#include "engine/Widgets.h"
#include "hall/UIUtils.h"
#include "tests/engine/EngineFixture.h"

using namespace ph;

// Checks how layout text becomes a node tree, and the helpers that surround this: lookup by name
// or tag, asset paths, coordinate conversion and JSON round trips. Layout tests build from text
// held in the test, so a refusal can be compared with its exact message, while loading by file
// name reports through the log instead. Lookups and geometry use small trees put together by hand.
// The asset folder comes from the fixture, which sets it before each test.
TEST_F(EngineTest, ALayoutBuildsItsWidgetsWithTheirFields) {
    std::string err;
    auto root = LayoutLoader::createNodeFromText(R"({"type": "Node", "name": "r", "children": [
        {"type": "Button", "name": "b", "normal": "x.png", "x": 10, "y": 20, "tag": 4, "visible": false},
        {"type": "Text", "name": "t", "text": "关卡", "fontSize": 20, "color": [1, 2, 3]},
        {"type": "ScrollView", "name": "s", "size": [100, 100], "inner": [100, 400],
         "children": [{"type": "Node", "name": "item"}]}]})",
                                                 err);
    ASSERT_TRUE(root) << err;
    // A typed lookup is checked for null before use, so a missing node or one of the wrong type
    // ends the test here.
    auto* b = UIUtils::seek<Button>(root, "b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getTag(), 4);
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(b->getPosition(), Vec2(10, 20));
    auto* t = UIUtils::seek<Text>(root, "t");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getString(), "关卡");
    EXPECT_EQ(t->getColor(), Color3B(1, 2, 3));
    auto* sv = UIUtils::seek<ScrollView>(root, "s");
    ASSERT_TRUE(sv);
    // Children of a scroll view are attached to its inner container, not to the view, so that they
    // move when it scrolls.
    EXPECT_EQ(UIUtils::seekNodeByName(root, "item")->getParent(), sv->getInnerContainer());
}

TEST_F(EngineTest, BadLayoutsAreRefusedWithWhereAndWhat) {
    // Faults in the JSON itself are placed by line and column; faults in its meaning by the path
    // of the node, counted from 0. The error at children[1] also shows that the empty object
    // before it is accepted, so a type is not required. The range cases follow the field:
    // 2147483648 is one more than an int holds, and 1e39 is beyond a float.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{\"type\": \"Node\",\n  \"name\" \"x\"}", "line 2, column 10: expected ':'"},
        {"{\"type\": \"Wheel\"}", "root: unknown node type \"Wheel\""},
        {"{\"children\": [{}, {\"type\": \"Sprite\"}]}", "root.children[1]: a Sprite needs \"picture\""},
        {"{\"x\": \"12\"}", "root: \"x\" must be a number"},
        {"[1, 2]", "root: a node must be an object"},
        {"", "line 1, column 1: unexpected end of text"},
        // Numbers the field cannot hold.
        {"{\"type\": \"TextAtlas\", \"picture\": \"a.png\", \"glyph\": [1e10, 12]}",
         "root: \"glyph\" is out of range"},
        {"{\"type\": \"Panel\", \"bgColor\": [1, 2, 3], \"bgOpacity\": 3e9}",
         "root: \"bgOpacity\" is out of range"},
        {"{\"opacity\": 1e300}", "root: \"opacity\" is out of range"},
        {"{\"tag\": -1e12}", "root: \"tag\" is out of range"},
        {"{\"children\": [{\"z\": 2147483648}]}", "root.children[0]: \"z\" is out of range"},
        {"{\"x\": 1e39}", "root: \"x\" is out of range"},
        {"{\"size\": [10, -1e300]}", "root: \"size\" is out of range"},
    };
    for (auto& c : cases) {
        std::string err;
        EXPECT_FALSE(LayoutLoader::createNodeFromText(c.text, err)) << c.text;
        EXPECT_EQ(err, c.error);
    }
    // This call has no error argument: the caller gets a null node, and the reason is the last
    // entry in the log.
    EXPECT_FALSE(LayoutLoader::createNode("no/such/layout.csb"));
    EXPECT_EQ(Log::take().back(), "layout \"no/such/layout.csb\": cannot read the file");
}

TEST_F(EngineTest, SeekNodeByNameFindsTheParentBeforeTheChildAndTheEarlierSibling) {
    auto root = Node::create();
    auto parent = Node::create(), child = Node::create(), first = Node::create(), second = Node::create();
    parent->setName("same");
    child->setName("same");
    first->setName("twin");
    second->setName("twin");
    first->setTag(7);
    second->setTag(7);
    // Parent is added before its own child of the same name, so the search has to test a node
    // before it goes into its children.
    root->addChild(parent);
    parent->addChild(child);
    root->addChild(first, 5);
    // By z value this one would come first, yet both lookups return the sibling added earlier.
    root->addChild(second, -5);  // drawing order does not matter, child order does
    EXPECT_EQ(UIUtils::seekNodeByName(root, "same"), parent.get());
    EXPECT_EQ(UIUtils::seekNodeByName(root, "twin"), first.get());
    EXPECT_EQ(UIUtils::seekNodeByTag(root, 7), first.get());
    // A null root gives null instead of a crash, and names are compared with case.
    EXPECT_EQ(UIUtils::seekNodeByName(nullptr, "same"), nullptr);
    EXPECT_EQ(UIUtils::seekNodeByName(root, "Same"), nullptr);
}

TEST_F(EngineTest, AssetNamesCannotLeaveTheAssetFolder) {
    auto& f = FileUtils::getInstance();
    EXPECT_EQ(f.fullPathForFilename("../secret.txt"), "");
    EXPECT_EQ(f.fullPathForFilename("a/../../b"), "");
    EXPECT_EQ(f.fullPathForFilename("/etc/passwd"), "");
    // Two dots count only as a whole path step. Inside a name, as in "..b" or "c..d", they are
    // ordinary characters and the path is accepted.
    EXPECT_NE(f.fullPathForFilename("a/..b/c..d"), "");
    EXPECT_FALSE(f.getStringFromFile("../CMakeLists.txt"));
    // A file that does exist under the asset folder proves that the refusal above is not just the
    // result of a wrong root.
    EXPECT_TRUE(f.getStringFromFile("publicHall/hallNode.csb"));
}

TEST_F(EngineTest, NodeSpacesAndBoundingBoxesFollowAnchorScaleAndParents) {
    auto parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(0.75f);
    auto child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(40, 40);
    parent->addChild(child);
    // With its anchor in the middle, the child spans 20 to 60 across and 30 to 50 up in its
    // parent. Scaling by 0.75 and adding the parent's position gives a left edge of 115, a bottom
    // edge of 222.5 and a width of 30.
    Rect b = child->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(b.minX(), 100 + 0.75f * 20);
    EXPECT_FLOAT_EQ(b.minY(), 200 + 0.75f * 30);
    EXPECT_FLOAT_EQ(b.size.width, 30);
    // The middle of the world box, (130, 230), maps back to (20, 10), half the content size: node
    // space starts at the child's lower left corner, not at its anchor.
    Vec2 local = child->convertToNodeSpace({b.midX(), b.midY()});
    EXPECT_NEAR(local.x, 20, 1e-4);
    EXPECT_NEAR(local.y, 10, 1e-4);
    child->setRotation(90);
    // This box is in the parent's space, so the scale of 0.75 is not applied. The quarter turn
    // swaps 40 by 20 into 20 by 40, with a small rounding error from the rotation.
    Rect r = child->getBoundingBox();
    EXPECT_NEAR(r.size.width, 20, 1e-4);
    EXPECT_NEAR(r.size.height, 40, 1e-4);
}

TEST_F(EngineTest, JsonNumbersReadBackAsTheSameNumber) {
    for (double v : {666666666666.6662, 0.1, -3.25, 1e-7, 142.5}) {
        Json back;
        std::string err;
        ASSERT_TRUE(Json::parse(Json(v).dump(), back, err)) << err;
        // Compared exactly, without a tolerance, since the written digits have to identify the
        // same double.
        EXPECT_EQ(back.view().asNumber(), v);
    }
    EXPECT_EQ(Json(12).dump(), "12");
}

TEST_F(EngineTest, JsonTextIsWrittenAsValidUtf8) {
    // Each invalid byte gets its own U+FFFD, not each broken sequence: the three bytes of an
    // encoded surrogate give three, and the four bytes above the Unicode range give four. Valid
    // characters next to them are kept.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"a\xC3\xA9\xE5\x9B\xBE\xF0\x9F\x98\x80",
         "\"a\xC3\xA9\xE5\x9B\xBE\xF0\x9F\x98\x80\""},                                 // kept as it is
        {"\xFF\xFE", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                                  // never in UTF-8
        {"k\xC3", "\"k\xEF\xBF\xBD\""},                                                // cut short
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                                  // overlong
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // a surrogate
        {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // above U+10FFFF
        {"\x80x", "\"\xEF\xBF\xBDx\""},                                                // a lone continuation
    };
    for (auto& c : cases) {
        EXPECT_EQ(Json(c.in).dump(), c.out);
        Json o = Json::object();
        // Member names go through the same replacement as values, or a bad name would spoil an
        // otherwise valid document.
        o.set(c.in, 1);
        EXPECT_EQ(o.dump(), "{" + c.out + ": 1}");
        // Read back, the text is the same valid UTF-8.
        Json back;
        std::string err;
        ASSERT_TRUE(Json::parse(c.out, back, err)) << err;
        EXPECT_EQ(back.dump(), c.out);
        // Here the raw bytes are put inside the quotes, so it is the reader that meets them; it
        // must accept the text and end up with the same string as the writer.
        ASSERT_TRUE(Json::parse("\"" + c.in + "\"", back, err)) << err;
        EXPECT_EQ(back.dump(), c.out);
    }
    Json back;
    std::string err;
    // Surrogates written as escapes are plain ASCII in the text and show up only on decoding. A
    // lone half becomes U+FFFD, while the pair d83d and de00 joins into one character of four
    // bytes.
    ASSERT_TRUE(Json::parse("[\"\\ud800\", \"\\udc00x\", \"\\ud83d\\ude00\"]", back, err)) << err;
    EXPECT_EQ(back.dump(), "[\"\xEF\xBF\xBD\", \"\xEF\xBF\xBDx\", \"\xF0\x9F\x98\x80\"]");
}
