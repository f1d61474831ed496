// The board on screen and the effects of removals, falls, props and the end-of-board clearing.
#include "star/StarBoardView.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "star/StarGlobals.h"

namespace star {

namespace {
constexpr int kStarZ = 0;
constexpr int kEffectZ = 10;
constexpr int kPraiseZ = 20;
constexpr float kFallSeconds = 0.1f;
constexpr const char* kPopSound = "star/music/pop_star.mp3";
// Particles one removal may start in all: a group of n gives each of its stars 3·n, which for the largest
// groups (n above 44) would be tens of thousands at once; past this budget the bursts share it.
constexpr int kParticleBudget = 6000;

// Picture names given to every burst, label and landing mark: made once, not once a star.
const std::string kStarParticle = "star/game/star.png";
const std::string kLandLogo = "star/game/land_logo.png";
const std::string kScoreDigits = "star/game/1-9.png";

// An explosion of `count` particles with the look every burst shares; colour and place are set when shown.
ph::RefPtr<ph::ParticleSystem> newBurst(int count) {
    auto burst = ph::ParticleSystem::createExplosion(count);
    burst->setName("burst");
    burst->setTexture(kStarParticle);
    burst->setStartColorVar({0, 0, 0, 1});
    burst->setEndColorVar({0, 0, 0, 1});
    burst->setLife(1.5f);
    burst->setStartSize(20);
    burst->setGravity({0, -300});
    burst->setSpeed(200);
    burst->setSpeedVar(10);
    burst->setAutoRemoveOnFinish(true);
    return burst;
}

ph::Vec2 vec(StarPoint p) {
    return {p.x, p.y};
}
}  // namespace

ph::RefPtr<StarBoardView> StarBoardView::create(bool soundOff) {
    return ph::createNode<StarBoardView>(soundOff);
}

bool StarBoardView::init(bool soundOff) {
    soundOff_ = soundOff;
    setName("board");
    // The largest removal (every star) shares the budget out among 100 bursts: their buffers are made now.
    constexpr int stars = kColumns * kRows;
    ph::ParticleSystem::reservePool(stars, kParticleBudget / stars);
    // And what it shows besides, per star a landing mark, a label and a burst: made now and kept for the
    // removals. Their actions and timers are made here once and dropped, so that the removal finds their
    // blocks free and the timer and action tables grown.
    lands_.reserve(stars);
    labels_.reserve(stars);
    bursts_.reserve(stars);
    std::vector<ph::RefPtr<ph::Node>> ahead;
    ahead.reserve(3 * stars);
    for (int i = 0; i < stars; ++i) {
        lands_.push_back(ph::Sprite::create(kLandLogo));
        labels_.push_back(ph::LabelAtlas::create("0", kScoreDigits, 22, 30, '0'));
        bursts_.push_back(newBurst(kParticleBudget / stars));
        // One node a shown thing, as the removal has them: the tables grow to as many owners.
        auto land = ph::Node::create();
        land->runAction(ph::Sequence::create(ph::DelayTime::create(0.02f), ph::RemoveSelf::create()));
        auto label = ph::Node::create();
        label->runAction(ph::Sequence::create(ph::DelayTime::create(0.01f),
                                              ph::EaseOut(ph::MoveTo::create(1.0f, {0, 0}), 0.5f),
                                              ph::RemoveSelf::create()));
        auto burst = ph::Node::create();
        burst->scheduleUpdate();
        ahead.push_back(land);
        ahead.push_back(label);
        ahead.push_back(burst);
    }
    for (auto& n : ahead) n->cleanup();
    scheduleUpdate();
    // The praise pictures' sizes are read now, not from the file in the frame of the removal.
    for (const char* picture : {"star/tips/tips_1.png", "star/tips/tips_2.png"})
        ph::FileUtils::getInstance().pictureSize(picture);
    return true;
}

void StarBoardView::letGo(StarSprite* sprite) {
    leaving_.push_back(ph::RefPtr<StarSprite>(sprite));
    leftAt_ = ph::SceneDirector::getInstance().getFrameCount();
    sprite->removeFromParent();
}

void StarBoardView::update(float) {
    // Input comes before the frame's count goes up: two counts on is the frame after the removal's.
    if (!leaving_.empty() && ph::SceneDirector::getInstance().getFrameCount() >= leftAt_ + 2)
        leaving_.clear();
}

namespace {
// The first kept one not on the board, looked for from where the last search stopped; a new one when all are.
template <class T, class Make>
T* spareOf(std::vector<ph::RefPtr<T>>& kept, size_t& next, Make make) {
    for (size_t n = 0; n < kept.size(); ++n, next = (next + 1) % kept.size())
        if (!kept[next]->getParent()) return kept[next].get();
    next = kept.size();
    kept.push_back(make());
    return kept.back().get();
}
}  // namespace

ph::ParticleSystem* StarBoardView::spareBurst(int count) {
    ph::ParticleSystem* burst = spareOf(bursts_, nextBurst_, [count] { return newBurst(count); });
    burst->resetSystem(count);
    return burst;
}

ph::Sprite* StarBoardView::spareLand() {
    return spareOf(lands_, nextLand_, [] { return ph::Sprite::create(kLandLogo); });
}

ph::LabelAtlas* StarBoardView::spareLabel() {
    return spareOf(labels_, nextLabel_,
                   [] { return ph::LabelAtlas::create("0", kScoreDigits, 22, 30, '0'); });
}

void StarBoardView::rebuild() {
    for (auto& column : sprites_)
        for (auto*& sprite : column) {
            if (sprite) letGo(sprite);
            sprite = nullptr;
        }
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            const auto& star = board_.at(c, r);
            if (!star) continue;
            auto sprite = StarSprite::create(star->colour, c, r);
            sprite->setTag(c * kRows + r);
            sprites_[c][r] = sprite.get();
            addChild(sprite, kStarZ);
        }
}

void StarBoardView::createStar(int level, const StarDraw& draw) {
    board_.clear();
    board_.createStar(level, draw);
    rebuild();
}

void StarBoardView::fillFromLayout(const StarLayout& layout) {
    board_.fillFromLayout(layout);
    rebuild();
}

void StarBoardView::readStarArray(ph::KeyValue& store) {
    RestoreReport report = board_.readStarArray(store);
    if (report.badValues > 0)
        ph::log("star board: %d saved cells held no colour and were restored as yellow stars",
                report.badValues);
    if (report.repacked) ph::log("star board: the saved board had gaps; its stars were let fall into place");
    rebuild();
}

std::optional<CellRef> StarBoardView::pointToStar(ph::Vec2 p) const {
    return board_.pointToStar({p.x, p.y}, [this](int c, int r) {
        if (StarSprite* s = sprites_[c][r]) return StarPoint{s->getPositionX(), s->getPositionY()};
        return StarBoard::positionOfItem(c, r);
    });
}

void StarBoardView::starSpecialEffect(int colour, ph::Vec2 point, int count) {
    if (count <= 0) return;
    ph::ParticleSystem* burst = spareBurst(count);
    ParticleColour pc = starParticleColour(colour);
    ph::Color4F c(pc.r / 255.0f, pc.g / 255.0f, pc.b / 255.0f, pc.a / 255.0f);
    burst->setStartColor(c);
    burst->setEndColor(c);
    burst->setPosition(point);
    addChild(ph::RefPtr<ph::Node>(burst), kEffectZ);
}

void StarBoardView::showChange(const BoardChange& change) {
    const ph::Size vis = visibleSize();
    const int bursts = static_cast<int>(change.removed.size());
    const int perBurst = bursts > 0 ? std::max(5, kParticleBudget / bursts) : 0;
    for (const RemovedStar& removed : change.removed) {
        StarSprite* sprite = sprites_[removed.column][removed.row];
        ph::Vec2 at =
            sprite ? sprite->getPosition() : vec(StarBoard::positionOfItem(removed.column, removed.row));
        if (removed.label > 0) {
            ph::Vec2 centre = at + ph::Vec2(27, 27);
            ph::Sprite* land = spareLand();
            land->setScale(0.75f);
            land->setPosition(centre);
            land->runAction(ph::Sequence::create(ph::DelayTime::create(0.02f), ph::RemoveSelf::create()));
            addChild(ph::RefPtr<ph::Node>(land), kEffectZ);

            ph::LabelAtlas* label = spareLabel();
            label->setString(std::to_string(removed.label));
            label->setName("star_score");
            label->setAnchorPoint({0.5f, 0.5f});
            label->setScale(0.75f);
            label->setPosition(centre);
            label->runAction(ph::Sequence::create(
                ph::DelayTime::create(0.01f),
                ph::EaseOut(ph::MoveTo::create(1.0f, {vis.width / 2, vis.height / 2 + 300}), 0.5f),
                ph::RemoveSelf::create()));
            addChild(ph::RefPtr<ph::Node>(label), kEffectZ);
        }
        starSpecialEffect(removed.colour, at, std::min(removed.particles, perBurst));
        if (sprite) letGo(sprite);
        sprites_[removed.column][removed.row] = nullptr;
    }
    applyMoves(change.moves);
}

void StarBoardView::applyMoves(const std::vector<StarMove>& moves) {
    for (const StarMove& m : moves) {
        StarSprite* sprite = sprites_[m.fromColumn][m.fromRow];
        sprites_[m.fromColumn][m.fromRow] = nullptr;
        sprites_[m.toColumn][m.toRow] = sprite;
        if (!sprite) continue;
        sprite->column = m.toColumn;
        sprite->row = m.toRow;
        sprite->setTag(m.toColumn * kRows + m.toRow);
        sprite->stopAllActions();
        sprite->runAction(
            ph::MoveTo::create(kFallSeconds, vec(StarBoard::positionOfItem(m.toColumn, m.toRow))));
    }
}

MoveResult StarBoardView::touchStar(CellRef cell, StarMode mode) {
    MoveResult result = board_.move(cell.column, cell.row, mode);
    if (!result.removed) return result;
    showChange(result.change);
    removalSounds(result.groupSize);
    praise(result.groupSize);
    return result;
}

void StarBoardView::removalSounds(int groupSize) {
    if (soundOff_) return;
    ph::AudioPlayer::getInstance().playEffect(kPopSound);
    soundTicks_ = 0;
    soundGroup_ = groupSize;
    if (!isScheduled("playEffectMusic"))
        schedule(
            [this](float) {
                ++soundTicks_;
                if (removalSoundAt(soundGroup_, soundTicks_))
                    ph::AudioPlayer::getInstance().playEffect(kPopSound);
            },
            0.1f, "playEffectMusic");
}

void StarBoardView::praise(int groupSize) {
    if (soundOff_) return;
    Praise p = praiseFor(groupSize);
    if (p == Praise::None) return;
    bool great = p == Praise::Great;
    ph::AudioPlayer::getInstance().playEffect(great ? "star/music/great.mp3" : "star/music/unbelievable.mp3");
    auto tip = ph::Sprite::create(great ? "star/tips/tips_1.png" : "star/tips/tips_2.png");
    tip->setName("praise");
    const ph::Size vis = visibleSize();
    tip->setPosition(vis.width / 2, vis.height / 2);
    tip->setScale(0.6f);
    tip->setOpacity(0);
    tip->runAction(ph::Sequence::create(ph::FadeIn::create(0.5f), ph::RemoveSelf::create()));
    addChild(tip, kPraiseZ);
}

PopResult StarBoardView::popFinishStar(int step) {
    PopResult pop = board_.popFinishStar(step);
    for (const RemovedStar& removed : pop.removed) {
        StarSprite* sprite = sprites_[removed.column][removed.row];
        ph::Vec2 at =
            sprite ? sprite->getPosition() : vec(StarBoard::positionOfItem(removed.column, removed.row));
        starSpecialEffect(removed.colour, at, removed.particles);
        if (sprite) letGo(sprite);
        sprites_[removed.column][removed.row] = nullptr;
    }
    if (pop.sound && !soundOff_) ph::AudioPlayer::getInstance().playEffect(kPopSound);
    return pop;
}

void StarBoardView::runBoom(ph::Vec2 p) {
    auto cell = pointToStar(p);
    if (!cell) return;
    showChange(board_.runBoom(cell->column, cell->row));
}

bool StarBoardView::setStarColor(CellRef cell, int colour) {
    if (!board_.setStarColor(cell.column, cell.row, colour)) return false;
    if (StarSprite* s = sprites_[cell.column][cell.row]) s->setStarColor(colour);
    return true;
}

void StarBoardView::runStick(const StarDraw& draw) {
    board_.runStick(draw);
    rebuild();
}

}  // namespace star
