/*
 * Times how fast a JSON tree is parsed from text and dumped back, first alone and then beside
 * nlohmann::json. One generated document feeds all the benchmarks, and each builds it before its
 * measured part, so generating it costs the figures nothing. The comparisons hand reportRatio the
 * library's call first, as the baseline, and the Json call second.
 */
#include "json/Json.h"

#include "Ratio.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

using json11::Json;

namespace {

// About 100 KB shaped like a player-data answer: arrays of character records.
std::string answerSizedDocument() {
    Json::array characters;
    // i runs from 0 to 599. The fields mix integers, booleans, fractions and multi-byte names: i =
    // 3 gives exp 111, level 4, is_protect true and rate 3.75.
    for (int i = 0; characters.size() < 600; ++i) {
        characters.push_back(Json::object{{"unique_id", 100000 + i}, {"chara_id", 1000 + i % 300},
                                          {"exp", i * 37}, {"level", 1 + i % 99},
                                          {"is_protect", i % 3 == 0}, {"rate", 1.25 * i},
                                          {"name", "キャラクター" + std::to_string(i)}});
    }
    Json answer = Json::object{{"result_code", 0},
                               {"server_time", 1767225600},
                               {"result", Json::object{{"chara_list", characters}}}};
    return answer.dump();
}

void BM_JsonParse(benchmark::State& state) {
    const std::string text = answerSizedDocument();
    std::string err;
    for (auto _ : state) {
        Json value = Json::parse(text, err);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParse);

void BM_JsonDump(benchmark::State& state) {
    std::string err;
    const Json value = Json::parse(answerSizedDocument(), err);
    for (auto _ : state) {
        std::string out = value.dump();
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_JsonDump);

// noipa keeps the compiler from inlining the call or using what it knows of the body, so both
// sides of a comparison pay for a real call.
__attribute__((noipa)) nlohmann::json parseWithLibrary(const std::string& text) {
    // No callback, and false turns exceptions off: malformed text would give a discarded value
    // instead of a throw.
    return nlohmann::json::parse(text, nullptr, false);
}

__attribute__((noipa)) Json parseWithJson(const std::string& text) {
    std::string err;
    return Json::parse(text, err);
}

__attribute__((noipa)) std::string dumpWithLibrary(const nlohmann::json& value) {
    return value.dump();
}

__attribute__((noipa)) std::string dumpWithJson(const Json& value) {
    return value.dump();
}

// Our parse beside a parse into the library's own tree, which ours is built on.
void BM_JsonParseVsLibrary(benchmark::State& state) {
    const std::string text = answerSizedDocument();
    reportRatio(
        state, [&] { benchmark::DoNotOptimize(parseWithLibrary(text)); },
        [&] { benchmark::DoNotOptimize(parseWithJson(text)); });
}
BENCHMARK(BM_JsonParseVsLibrary);

// Our dump beside the library's dump of the same document.
void BM_JsonDumpVsLibrary(benchmark::State& state) {
    const std::string text = answerSizedDocument();
    // Both trees come from the same text and are built before the timing, so only the dumps are
    // compared.
    const nlohmann::json library = parseWithLibrary(text);
    const Json value = parseWithJson(text);
    reportRatio(
        state, [&] { benchmark::DoNotOptimize(dumpWithLibrary(library)); },
        [&] { benchmark::DoNotOptimize(dumpWithJson(value)); });
}
BENCHMARK(BM_JsonDumpVsLibrary);

}  // namespace
