// The puzzle holders of the four board types, one process-wide instance each.
#pragma once

#include "sudu/GlobalFather.h"

// A board type's holder: the five operations on the tables of its type, and its process-wide instance.
template <class Self, int Type>
class SuduTypeHolder : public GlobalFather {
  public:
    // The process-wide holder, made on first use and never destroyed.
    static Self* shareGlobal() {
        static auto* holder = new Self();
        return holder;
    }

    void ans_mapInster() override { insertAnswers(); }
    void que_mapInster() override { insertQuestions(); }
    bool createAnswer(int level) override {
        ans_mapInster();
        return copyAnswer(level);
    }
    bool createQuestion(int level) override {
        que_mapInster();
        return copyQuestion(level);
    }
    bool createSudoku(int level) override {
        const bool answer = createAnswer(level);
        const bool question = createQuestion(level);
        return answer && question;
    }

  protected:
    static_assert(suduShapeOf(Type).has_value());
    SuduTypeHolder() : GlobalFather(Type, *suduShapeOf(Type)) {}
};

class FourGlobal final : public SuduTypeHolder<FourGlobal, kSuduFour> {};
class SixGlobal final : public SuduTypeHolder<SixGlobal, kSuduSix> {};
class NineGlobal final : public SuduTypeHolder<NineGlobal, kSuduNine> {};
class XGlobal final : public SuduTypeHolder<XGlobal, kSuduX> {};

// The process-wide holder of type 200, 202, 204 or 206; null for any other code.
GlobalFather* suduHolderOf(int type);
