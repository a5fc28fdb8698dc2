/*
 * Checks the text a write journal leaves on disk while a PreferenceStore takes changes. A change
 * appears as a "write" line with type, key and value, and a "stored" line follows it when the
 * store's write succeeds. The tests read the file back as raw bytes and compare all of it, so a
 * changed separator, escape or order shows.
 */
#include "engine/prefs/WriteJournal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using testsupport::TempFolder;

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WriteJournalTest, NotesEachChangeBeforeItsCommitAndOnceStored) {
  TempFolder folder("redoubt-journal");
  const std::filesystem::path journal = folder.path() / "journal.txt";
  {
    auto store = PreferenceStore::Open(folder.path() / "prefs.db");
    store->JournalTo(WriteJournal::Open(journal));
    EXPECT_TRUE(store->SetInt("Coins", 40));
    EXPECT_TRUE(store->SetInt("Coins", 40)) << "an unchanged value does no disk work and is not noted";
    // The tab, backslash and newline come out as two-character escapes, so a key or value cannot
    // split its tab-separated line.
    EXPECT_TRUE(store->SetString("Name\tof\\me", "two\nlines"));
    EXPECT_TRUE(store->SetInt("Coins", -7));
  }
  EXPECT_EQ(ReadText(journal),
            "write\tint\tCoins\t40\nstored\n"
            "write\ttext\tName\\tof\\\\me\ttwo\\nlines\nstored\n"
            "write\tint\tCoins\t-7\nstored\n");
}

TEST(WriteJournalTest, AWriteTheFileDoesNotTakeIsNeverNotedAsStored) {
  TempFolder folder("redoubt-journal");
  const std::filesystem::path journal = folder.path() / "journal.txt";
  auto store = PreferenceStore::InMemory();
  store->JournalTo(WriteJournal::Open(journal));
  // The in-memory store returns false here, which leaves a "write" line with no "stored" line
  // after it.
  EXPECT_FALSE(store->SetInt("Coins", 1));
  EXPECT_EQ(ReadText(journal), "write\tint\tCoins\t1\n");
}

TEST(WriteJournalTest, AJournalThatCannotBeOpenedIsOneErrorLine) {
  TempFolder folder("redoubt-journal");
  LogCapture log;
  // Nothing creates the folder "missing", so the open fails and gives a null journal.
  EXPECT_EQ(WriteJournal::Open(folder.path() / "missing" / "journal.txt"), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("cannot open the write journal"), std::string::npos) << log.Lines()[0];
}

}  // namespace
}  // namespace engine
