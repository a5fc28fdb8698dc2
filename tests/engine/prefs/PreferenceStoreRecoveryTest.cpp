/*
 * Puts a bad file or an unusable path in place before PreferenceStore::Open runs, then checks
 * where the old bytes went, what was logged and whether the returned store still works. The
 * parameterized suite runs one scenario over a table of recipes, each building a file that Open
 * has to set aside. The fallback suite covers repeated moves, a missing folder and a file locked
 * through a second SQLite connection. The order matters throughout: the original bytes are
 * captured before Open, because Open renames the file and creates a new one under the old name.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {
namespace {

using testsupport::TempFolder;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison, not as an exception.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The same seed gives the same bytes on every run, and different seeds let a test tell which file
// it is looking at.
std::string Garbage(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

// ASSERT_EQ returns from this helper only, so the calling test goes on after a failed open.
void RunSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* connection = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &connection), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
  sqlite3_free(error);
  sqlite3_close(connection);
}

// The moved-aside database files in `folder`, without their companions.
std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> moved;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (name.starts_with("prefs.db.corrupt-") && !companion) moved.push_back(entry.path());
  }
  // Directory iteration has no fixed order, and the tests index the result.
  std::sort(moved.begin(), moved.end());
  return moved;
}

// The name becomes part of the test's name, so it must be unique and alphanumeric.
struct UnreadableFile {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
};
void PrintTo(const UnreadableFile& file, std::ostream* out) { *out << file.name; }

void MakeDamagedStore(const std::filesystem::path& file) {
  {
    auto store = PreferenceStore::Open(file);
    // 300 values of 100 bytes are at least 30,000 bytes, well above the 12,288 that the size check
    // below asks for. The store closes at the end of this block, before the file is read.
    for (int i = 0; i < 300; ++i) store->SetString("key " + std::to_string(i), std::string(100, 'v'));
  }
  // Page 2 onwards hold the table; scribbling over it breaks the tree but not the header.
  std::string bytes = ReadBytes(file);
  ASSERT_GT(bytes.size(), 3 * 4096u);
  const std::string scribble = Garbage(4096, 7);
  // Overwrites bytes 4096 to 8191 with a block of equal length, so the file size and the position
  // of later pages stay the same.
  bytes.replace(4096, scribble.size(), scribble);
  WriteBytes(file, bytes);
}

// UnknownVersion and DamagedLayout create the same table and differ only in user_version, 9
// against 1: a known version number alone must not get a file accepted.
const UnreadableFile kUnreadableFiles[] = {
    {"Garbage", [](const auto& file) { WriteBytes(file, Garbage(6000, 1)); }},
    {"ForeignDatabase", [](const auto& file) { RunSql(file, "CREATE TABLE scores(name, points);"); }},
    {"UnknownVersion",
     [](const auto& file) { RunSql(file, "CREATE TABLE preferences(key, value); PRAGMA user_version = 9;"); }},
    {"DamagedLayout",
     [](const auto& file) { RunSql(file, "CREATE TABLE preferences(key, value); PRAGMA user_version = 1;"); }},
    {"DamagedPages", MakeDamagedStore},
};

class PreferenceStoreRecoveryTest : public testing::TestWithParam<UnreadableFile> {
 protected:
  std::filesystem::path File() const { return folder_.path() / "prefs.db"; }

  LogCapture log_;
  TempFolder folder_;
};

INSTANTIATE_TEST_SUITE_P(Files, PreferenceStoreRecoveryTest, testing::ValuesIn(kUnreadableFiles),
                         [](const testing::TestParamInfo<UnreadableFile>& info) { return info.param.name; });

TEST_P(PreferenceStoreRecoveryTest, UnreadableFileIsMovedAsideIntactAndAFreshStoreTakesItsPlace) {
  GetParam().make(File());
  const std::string original = ReadBytes(File());
  // MakeDamagedStore opens a store itself; clearing here keeps its output out of the one-line
  // count below.
  log_.Clear();

  auto store = PreferenceStore::Open(File());
  const std::vector<std::filesystem::path> moved = MovedAside(folder_.path());
  ASSERT_EQ(moved.size(), 1u);
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binary strings on failure.
  EXPECT_TRUE(ReadBytes(moved[0]) == original) << "the moved file differs from the original";
  ASSERT_EQ(log_.Lines().size(), 1u);
  const std::string line = log_.Lines()[0];
  EXPECT_NE(line.find(moved[0].string()), std::string::npos) << line;
  // The original path appears on its own, not only as the start of the new name.
  EXPECT_NE(line.find(File().string() + " "), std::string::npos) << line;

  store->SetInt("Coins", 3);
  store.reset();
  log_.Clear();
  // A silent second open shows that the replacement is a readable store and that the earlier move
  // is not reported again.
  EXPECT_EQ(PreferenceStore::Open(File())->GetInt("Coins"), 3);
  EXPECT_EQ(log_.Lines(), std::vector<std::string>{});
}

class PreferenceStoreFallbackTest : public testing::Test {
 protected:
  std::filesystem::path File() const { return folder_.path() / "prefs.db"; }

  LogCapture log_;
  TempFolder folder_;
};

TEST_F(PreferenceStoreFallbackTest, CompanionFilesMoveWithTheirDatabaseAndNothingIsOverwritten) {
  const std::string firstBytes = Garbage(5000, 11);
  const std::string walBytes = Garbage(9000, 12);
  WriteBytes(File(), firstBytes);
  WriteBytes(folder_.path() / "prefs.db-wal", walBytes);
  // The returned store is a temporary that closes at the end of this statement, before the next
  // round overwrites the file.
  PreferenceStore::Open(File());

  const std::string secondBytes = Garbage(5000, 13);
  WriteBytes(File(), secondBytes);
  PreferenceStore::Open(File());

  // Usually both within one second, so the second one needs a name of its own. Names sort
  // in the order they were taken: the time first, then the -N suffix.
  const std::vector<std::filesystem::path> moved = MovedAside(folder_.path());
  ASSERT_EQ(moved.size(), 2u);
  const std::filesystem::path& first = moved[0];
  const std::filesystem::path& second = moved[1];
  EXPECT_TRUE(ReadBytes(first) == firstBytes);
  EXPECT_TRUE(ReadBytes(first.string() + "-wal") == walBytes);
  EXPECT_TRUE(ReadBytes(second) == secondBytes);
  // The first file's log moved away with it, so the second had no companion to take along.
  EXPECT_FALSE(std::filesystem::exists(second.string() + "-wal"));
  EXPECT_EQ(log_.Count("moved it to"), 2);
}

TEST_F(PreferenceStoreFallbackTest, UnopenablePathLeavesAWorkingStoreInMemory) {
  const std::filesystem::path file = folder_.path() / "no such folder" / "prefs.db";
  auto store = PreferenceStore::Open(file);
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_NE(log_.Lines()[0].find(file.string()), std::string::npos);
  EXPECT_TRUE(log_.Contains("in memory"));

  store->SetInt("Coins", 9);
  store->SetString("PlayerName", "Ada");
  store->Save();
  EXPECT_EQ(store->GetInt("Coins"), 9);
  EXPECT_EQ(store->GetString("PlayerName"), "Ada");
  // Neither opening, writing nor saving may create the missing folder.
  EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

TEST_F(PreferenceStoreFallbackTest, FileLockedByAnotherProcessIsLeftAlone) {
  PreferenceStore::Open(File())->SetInt("Coins", 5);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &holder), SQLITE_OK);
  // In WAL mode BEGIN EXCLUSIVE alone still lets other connections read; the exclusive locking
  // mode keeps them out as well.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);

  auto whileLocked = PreferenceStore::Open(File());
  // The stored 5 cannot be read, so the fallback starts empty. The 1 written below stays in
  // memory, and the last line of the test still finds 5 in the file.
  EXPECT_EQ(whileLocked->GetInt("Coins"), 0);
  EXPECT_TRUE(log_.Contains("in memory"));
  whileLocked->SetInt("Coins", 1);
  EXPECT_EQ(whileLocked->GetInt("Coins"), 1);

  sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
  // With exclusive locking mode the lock outlasts COMMIT; closing the connection releases it.
  sqlite3_close(holder);
  EXPECT_EQ(MovedAside(folder_.path()), std::vector<std::filesystem::path>{});
  EXPECT_EQ(PreferenceStore::Open(File())->GetInt("Coins"), 5);
}

}  // namespace
}  // namespace engine
