// A fixed scene that uses every drawing call a backend implements, for comparing backends' pictures.
#pragma once

#include <string>
#include <vector>

#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace ph::probe {

// Calls the renderer directly: tinted and flipped picture parts, squares added on top, a nested clip.
class Calls : public Node {
  public:
    explicit Calls(std::string picture) : picture_(std::move(picture)) {}
    void draw(Renderer& r, const Affine& world) override {
        // Covers 44 of 88 across and 40 of 80 down, so a backend that ignores the part rectangle
        // shows a visibly different picture.
        const Rect half(0, 0, 44, 40);
        r.drawPicture(picture_, world, Size(88, 80), &half, Color4B(255, 120, 120, 255), false, false);
        Affine right = world;
        right.tx += 100;
        r.drawPicture(picture_, right, Size(88, 80), nullptr, Color4B(255, 255, 255, 160), true, true);
        // Nested clips must intersect: x 200 to 320 with 240 to 440, and y 0 to 60 with -20 to 40,
        // leave 240 to 320 by 0 to 40. The rectangle drawn is larger on every side, so a backend
        // that merely replaced the outer clip would paint on to x 380.
        r.pushClip(world, Rect(200, 0, 120, 60));
        r.pushClip(world, Rect(240, -20, 200, 60));
        r.drawRect(world, Rect(180, -10, 200, 100), Color4B(240, 200, 40, 255));
        r.popClip();
        r.popClip();
        std::vector<Renderer::Square> squares;
        // The squares grow from 20 to 40 while their step stays 24, so later ones overlap and
        // adding their colours shows. Red ends at 80 + 150 = 230, still within a byte.
        for (int i = 0; i < 6; ++i)
            squares.push_back({350.0f + i * 24, static_cast<float>(i * 8), 20.0f + i * 4,
                               Color4B(static_cast<uint8_t>(80 + i * 30), 200, 255, 200)});
        r.setAdditive(true);
        r.drawSquares(picture_, world, squares);
        // Additive mode is renderer state and must be switched off again, or whatever is drawn
        // next would be added too.
        r.setAdditive(false);
    }

  private:
    std::string picture_;
};

// Every position, colour and text is fixed apart from the picture passed in, with no clock or
// random value, so two backends' pictures can be compared directly.
inline RefPtr<Scene> makeScene(const std::string& picture) {
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(30, 34, 52, 255)));
    auto band = LayerGradient::create(Color4B(250, 90, 60, 255), Color4B(40, 90, 250, 120), Vec2(1, -1));
    band->setContentSize(Size(500, 120));
    band->setPosition(20, 820);
    scene->addChild(band);

    auto title = Label::createWithSystemFont("拼图大厅 Puzzle Hall", "", 40);
    title->setPosition(270, 880);
    scene->addChild(title);
    const char* names[] = {"左对齐\nleft", "居中\ncentre", "右对齐\nright"};
    const TextHAlignment aligns[] = {TextHAlignment::Left, TextHAlignment::Center, TextHAlignment::Right};
    for (int i = 0; i < 3; ++i) {
        auto l = Label::createWithSystemFont(names[i], "fonts/Marker Felt.ttf", 26);
        l->setDimensions(160, 90);
        l->setHorizontalAlignment(aligns[i]);
        l->setPosition(95 + i * 175, 740);
        l->setColor(Color3B(255, static_cast<uint8_t>(255 - i * 60), 120));
        scene->addChild(l);
        auto frame = DrawNode::create();
        // Outlines the label's box: centre 95 and width 160 give x 15 to 175, so a wrong alignment
        // or line break stands out against the frame.
        frame->drawRect(Vec2(15 + i * 175, 695), Vec2(175 + i * 175, 785), Color4F(1, 1, 1, 0.5f));
        scene->addChild(frame);
    }
    auto turned = Label::createWithSystemFont("旋转 30°", "", 30);
    turned->setRotation(30);
    turned->setPosition(420, 600);
    scene->addChild(turned);

    auto plain = Sprite::create(picture);
    plain->setPosition(80, 600);
    scene->addChild(plain);
    auto big = Sprite::create(picture);
    big->setPosition(230, 600);
    big->setScale(1.6f, 1.2f);
    big->setRotation(-20);
    big->setColor(Color3B(120, 255, 160));
    scene->addChild(big);

    auto shapes = DrawNode::create();
    // The last point (110, 360) makes a notch in the shape. A backend that fills only convex
    // outlines correctly would paint over it.
    shapes->drawPolygon({{40, 300}, {110, 460}, {180, 300}, {110, 360}}, Color4F(0.2f, 0.8f, 0.4f, 1), 3,
                        Color4F(1, 1, 1, 1));
    shapes->drawSegment(Vec2(220, 320), Vec2(380, 460), 8, Color4F(1, 0.5f, 0.1f, 0.9f));
    shapes->drawSegment(Vec2(220, 460), Vec2(380, 320), 0.5f, Color4F(1, 1, 1, 1));
    shapes->drawDot(Vec2(460, 390), 50, Color4F(0.3f, 0.5f, 1, 0.8f));
    shapes->drawSolidRect(Vec2(20, 240), Vec2(520, 260), Color4F(0.9f, 0.9f, 0.9f, 1));
    scene->addChild(shapes);

    RefPtr<Calls> calls(new Calls(picture));
    calls->setPosition(40, 80);
    scene->addChild(calls);
    return scene;
}

}  // namespace ph::probe
