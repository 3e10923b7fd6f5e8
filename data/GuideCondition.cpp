/*
 * Decides whether a guide picture is due, by combining a stage range with a date window. The
 * overloads of isMatch differ in where the stage value and the present time come from, and all end
 * in the same two tests. The showed and once-display flags play no part in the result, so a caller
 * that wants a guide shown once has to check them itself.
 */
#include "data/GuideCondition.h"

#include "framework/TimeUtils.h"

UserData::GuideCondition* UserData::GuideCondition::create(int32_t guideID, int32_t clearedStageID,
                                                           int32_t notClearStageID, int32_t imageID,
                                                           bool onceDisplay, const std::string& startDate,
                                                           const std::string& endDate) {
    GuideCondition* guide = new GuideCondition();
    return engine::finishCreate(guide, guide->init(guideID, clearedStageID, notClearStageID, imageID,
                                                   onceDisplay, startDate, endDate));
}

bool UserData::GuideCondition::init(int32_t guideID, int32_t clearedStageID, int32_t notClearStageID,
                                    int32_t imageID, bool onceDisplay, const std::string& startDate,
                                    const std::string& endDate) {
    mGuideID = guideID;
    mClearedStageID = clearedStageID;
    mNotClearStageID = notClearStageID;
    mImageID = imageID;
    mOnceDisplay = onceDisplay;
    mStartDate = startDate;
    mEndDate = endDate;
    // Comes up as not shown; a stored flag has to be applied through setShowed after creation.
    mShowed = false;
    return true;
}

bool UserData::GuideCondition::isMatch() const {
    return isMatch(UserData::getInstance().getClearedStage());
}

bool UserData::GuideCondition::isMatch(int32_t clearedStage) const {
    // The stage test comes first, so the date texts are not examined for a guide outside its
    // range.
    return inStageRange(clearedStage) && vlt::TimeUtils::inSession(mStartDate, mEndDate);
}

bool UserData::GuideCondition::isMatch(int32_t clearedStage, const std::string& now) const {
    return inStageRange(clearedStage) && vlt::TimeUtils::inSession(mStartDate, mEndDate, now);
}

bool UserData::GuideCondition::inStageRange(int32_t clearedStage) const {
    // With bounds 3 and 7, the values 3 and 7 match while 2 and 8 do not. If the second bound is
    // below the first, no value matches.
    return clearedStage >= mClearedStageID && clearedStage <= mNotClearStageID;
}
