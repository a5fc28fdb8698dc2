// prefs_journal_check <store file> <journal file>: opens the store as the next start of the game
// would and compares it with the write journal of the runs that were killed. Every write the
// journal says was stored must be there, unless a later write of the same key was under way when
// a run was killed (then either value may be there). The store must open without a log line.
// Prints what it checked; exits 1 with one line per fault.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

struct Written {
  bool isInt = false;
  std::string value;
  bool operator==(const Written&) const = default;
};

// What a key may hold: its last stored write (if any) and the writes begun after it.
struct Allowed {
  std::optional<Written> stored;
  std::vector<Written> begun;
};

std::string Unescaped(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      plain += text[i];
      continue;
    }
    const char next = text[++i];
    plain += next == 't' ? '\t' : next == 'n' ? '\n' : next;
  }
  return plain;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

struct Journal {
  std::map<std::string, Allowed> keys;
  int storedWrites = 0;
  std::vector<std::string> faults;
};

Journal ReadJournal(const std::string& file) {
  Journal journal;
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!text.empty() && text.back() != '\n') journal.faults.push_back("the journal ends in a cut line");
  std::optional<std::pair<std::string, Written>> pending;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const std::vector<std::string> fields = Fields(line);
    if (fields.size() == 4 && fields[0] == "write") {
      pending = {Unescaped(fields[2]), {fields[1] == "int", Unescaped(fields[3])}};
      journal.keys[pending->first].begun.push_back(pending->second);
    } else if (line == "stored" && pending) {
      Allowed& allowed = journal.keys[pending->first];
      allowed.stored = pending->second;
      allowed.begun.clear();
      ++journal.storedWrites;
      pending.reset();
    } else {
      journal.faults.push_back("a journal line makes no sense: " + line);
    }
  }
  return journal;
}

std::optional<Written> Held(const engine::PreferenceStore& store, const std::string& key, bool asInt) {
  if (!store.HasKey(key)) return std::nullopt;
  constexpr std::string_view kNotText = "\x01not a text";
  const std::string text = store.GetString(key, kNotText);
  if (text != kNotText) return Written{false, text};
  return Written{asInt, std::to_string(store.GetInt(key))};
}

std::string Shown(const std::optional<Written>& written) {
  if (!written) return "nothing";
  return (written->isInt ? "int " : "text \"") + written->value + (written->isInt ? "" : "\"");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: prefs_journal_check STORE JOURNAL\n");
    return 2;
  }
  Journal journal = ReadJournal(argv[2]);
  engine::LogCapture log;
  const auto store = engine::PreferenceStore::Open(argv[1]);
  for (const std::string& line : log.Lines()) journal.faults.push_back("opening the store logged: " + line);
  for (const auto& [key, allowed] : journal.keys) {
    const std::optional<Written> held = Held(*store, key, true);
    bool fits = held == allowed.stored;
    for (const Written& begun : allowed.begun) fits = fits || held == begun;
    if (!fits) {
      journal.faults.push_back("\"" + key + "\" holds " + Shown(held) + " but its last stored write was " +
                               Shown(allowed.stored));
    }
  }
  for (const std::string& fault : journal.faults) std::printf("fault: %s\n", fault.c_str());
  std::printf("checked %zu keys and %d stored writes: %zu faults\n", journal.keys.size(),
              journal.storedWrites, journal.faults.size());
  return journal.faults.empty() ? 0 : 1;
}
