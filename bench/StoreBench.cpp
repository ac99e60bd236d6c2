// The preference store: GetInt on a store of 30 entries in a mixed key order, beside a bare hash
// map of the same keys; and a durable save of the 30 entries, beside a bare durable write of the
// very bytes StoreFile::Serialize makes (temporary file, fsync, rename, folder fsync).
#include "bench/Bench.h"
#include "bench/DurableWrite.h"

#include "platform/engine/PreferenceStore.h"
#include "platform/engine/StoreFile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bench {

namespace {

namespace fs = std::filesystem;

constexpr int kSaveRounds = 9;

// The 30 entries: what a game of missions keeps, of all three kinds.
struct Entry {
    std::string key;
    engine::StoreValue value;
};

std::vector<Entry> Entries() {
    std::vector<Entry> entries = {
        {"settings.music_volume", 0.8f},
        {"settings.sound_volume", 1.0f},
        {"settings.sensitivity", 2.5f},
        {"settings.language", std::string("en")},
        {"player.name", std::string("Player")},
        {"weapon.equipped", std::string("rifle")},
        {"settings.invert_y", 0},
        {"settings.quality", 2},
        {"coins", 1250},
        {"coins.earned_total", 48210},
        {"missions.unlocked", 7},
        {"missions.current", 6},
        {"weapon.pistol.owned", 1},
        {"weapon.rifle.owned", 1},
        {"weapon.shotgun.owned", 0},
        {"weapon.sniper.owned", 0},
        {"ads.removed", 0},
        {"ads.last_interstitial", 1734950000},
        {"review.asked", 0},
        {"stats.kills", 1000},
        {"stats.deaths", 37},
        {"stats.play_seconds", 18234},
        {"tutorial.done", 1},
    };
    for (int mission = 1; entries.size() < 30; ++mission)
        entries.push_back({"mission." + std::to_string(mission) + ".stars", mission * 3 % 4});
    return entries;
}

void Fill(engine::PreferenceStore& store) {
    for (const Entry& entry : Entries()) {
        if (const auto* n = std::get_if<std::int32_t>(&entry.value)) store.SetInt(entry.key, *n);
        if (const auto* f = std::get_if<float>(&entry.value)) store.SetFloat(entry.key, *f);
        if (const auto* t = std::get_if<std::string>(&entry.value)) store.SetText(entry.key, *t);
    }
}

// The keys of the integer entries in a fixed, mixed order (a small LCG), 256 lookups long.
std::vector<std::string> IntKeys() {
    std::vector<std::string> keys;
    for (const Entry& entry : Entries())
        if (std::holds_alternative<std::int32_t>(entry.value)) keys.push_back(entry.key);
    return keys;
}

constexpr std::size_t kOrderLength = 256;

std::vector<std::string_view> MixedOrder(const std::vector<std::string>& keys) {
    std::vector<std::string_view> order;
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < kOrderLength; ++i) {
        state = state * 1664525u + 1013904223u;
        order.push_back(keys[(state >> 16) % keys.size()]);
    }
    return order;
}

void GetInt(benchmark::State& state) {
    engine::PreferenceStore store;
    Fill(store);
    const auto keys = IntKeys();
    const auto order = MixedOrder(keys);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(order[i]));
        i = (i + 1) % kOrderLength;
    }
    state.counters["entries"] = static_cast<double>(store.Entries().size());
    SetPerItemCounters(state, 1);
}

struct BareHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
        return std::hash<std::string_view>{}(key);
    }
};

void BareHashMapGet(benchmark::State& state) {
    std::unordered_map<std::string, std::int32_t, BareHash, std::equal_to<>> map;
    for (const Entry& entry : Entries()) // the store's 30 keys, every value an integer here
        map.emplace(entry.key, static_cast<std::int32_t>(map.size()));
    const auto keys = IntKeys();
    const auto order = MixedOrder(keys);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto it = map.find(order[i]);
        benchmark::DoNotOptimize(it == map.end() ? 0 : it->second);
        i = (i + 1) % kOrderLength;
    }
    state.counters["entries"] = static_cast<double>(map.size());
    SetPerItemCounters(state, 1);
}

// ---- durable writes

// The type of the filesystem that holds `path`, from the longest matching mount point.
std::string FilesystemOf(const fs::path& path) {
    std::ifstream mounts("/proc/self/mounts");
    std::string device, point, type, rest;
    std::string best, bestType = "unknown";
    const std::string target = fs::weakly_canonical(path).string();
    while (mounts >> device >> point >> type && std::getline(mounts, rest)) {
        const bool covers = target == point || point == "/" ||
                            (target.rfind(point, 0) == 0 && target[point.size()] == '/');
        if (covers && point.size() >= best.size()) {
            best = point;
            bestType = type + " (" + device + " on " + point + ")";
        }
    }
    return bestType;
}

void DurableSave(benchmark::State& state) {
    const fs::path folder = FreshFolder("store-save");
    engine::PreferenceStore store(std::make_unique<engine::StoreFile>(folder / "preferences.json"));
    Fill(store);
    if (!store.Save()) state.SkipWithError("the first save failed");
    std::int32_t kills = 1000;
    for (auto _ : state) {
        kills ^= 1; // a change of the same length, so every save writes as many bytes
        store.SetInt("stats.kills", kills);
        if (!store.Save()) {
            state.SkipWithError("a save failed");
            break;
        }
    }
    state.counters["bytes"] =
        static_cast<double>(engine::StoreFile::Serialize(store.Entries()).size());
}

// The document text alone, the part of a save that is not the disk's.
void Serialize(benchmark::State& state) {
    engine::PreferenceStore store;
    Fill(store);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::StoreFile::Serialize(store.Entries()));
}

void BareDurableWrite(benchmark::State& state) {
    const fs::path folder = FreshFolder("bare-write");
    const fs::path path = folder / "preferences.json";
    engine::PreferenceStore source;
    Fill(source);
    const std::string bytes = engine::StoreFile::Serialize(source.Entries());
    for (auto _ : state) {
        if (const std::string failed = bench::BareDurableWrite(path, bytes); !failed.empty()) {
            state.SkipWithError(failed.c_str());
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

} // namespace

void DescribeStoreFolder() {
    const fs::path root = ScratchRoot();
    fs::create_directories(root);
    benchmark::AddCustomContext("store_folder", root.string());
    benchmark::AddCustomContext("store_filesystem", FilesystemOf(root));
}

void RegisterStoreBenchmarks() {
    benchmark::RegisterBenchmark("Store/GetInt", GetInt)->UseRealTime();
    benchmark::RegisterBenchmark("Store/BareHashMapGet", BareHashMapGet)->UseRealTime();
    benchmark::RegisterBenchmark("Store/Serialize", Serialize)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
    // Disk timings wander over seconds: the pair runs in alternating rounds, so both see the same
    // disk, and the goal table takes the median of the rounds.
    for (int round = 0; round < kSaveRounds; ++round) {
        for (auto* b : {benchmark::RegisterBenchmark("Store/DurableSave", DurableSave),
                        benchmark::RegisterBenchmark("Store/BareDurableWrite", BareDurableWrite)})
            b->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(1);
    }
}

} // namespace bench
