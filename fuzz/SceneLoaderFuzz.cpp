// Feeds arbitrary bytes to the scene loader as a scene file: parsing and building must refuse
// what they cannot use with an error, never crash, leak or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneBuilder.h"
#include "engine/platform/Log.h"
#include "game/GameComponents.h"

namespace {

engine::ContentLibrary& Content() {
  static engine::ContentLibrary* content = [] {
    auto* library = new engine::ContentLibrary(REDOUBT_CONTENT_DIR);
    game::RegisterGameComponents(library->components());
    library->LoadCatalog();
    return library;
  }();
  return *content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::LogCapture quiet;  // the loader's refusals are expected; keep the output readable
  quiet.Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::SceneJson document;
  engine::SceneError error;
  if (!engine::ParseJson(text, document, error)) return 0;
  engine::SceneBuilder builder(Content(), "fuzz.json", std::move(document));
  builder.Run();
  builder.TakeRoots();
  return 0;
}
