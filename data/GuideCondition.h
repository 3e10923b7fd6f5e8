#pragma once

#include "data/UserData.h"
#include "engine/Ref.h"

#include <cstdint>
#include <string>

// One line of "guide.tsv": a help picture ("mhlp%04d.png" of the image ID) that the home screen
// shows while the player's cleared-stage value lies in [cleared stage ID, not-clear stage ID]
// and now lies in the date window, with its showed flag (kept in the local settings). Main
// thread only.
class UserData::GuideCondition : public engine::Ref {
public:
    // Autoreleased; null when init fails (it never does).
    static GuideCondition* create(int32_t guideID, int32_t clearedStageID, int32_t notClearStageID,
                                  int32_t imageID, bool onceDisplay, const std::string& startDate,
                                  const std::string& endDate);

    ~GuideCondition() override = default;

    // Stores the values and clears the showed flag.
    virtual bool init(int32_t guideID, int32_t clearedStageID, int32_t notClearStageID,
                      int32_t imageID, bool onceDisplay, const std::string& startDate,
                      const std::string& endDate);
    virtual int32_t getGuideID() const { return mGuideID; }
    virtual int32_t getClearedStageID() const { return mClearedStageID; }
    virtual int32_t getNotClearStageID() const { return mNotClearStageID; }
    virtual int32_t getImageID() const { return mImageID; }
    virtual bool getOnceDisplay() const { return mOnceDisplay; }
    virtual std::string getStartDate() const { return mStartDate; }
    virtual std::string getEndDate() const { return mEndDate; }
    virtual bool getShowed() const { return mShowed; }
    virtual void setShowed(bool showed) { mShowed = showed; }

    // The test with the player's cleared-stage value and the clock.
    bool isMatch() const;
    // Both stage bounds inclusive; the date window as vlt::TimeUtils::inSession reads it.
    bool isMatch(int32_t clearedStage) const;
    // The same test with a date text standing for now.
    bool isMatch(int32_t clearedStage, const std::string& now) const;

protected:
    GuideCondition() = default;

private:
    bool inStageRange(int32_t clearedStage) const;

    int32_t mGuideID = 0;
    int32_t mClearedStageID = 0;
    int32_t mNotClearStageID = 0;
    int32_t mImageID = 0;
    bool mOnceDisplay = false;
    std::string mStartDate;
    std::string mEndDate;
    bool mShowed = false;
};
