#include "engine/loading/TemplatePreload.h"

#include <algorithm>
#include <cctype>

#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneBuilder.h"

namespace engine {
namespace {

constexpr std::string_view kTemplatePrefix = "template:";

// Names that map to a file of the templates folder and nowhere else; any other is left to the
// first use, which reports it.
bool PlainName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

void CollectNames(const SceneJson& value, std::vector<std::string>& names) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (text.starts_with(kTemplatePrefix)) names.push_back(text.substr(kTemplatePrefix.size()));
  } else if (value.is_structured()) {
    for (const SceneJson& item : value) CollectNames(item, names);
  }
}

// A depth-first walk over the templates named: each is appended after those it names.
class TemplateReader {
 public:
  TemplateReader(std::filesystem::path folder, std::set<std::string> held)
      : folder_(std::move(folder)), usable_(std::move(held)) {}

  void ReadNamedIn(const SceneJson& document) {
    std::vector<std::string> names;
    CollectNames(document, names);
    for (const std::string& name : names) Read(name);
  }

  std::vector<ParsedTemplate> Take() { return std::move(read_); }

 private:
  // Whether `name` and everything it names can be built from what has been read.
  bool Read(const std::string& name) {
    if (usable_.contains(name)) return true;
    if (unusable_.contains(name) || !PlainName(name)) return false;
    // Marked before its own names are read, so that a chain back to it finds it unusable.
    unusable_.insert(name);
    ParsedTemplate parsed{name, {}};
    SceneError error;
    std::string text;
    if (!ReadTextFile(folder_ / (name + ".json"), text, error) || !ParseJson(text, parsed.document, error)) return false;
    std::vector<std::string> names;
    CollectNames(parsed.document, names);
    bool complete = true;
    for (const std::string& named : names) complete = Read(named) && complete;
    if (!complete) return false;
    unusable_.erase(name);
    usable_.insert(name);
    read_.push_back(std::move(parsed));
    return true;
  }

  std::filesystem::path folder_;
  std::set<std::string> usable_;
  std::set<std::string> unusable_;
  std::vector<ParsedTemplate> read_;
};

}  // namespace

std::vector<ParsedTemplate> ReadNamedTemplates(const std::filesystem::path& templatesFolder, std::set<std::string> held,
                                               const SceneJson& document) {
  TemplateReader reader(templatesFolder, std::move(held));
  reader.ReadNamedIn(document);
  return reader.Take();
}

TemplatePreload::TemplatePreload(ContentLibrary& content, std::vector<ParsedTemplate> templates)
    : content_(content), templates_(std::move(templates)) {}

TemplatePreload::~TemplatePreload() = default;

bool TemplatePreload::Advance(std::size_t maxSteps) {
  std::size_t steps = 0;
  while (steps < maxSteps && !finished()) {
    if (!building_) {
      BeginNext();
      continue;
    }
    building_->Advance(1);
    ++steps;
    if (building_->finished()) Keep();
  }
  return !finished();
}

void TemplatePreload::BeginNext() {
  ParsedTemplate& next = templates_[next_++];
  if (content_.HasTemplate(next.name)) return;
  building_ = content_.TemplateBuilder(next.name, std::move(next.document));
}

void TemplatePreload::Keep() {
  const std::unique_ptr<SceneBuilder> built = std::move(building_);
  if (built->failed()) {
    next_ = templates_.size();
    return;
  }
  content_.KeepTemplate(templates_[next_ - 1].name, built->TakeRoots().front());
}

}  // namespace engine
