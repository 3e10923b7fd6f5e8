#include "battle/Enemy.h"

Enemy::Enemy() = default;

Enemy* Enemy::create(int32_t currentHP, int32_t df, Element element) {
    Enemy* enemy = new Enemy();
    enemy->mCurrentHP = currentHP;
    enemy->mDF = df;
    enemy->mElement = element;
    enemy->autorelease();
    return enemy;
}

int32_t Enemy::getDF() const {
    switch (mDFChange) {
        case DFChange::Raise:
            return static_cast<int32_t>(static_cast<int64_t>(mDF) * (100 + mDFChangeRate) / 100);
        case DFChange::Lower:
            return static_cast<int32_t>(static_cast<int64_t>(mDF) * (100 - mDFChangeRate) / 100);
        case DFChange::None:
        default:
            return mDF;
    }
}

void Enemy::setDFChange(DFChange change, int32_t rate) {
    mDFChange = change;
    mDFChangeRate = rate;
}
