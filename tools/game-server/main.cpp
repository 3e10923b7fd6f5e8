/*
 * Starts the server from its command line: reads the options, loads and checks the templates,
 * builds the game state with its clock, then listens. The named player and the fault rules are put
 * in place before listen, so the first request already meets them. A refused option, template
 * folder or fault rule ends through fail with the usage text, while a failed listen has its own
 * message and exit status 1.
 */
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "tools/game-server/ContentDates.h"
#include "tools/game-server/GameServer.h"
#include "tools/game-server/Period.h"

namespace {

const char kUsage[] =
    "usage: game-server --content FOLDER [options]\n"
    "  --content FOLDER   the answer templates (content/server)\n"
    "  --port N           the loopback port; 0 (the default) takes a free one\n"
    "  --port-file FILE   writes the bound port there once connections are accepted\n"
    "  --time \"YYYY-MM-DD HH:MM:SS\"  the server clock's start, local time (default: now)\n"
    "  --player NAME      start with a player of that name whose tutorial is done\n"
    "  --fault RULE       API:drop|cut|garble[:TIMES] or API:delay:MILLISECONDS[:TIMES]: spoils\n"
    "                     the next TIMES answers of API, one the game sends (TIMES 1 to\n"
    "                     999999999, once when it is left out; MILLISECONDS 0 to 60000, the\n"
    "                     longest the app waits for an answer); may be given more than once\n";

// kUsage spells these limits out by hand, so changing either constant stops the build here as a
// reminder to change the text too.
static_assert(game_server::FaultPlan::kMaxTimes == 999999999 &&
                  game_server::FaultPlan::kMaxDelayMilliseconds == 60000,
              "the usage gives the ranges of a fault rule");

// Returns the exit status, so that main can report and leave in one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "game-server: %s\n%s", message.c_str(), kUsage);
    return 64;
}

}  // namespace

// The desk game server: answers the game client on loopback from a folder of templates.
int main(int argc, char** argv) {
    std::string contentFolder;
    std::string portFile;
    int port = 0;
    int64_t start = static_cast<int64_t>(std::time(nullptr));
    std::vector<std::string> faultTexts;
    std::string playerName;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Comes before the test for a value because it takes none. Right after another option it
        // is that option's value: --player --help names a player.
        if (option == "--help") {
            std::printf("%s", kUsage);
            return 0;
        }
        if (i + 1 >= argc)
            return fail("missing value of " + option);
        const std::string value = argv[++i];
        if (option == "--content") {
            contentFolder = value;
        } else if (option == "--port-file") {
            portFile = value;
        } else if (option == "--port") {
            char* end = nullptr;
            const long number = std::strtol(value.c_str(), &end, 10);
            // Trailing text, as in 80x, leaves end short of the terminator, and a number too large
            // for long comes back as its limit, so both are refused.
            if (*end != '\0' || number < 0 || number > 65535)
                return fail("bad port " + value);
            port = static_cast<int>(number);
        } else if (option == "--time") {
            if (!game_server::Period::readLocalTime(value, start))
                return fail("bad time \"" + value + "\": not a real date YYYY-MM-DD HH:MM:SS");
        } else if (option == "--player") {
            playerName = value;
        } else if (option == "--fault") {
            // Kept as text because the plan that parses it belongs to the server, which is built
            // after the loop.
            faultTexts.push_back(value);
        } else {
            return fail("unknown option " + option);
        }
    }
    if (contentFolder.empty())
        return fail("--content is needed");

    game_server::AnswerTemplates templates;
    std::string error;
    if (!templates.load(contentFolder, error) ||
        !game_server::ContentDates::check(templates, error))
        return fail(error);
    // Elapsed time comes from the steady clock, so setting the machine's clock does not shift the
    // server's. With start 1000, the server's clock reads 1090 after 90.7 seconds.
    const auto began = std::chrono::steady_clock::now();
    game_server::GameServer server(game_server::GameState(templates, [start, began] {
        return start + std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::steady_clock::now() - began)
                           .count();
    }));
    server.setLogging(true);
    if (!playerName.empty())
        server.withState([&](game_server::GameState& state) {
            state.createPlayerWithTutorialDone(playerName);
            return 0;
        });
    for (const std::string& text : faultTexts) {
        if (!server.faults().addFromText(text, error))
            return fail(error);
    }
    const bool served = server.listen(port, [&](int bound) {
        std::printf("game-server: listening on http://127.0.0.1:%d\n", bound);
        // Without the flush, a reader of piped output could wait for this line while it sits in
        // the buffer.
        std::fflush(stdout);
        if (!portFile.empty())
            std::ofstream(portFile) << bound << '\n';
    });
    if (!served) {
        std::fprintf(stderr, "game-server: cannot listen on port %d\n", port);
        return 1;
    }
    return 0;
}
