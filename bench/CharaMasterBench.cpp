/*
 * Times the loading of master tables and the look-up of a level from experience, on generated
 * files of 3,000 rows. benchFolder writes the tables at its first call and points the file search
 * at them at each call, so a benchmark must call it before it loads anything. The tables are
 * joined by ID: character n names skills n, and those rows exist in the skill and name tables. The
 * loaders then read the files by the same route as in the app.
 */
#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/MasterTsvReader.h"
#include "data/SkillLists.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// This is also the highest ID, because the rows are numbered from 1. The record index and the last
// look-up below rely on that.
constexpr int kCharaCount = 3000;

// The row maker is a plain function pointer, so a lambda passed here must not capture anything.
std::string numberedRows(const std::string& header, int count, std::string (*row)(int index)) {
    std::string text = header + "\n";
    for (int index = 1; index <= count; ++index)
        text += row(index) + "\n";
    return text;
}

// A "chara_data.tsv" of 3,000 characters and every skill table of 3,000 rows.
const TemporaryFolder& benchFolder() {
    // Being static, the folder is made once and kept until the program ends, so the benchmarks
    // share one set of files.
    static const TemporaryFolder folder;
    // The lambda is called on the spot to initialise a static, which limits the writing to the
    // first call.
    static const bool written = [] {
        folder.write("chara_data.tsv",
                     numberedRows("charaID\timageID\tcharaNameID\telement\ttribe\trank\trarity\t"
                                  "cost\tprice\texp\tmaxLv\tminHP\tminST\tmaxHP\tmaxST\t"
                                  "growthType\tcriticalRate\tcursorCount\tcSkillID\tchainCount\t"
                                  "sSkillID\tlSkillID\tpriceRate",
                                  kCharaCount, [](int i) {
                                      const std::string id = std::to_string(i);
                                      // The 23 values must stay in the order of the header above.
                                      // Element, tribe, rank and growth type cycle with the ID:
                                      // character 10 gets element 1, tribe 2, rank 1 and growth
                                      // type 2, with a level cap of 99 like the others.
                                      return id + "\t" + id + "\t" + id + "\t" +
                                             std::to_string(i % 5 + 1) + "\t" +
                                             std::to_string(i % 9 + 1) + "\t" +
                                             std::to_string(i % 10 + 1) +
                                             "\t4\t12\t300\t40\t99\t800\t120\t4500\t950\t" +
                                             std::to_string(i % 3 + 1) + "\t0.05\t2\t" + id +
                                             "\t4\t" + id + "\t" + id + "\t50";
                                  }));
        folder.write("c_skill_data.tsv",
                     numberedRows("cSkillID\tcSkillNameID\tcSkillFuncID\toption1\toption2\t"
                                  "option3\toption4\toption5",
                                  kCharaCount, [](int i) {
                                      return std::to_string(i) + "\t" + std::to_string(i) +
                                             "\t2\t150\t3\t0\t0\t0";
                                  }));
        folder.write("s_skill_data.tsv",
                     numberedRows("sSkillID\tsSkillNameID\tsSkillFuncID\tturnCount\tmaxLv\t"
                                  "option1\toption2\toption3\toption4\toption5",
                                  kCharaCount, [](int i) {
                                      // Ten values for ten columns: after the two IDs come
                                      // function 1, 12 turns and a level cap of 5, then the five
                                      // options.
                                      return std::to_string(i) + "\t" + std::to_string(i) +
                                             "\t1\t12\t5\t1\t150\t0\t3\t0";
                                  }));
        folder.write("l_skill_data.tsv",
                     numberedRows("lSkillID\tlSkillNameID\tlSkillFuncID\toption1\toption2\t"
                                  "option3\toption4\toption5",
                                  kCharaCount, [](int i) {
                                      // Option 1 has a fraction here, so the loader has to read a
                                      // decimal number and not just integers.
                                      return std::to_string(i) + "\t" + std::to_string(i) +
                                             "\t3\t1.5\t1\t2\t0\t0";
                                  }));
        for (const char* kind : {"c", "s", "l"}) {
            // The letter goes into both the file name and the column names, so "c" gives
            // c_skill_name.tsv with cSkillNameID and cSkillName.
            const std::string prefix = kind;
            folder.write(prefix + "_skill_name.tsv",
                         numberedRows(prefix + "SkillNameID\t" + prefix + "SkillName\tdescription",
                                      kCharaCount, [](int i) {
                                          return std::to_string(i) + "\t技の名前" +
                                                 std::to_string(i) + "\t敵全体に大ダメージを与える";
                                      }));
        }
        return true;
    }();
    (void)written;
    // Every benchmark of master files has its own folder.
    engine::FileUtils::getInstance()->setSearchPaths({folder.path()});
    return folder;
}

// Every character of the file filled from its row, as the player-data lists do for a full box.
void BM_LoadCharaData(benchmark::State& state) {
    benchFolder();
    std::vector<int32_t> charaIDs;
    std::vector<CharaData*> records;
    for (int id = 1; id <= kCharaCount; ++id) {
        charaIDs.push_back(id);
        // The records are made before the timed loop, which therefore measures reading the file
        // and filling the same objects again. They are not deleted one by one; the pool is cleared
        // after the loop.
        records.push_back(CharaData::create(id));
    }
    for (auto _ : state) {
        CharaDataLoader::load(charaIDs, [&records](int32_t charaID, const MasterTsvRow& row) {
            // The IDs were added in order from 1, so character 1 is at index 0 and character 3000
            // at index 2999. Another set of IDs would need a real look-up.
            records[static_cast<size_t>(charaID - 1)]->load(row);
        });
        benchmark::DoNotOptimize(records.back()->getMaxLv());
    }
    engine::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_LoadCharaData)->Unit(benchmark::kMillisecond);

// The six skill lists, as the title scene loads them.
void BM_LoadSkillTables(benchmark::State& state) {
    benchFolder();
    for (auto _ : state) {
        // The lists are singletons, so from the second pass on each load works on a list that has
        // been loaded before.
        ChainSkillList::getInstance().load();
        ChainSkillNameList::getInstance().load();
        StockSkillList::getInstance().load();
        StockSkillNameList::getInstance().load();
        LeaderSkillList::getInstance().load();
        LeaderSkillNameList::getInstance().load();
        // Looks up the last ID, which gives the loaded tables a visible use.
        benchmark::DoNotOptimize(StockSkillList::getInstance().getData(kCharaCount));
    }
}
BENCHMARK(BM_LoadSkillTables)->Unit(benchmark::kMillisecond);

// 100,000 level-from-exp look-ups on a rank-10 character of cap 99.
void BM_LvByExp(benchmark::State& state) {
    benchFolder();
    CharaData* chara = CharaData::create(10);
    // The row has to be loaded before the next line, because the level cap comes from it.
    CharaDataLoader::load({10}, [chara](int32_t, const MasterTsvRow& row) { chara->load(row); });
    const int32_t capExp = chara->getRequireExp(chara->getMaxLv());
    for (auto _ : state) {
        int64_t levels = 0;
        for (int i = 0; i < 100000; ++i)
            levels += chara->getLvByExp(static_cast<int32_t>(int64_t{capExp} * i / 100000));
        // Using the sum keeps the compiler from dropping the look-ups as work without a result.
        benchmark::DoNotOptimize(levels);
    }
    engine::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_LvByExp)->Unit(benchmark::kMillisecond);

}  // namespace
