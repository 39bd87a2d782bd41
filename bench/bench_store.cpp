// Store writes and reads: 10,000 per iteration, on SQLite in a temp dir and in memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/SqliteBackend.h"
#include "engine/store/Store.h"

namespace {

constexpr int kOps = 10000;

enum class Kind { Memory, Sqlite };
// Repeated cycles through 16 key names, so one round of 10,000 writes hits each of them 625 times;
// Distinct gives every write its own key.
enum class Keys { Distinct, Repeated };

// A store over a fresh temp dir that is removed afterwards.
struct Bench {
  // Stays empty for the in-memory kind, which is how the destructor knows there is no directory to
  // remove.
  std::filesystem::path dir;
  std::unique_ptr<engine::Store> store;

  explicit Bench(Kind kind) {
    if (kind == Kind::Memory) {
      store = std::make_unique<engine::Store>();
      return;
    }
    // mkdtemp replaces the six X characters in place and creates the directory, so it needs this
    // writable string and not a literal.
    std::string tmpl = (std::filesystem::temp_directory_path() / "qm-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) dir = tmpl;
    store = std::make_unique<engine::Store>(engine::SqliteBackend::open(dir / "prefs.db"));
  }
  ~Bench() {
    // Members are destroyed only after this body ends, so the store is released by hand first;
    // otherwise the database would still be open while its directory is deleted.
    store.reset();
    // With an error code the removal reports failure without throwing, which matters inside a
    // destructor.
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

std::vector<std::string> makeKeys(Keys keys) {
  std::vector<std::string> out;
  // 16 is even, so i % 16 keeps the parity of i: "key3" comes up only at odd i and therefore
  // always holds a float, in both modes.
  for (int i = 0; i < kOps; ++i) out.push_back("key" + std::to_string(keys == Keys::Distinct ? i : i % 16));
  return out;
}

// setInt / setFloat alternating; values change every round so no write is skipped.
void writeAll(engine::Store& s, const std::vector<std::string>& keys, int round) {
  // Needs at least kOps keys. In round 1, i = 0 stores the int 10000 and i = 1 the float 10001.5;
  // round 2 starts at 20000.
  for (int i = 0; i < kOps; ++i) {
    if (i % 2 == 0)
      s.setInt(keys[i], round * kOps + i);
    else
      s.setFloat(keys[i], static_cast<float>(round * kOps + i) + 0.5f);
  }
}

void BM_StoreWrites(benchmark::State& state, Kind kind, Keys keyMode) {
  Bench b(kind);
  const auto keys = makeKeys(keyMode);
  int round = 0;
  for (auto _ : state) writeAll(*b.store, keys, ++round);
  state.SetItemsProcessed(state.iterations() * kOps);
}

void BM_StoreWritesInOneTransaction(benchmark::State& state, Kind kind) {
  Bench b(kind);
  const auto keys = makeKeys(Keys::Distinct);
  int round = 0;
  for (auto _ : state) {
    // Opened and committed inside the loop, so each iteration times one whole transaction of
    // 10,000 writes, commit included.
    engine::Store::Transaction t(*b.store);
    writeAll(*b.store, keys, ++round);
    t.commit();
  }
  state.SetItemsProcessed(state.iterations() * kOps);
}

void BM_StoreReads(benchmark::State& state, Kind kind) {
  Bench b(kind);
  const auto keys = makeKeys(Keys::Distinct);
  // Filled before the timed loop. The reads below must pick int or float by the same parity of i
  // as these writes did.
  writeAll(*b.store, keys, 1);
  for (auto _ : state) {
    long sum = 0;
    for (int i = 0; i < kOps; ++i)
      sum += (i % 2 == 0) ? b.store->getInt(keys[i]) : static_cast<long>(b.store->getFloat(keys[i]));
    // Marks the sum as used, so the compiler cannot drop the reads that feed it.
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kOps);
}

}  // namespace

BENCHMARK_CAPTURE(BM_StoreWrites, Sqlite_DistinctKeys, Kind::Sqlite, Keys::Distinct)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StoreWrites, Sqlite_RepeatedKeys, Kind::Sqlite, Keys::Repeated)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StoreWrites, Memory_DistinctKeys, Kind::Memory, Keys::Distinct)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StoreWrites, Memory_RepeatedKeys, Kind::Memory, Keys::Repeated)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StoreWritesInOneTransaction, Sqlite, Kind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StoreReads, Sqlite, Kind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StoreReads, Memory, Kind::Memory)->Unit(benchmark::kMillisecond);
