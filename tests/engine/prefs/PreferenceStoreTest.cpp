/*
 * Checks what a working PreferenceStore promises its callers and what it leaves on disk. The
 * backend suite runs the same reads and writes against the in-memory and the on-disk store,
 * reopening the file in between where there is one. The file suite looks at the database from
 * outside, through a second SQLite connection, a copy or the raw bytes, to tell when a write is
 * committed, when it is announced and when it has left the write-ahead log. Captured log lines
 * count as results too: a backend test fails if its store logs anything at all.
 */
#include "tests/support/TempFolder.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/prefs/WalCheckpointer.h"

namespace engine {
namespace {

using testsupport::TempFolder;

// Reads the main database file alone, so content that is still only in the -wal companion is not
// found.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The name labels the test instance; onDisk selects the factory and decides whether Reopen does
// anything.
struct Backend {
  const char* name;
  bool onDisk;
};
void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }

// Every game-facing behaviour, run against the file store and the in-memory store alike.
class PreferenceStoreBackendTest : public testing::TestWithParam<Backend> {
 protected:
  void SetUp() override { store_ = Make(); }
  void TearDown() override {
    // The store is closed before the log is checked, so lines logged while closing count as well.
    store_.reset();
    EXPECT_EQ(log_.Lines(), std::vector<std::string>{});
  }

  // On disk it closes the store and opens the file again, so each check also covers what
  // survives a restart; in memory the same store carries on.
  void Reopen() {
    if (!GetParam().onDisk) return;
    // The old store has to go first: assigning Make() directly would open the file a second time
    // while the first store still held it.
    store_.reset();
    store_ = Make();
  }

  // The reference dies with Reopen on disk, so tests call this afresh instead of keeping it.
  PreferenceStore& Store() { return *store_; }

 private:
  std::unique_ptr<PreferenceStore> Make() {
    return GetParam().onDisk ? PreferenceStore::Open(folder_.path() / "prefs.db")
                             : PreferenceStore::InMemory();
  }

  LogCapture log_;
  TempFolder folder_;
  std::unique_ptr<PreferenceStore> store_;
};

INSTANTIATE_TEST_SUITE_P(Backends, PreferenceStoreBackendTest,
                         testing::Values(Backend{"InMemory", false}, Backend{"OnDisk", true}),
                         [](const testing::TestParamInfo<Backend>& info) { return info.param.name; });

TEST_P(PreferenceStoreBackendTest, AbsentKeysReadAsZeroEmptyOrTheDefaultAndStayAbsent) {
  // The second pass shows that reading with a default stored nothing, on disk even after a
  // restart.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(Store().GetInt("Coins"), 0);
    EXPECT_EQ(Store().GetString("PlayerName"), "");
    EXPECT_EQ(Store().GetString("PlayerName", "Soldier"), "Soldier");
    EXPECT_FALSE(Store().HasKey("Coins"));
    EXPECT_FALSE(Store().HasKey("PlayerName"));
    Reopen();
  }
}

TEST_P(PreferenceStoreBackendTest, WrittenValuesAreReadBackAndTheLastWriteWins) {
  Store().SetInt("Coins", 120);
  Store().SetInt("Level", 1);
  Store().SetInt("Level", 2);
  Store().SetInt("Lowest", INT_MIN);
  Store().SetInt("Highest", INT_MAX);
  Store().SetInt("Zero", 0);
  Store().SetString("PlayerName", "Ada");
  Store().SetString("PlayerName", "Grace");
  Store().SetString("Empty", "");
  Reopen();

  EXPECT_EQ(Store().GetInt("Coins"), 120);
  EXPECT_EQ(Store().GetInt("Level"), 2);
  EXPECT_EQ(Store().GetInt("Lowest"), INT_MIN);
  EXPECT_EQ(Store().GetInt("Highest"), INT_MAX);
  EXPECT_EQ(Store().GetString("PlayerName"), "Grace");
  // Present values that read like absent ones: only HasKey and the default tell them apart.
  EXPECT_TRUE(Store().HasKey("Zero"));
  EXPECT_TRUE(Store().HasKey("Empty"));
  EXPECT_EQ(Store().GetString("Empty", "fallback"), "");
}

// Reading under the other type acts as if the key were absent, though HasKey stays true: "Score"
// holds 5, yet GetString gives "" or the caller's default.
TEST_P(PreferenceStoreBackendTest, AKeyHasTheTypeOfItsLastWrite) {
  Store().SetInt("Score", 5);
  Store().SetString("Title", "five");
  // The same digits under the other type are a change, not a repeat of the stored value.
  Store().SetString("Digits", "7");
  Store().SetInt("Digits", 7);
  Reopen();

  EXPECT_TRUE(Store().HasKey("Score"));
  EXPECT_EQ(Store().GetString("Score"), "");
  EXPECT_EQ(Store().GetString("Score", "none"), "none");
  EXPECT_EQ(Store().GetInt("Title"), 0);
  EXPECT_EQ(Store().GetString("Title"), "five");
  EXPECT_EQ(Store().GetInt("Digits"), 7);
  EXPECT_EQ(Store().GetString("Digits", "none"), "none");

  // The change of type also has to work for a value loaded from the file, not only for one written
  // in the same session.
  Store().SetString("Score", "now text");
  Reopen();
  EXPECT_EQ(Store().GetInt("Score"), 0);
  EXPECT_EQ(Store().GetString("Score"), "now text");
}

TEST_P(PreferenceStoreBackendTest, KeysAndValuesAreStoredLiterally) {
  const std::vector<std::string> texts = {
      "",
      "it's",
      "\"double\" and 'single' quotes",
      "'); DROP TABLE preferences; --",
      "x' OR '1'='1",
      "?1 ?2 :name @p $v",
      "%s%n%d",
      std::string("nul\0inside", 10),
      "Ünïcödé ✓ 盾",
      "line\nbreak\ttab",
      "\x01\x1b[31m\x7f controls",
      "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xE2\x80\xAE right to left",
      "\xF0\x9F\x98\x80\xF0\x9F\x8E\x96 emoji",
      "\xff\xfe\xC0\xAF\xED\xA0\x80 not UTF-8",
      std::string(20000, 'L'),
  };
  // Each text serves as key and value, and again inside the key of an integer. The integers start
  // at 1 because an absent key would read as 0.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    Store().SetString(texts[i], texts[i]);
    Store().SetInt("number " + texts[i], static_cast<int>(i) + 1);
  }
  Reopen();

  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE("text #" + std::to_string(i));
    EXPECT_EQ(Store().GetString(texts[i]), texts[i]);
    EXPECT_EQ(Store().GetInt("number " + texts[i]), static_cast<int>(i) + 1);
  }
  // The text with the embedded NUL is ten bytes long; a key cut off at the NUL would have been
  // stored as "nul".
  EXPECT_FALSE(Store().HasKey("nul"));
}

// Checks that look at the file underneath the store.
class PreferenceStoreFileTest : public testing::Test {
 protected:
  std::filesystem::path File() const { return folder_.path() / "prefs.db"; }

  // A second connection, as another process would have one.
  struct Observer {
    explicit Observer(const std::filesystem::path& file) {
      EXPECT_EQ(sqlite3_open(file.c_str(), &connection), SQLITE_OK);
    }
    ~Observer() { sqlite3_close(connection); }
    // Changes whenever another connection has committed since the last call.
    int DataVersion() const { return ReadInt("PRAGMA data_version"); }
    // Returns the first column of the first row, or -1 when there is no row or the statement
    // fails. Finalizing ends the read, so the next call sees newer commits and no open read holds
    // back a checkpoint.
    int ReadInt(const char* sql) const {
      sqlite3_stmt* statement = nullptr;
      sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
      const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
      sqlite3_finalize(statement);
      return value;
    }
    void Execute(const char* sql) const {
      char* error = nullptr;
      EXPECT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
      sqlite3_free(error);
    }
    sqlite3* connection = nullptr;
  };

  LogCapture log_;
  TempFolder folder_;
};

TEST_F(PreferenceStoreFileTest, OnlyAChangedWriteReachesTheFileAndItIsCommittedAtOnce) {
  auto store = PreferenceStore::Open(File());
  store->SetInt("Coins", 5);
  store->SetString("PlayerName", "Ada");
  Observer observer(File());
  // The number means something only when compared with an earlier one from the same connection, so
  // one observer serves the whole test.
  const int before = observer.DataVersion();

  // Repeats the stored values: no commit may follow, so the version stays as it was.
  store->SetInt("Coins", 5);
  store->SetString("PlayerName", "Ada");
  EXPECT_EQ(observer.DataVersion(), before);

  store->SetInt("Coins", 6);
  const int afterInt = observer.DataVersion();
  EXPECT_NE(afterInt, before);
  store->SetString("PlayerName", "Grace");
  EXPECT_NE(observer.DataVersion(), afterInt);
}

// Whoever copies the file elsewhere (a browser's IndexedDB) copies it when told: each
// announcement must come once another connection can read what was committed, and a write that
// commits nothing announces nothing.
TEST_F(PreferenceStoreFileTest, EachCommitIsAnnouncedOnceTheFileHoldsIt) {
  auto store = PreferenceStore::Open(File());
  Observer observer(File());
  std::vector<int> coinsSeen;
  // The callback queries through the observer's own connection, so it records what others can read
  // at that moment, not what the store holds in memory.
  store->OnCommit([&] { coinsSeen.push_back(observer.ReadInt("SELECT value FROM preferences WHERE key = 'Coins'")); });

  store->SetInt("Coins", 5);
  store->SetInt("Coins", 5);
  store->SetInt("Coins", 6);
  store->Save();
  // The repeated 5 and the Save add no entry: four calls, two announcements.
  EXPECT_EQ(coinsSeen, (std::vector<int>{5, 6}));

  // A file deleted under the store: the session's values are written again in one transaction.
  std::filesystem::remove(File());
  store->SetInt("Coins", 7);
  // The observer still has the deleted file open and cannot see the new one, so only the number of
  // announcements is checked here. The value is read through a newly opened store.
  EXPECT_EQ(coinsSeen.size(), 3u);
  EXPECT_EQ(PreferenceStore::Open(File())->GetInt("Coins"), 7);
  EXPECT_TRUE(log_.Contains("was deleted or replaced"));
}

TEST(PreferenceStoreInMemoryTest, CommitsNothingSoAnnouncesNothing) {
  auto store = PreferenceStore::InMemory();
  int commits = 0;
  // The callback is accepted here as on disk; it just never runs.
  store->OnCommit([&] { ++commits; });
  store->SetInt("Coins", 5);
  store->SetString("PlayerName", "Ada");
  store->Save();
  EXPECT_EQ(commits, 0);
}

TEST_F(PreferenceStoreFileTest, SaveLeavesAFileThatHoldsEverythingWithoutItsLog) {
  auto store = PreferenceStore::Open(File());
  store->SetInt("Coins", 42);
  store->SetString("PlayerName", "Ada");
  store->Save();

  const std::filesystem::path copy = folder_.path() / "copy.db";
  // Copies the main file without its -wal while the store is still open, so it is Save, not
  // closing, that must have moved the values into it.
  std::filesystem::copy_file(File(), copy);
  auto fromCopy = PreferenceStore::Open(copy);
  EXPECT_EQ(fromCopy->GetInt("Coins"), 42);
  EXPECT_EQ(fromCopy->GetString("PlayerName"), "Ada");
  EXPECT_EQ(log_.Lines(), std::vector<std::string>{});
}

TEST_F(PreferenceStoreFileTest, WritesReachTheFileItselfWithoutSave) {
  auto store = PreferenceStore::Open(File());
  const std::string marker = "folded-back-without-save";
  store->SetString("Marker", marker);
  // The counter takes a new value each time because a repeated value would not be committed. The
  // marker is written first, so it is among the writes a checkpoint after this many has to fold
  // back.
  for (int i = 1; i <= WalCheckpointer::kWritesPerCheckpoint; ++i) store->SetInt("Counter", i);

  // The background checkpoint runs on its own schedule; wait for it, within a generous bound.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // SQLite keeps text as plain bytes, so the marker can be searched for in the raw file. The store
  // stays open meanwhile, since closing it could fold the log back by itself.
  while (ReadBytes(File()).find(marker) == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Reads the file once more, so running into the deadline fails the test.
  EXPECT_NE(ReadBytes(File()).find(marker), std::string::npos);
}

TEST_F(PreferenceStoreFileTest, StoredValuesOfAnotherTypeAreSkippedWithOneLine) {
  PreferenceStore::Open(File())->SetInt("Coins", 7);
  {
    Observer writer(File());
    // Four rows the store cannot represent. 4294967296 is 2 to the 32nd, too wide for an int, and
    // cut to 32 bits it would pass as 0. The last row's key is a blob whose bytes spell "key", so
    // it must not answer to that text.
    writer.Execute(
        "INSERT INTO preferences(key, value) VALUES"
        " ('Wide', 4294967296), ('Real', 1.5), ('Blob', x'00ff'), (x'6b6579', 'blob key')");
  }

  auto store = PreferenceStore::Open(File());
  EXPECT_EQ(store->GetInt("Coins"), 7);
  for (const char* skipped : {"Wide", "Real", "Blob", "key"}) EXPECT_FALSE(store->HasKey(skipped));
  EXPECT_EQ(log_.Count("ignored 4 stored values"), 1);
  EXPECT_EQ(log_.Lines().size(), 1u);

  // Writing to a skipped key replaces its row, which leaves three of the four to ignore at the
  // next open. The others are still counted, so skipping does not delete them.
  store->SetInt("Wide", 1);
  store.reset();
  log_.Clear();
  EXPECT_EQ(PreferenceStore::Open(File())->GetInt("Wide"), 1);
  EXPECT_EQ(log_.Count("ignored 3 stored values"), 1);
}

}  // namespace
}  // namespace engine
