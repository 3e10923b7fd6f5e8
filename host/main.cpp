#include <cstdio>

// The desktop app plays the part of the Android activity. The game is not wired to it yet.
int main() {
    std::printf("hollowick: the game is not wired to the desktop app yet\n");
    return 0;
}
