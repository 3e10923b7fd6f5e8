#pragma once

#include "engine/Node.h"
#include "menu/MenuScene.h"

// The character in the lower band of the full footer. It shows the character of the schedule row
// chosen for the current footer scene, with a waiting balloon and an optional banner; a tap on
// the character in the full footer opens a speech balloon whose lines follow one another by tap,
// and a tap on the banner opens what the row links to. The footer makes it for scene 1 and
// passes it every tab change (changeScene) and footer state (changeFooterState).
class FooterChara : public engine::Node {
public:
    // Null when no schedule row fits the scene now.
    static FooterChara* create(int scene);

    virtual bool init(int scene);
    virtual int getConfigID() const { return mConfigID; }
    // 0 while no line has been shown for the row.
    virtual int getLastSerifID() const { return mLastSerifID; }
    // 1 while a conversation is open or closing.
    virtual int getTalkingFlag() const { return mTalkingFlag; }
    virtual MenuScene::FooterState getFooterState() const { return mFooterState; }

    // Slides in the character of a row chosen for scene (1 Home to 5 Friend); with none the shown
    // one stays. An open conversation is left alone.
    void changeScene(int scene);
    // Keeps the state, which decides whether the character takes taps, and closes an open
    // conversation.
    void changeFooterState(MenuScene::FooterState state);
    // Opens the speech balloon with the next line: the row's opening line first, then the line
    // that follows the last one shown, else a drawn one. With no line to show the widget stays
    // idle.
    void addSerifWindow();
    // Closes the balloon; next opens the following line 1/6 s later, otherwise the conversation
    // ends and the character takes taps again 11/30 s later.
    void closeSerifWindow(bool next);

    void onCharaTapped();
    // Decides on a following frame, once the balloon has popped in.
    void onSerifAreaTapped();
    void onBannerTapped();

protected:
    FooterChara() = default;

private:
    using engine::Node::init;

    engine::Node* charaGroup() const;
    void buildTree(int charaID, int bannerID);
    void showBanner(int bannerID);
    void openLink(int linkType, const std::string& link);

    int mConfigID = 0;
    int mLastSerifID = 0;
    int mTalkingFlag = 0;
    MenuScene::FooterState mFooterState = MenuScene::FooterState::Hidden;
};
