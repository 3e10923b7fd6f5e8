#pragma once

#include <string>
#include <vector>

// A node class (Base is Node, Scene or another node class) that writes what happens to it into a
// shared log as "<event> <name>": enter, exit, cleanup, update, destroyed; it counts its updates.
template <class Base>
class LoggedNode : public Base {
public:
    static LoggedNode* create(std::vector<std::string>* log, const std::string& name) {
        auto* node = new LoggedNode();
        node->mLog = log;
        node->setName(name);
        return engine::finishCreate(node, node->init());
    }
    ~LoggedNode() override { write("destroyed"); }
    void onEnter() override {
        Base::onEnter();
        write("enter");
    }
    void onExit() override {
        Base::onExit();
        write("exit");
    }
    void cleanup() override {
        Base::cleanup();
        write("cleanup");
    }
    void update(float) override {
        ++updates;
        write("update");
    }

    int updates = 0;

protected:
    LoggedNode() = default;
    void write(const std::string& event) {
        if (mLog) mLog->push_back(event + " " + this->getName());
    }

    std::vector<std::string>* mLog = nullptr;
};
