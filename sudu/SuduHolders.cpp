// The puzzle holder of a board type code.
#include "sudu/SuduHolders.h"

// Each of the four codes has its own holder class; any other code gives null instead of falling
// back to a default board.
GlobalFather* suduHolderOf(int type) {
    switch (type) {
        case kSuduFour:
            return FourGlobal::shareGlobal();
        case kSuduSix:
            return SixGlobal::shareGlobal();
        case kSuduNine:
            return NineGlobal::shareGlobal();
        case kSuduX:
            return XGlobal::shareGlobal();
        default:
            return nullptr;
    }
}
